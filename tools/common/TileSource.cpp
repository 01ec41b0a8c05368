#include "TileSource.h"

#include "TextParse.h"
#include "media/TextLines.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <map>

namespace tarvek {

namespace {

// Ties an attribute's text name to its record field through a member pointer, so one routine can
// set or print every byte attribute.
struct ByteAttribute {
    const char* name;
    uint8_t TileRecordData::*field;
};
// The same for tile number lists, with the largest count the list may hold.
struct ListAttribute {
    const char* name;
    std::vector<uint16_t> TileRecordData::*field;
    size_t limit;
};

// In the order of the file's fields, which is also the order the decompiler writes.
const ByteAttribute kBytesBeforeFrames[] = {{"Shape", &TileRecordData::Shape},
                                            {"GroundKind", &TileRecordData::GroundKind}};
const ByteAttribute kBytesAfterFrames[] = {
    {"OverFlag", &TileRecordData::OverFlag}, {"OverFlag2", &TileRecordData::OverFlag2},
    {"Liftable", &TileRecordData::Liftable}, {"Cuttable", &TileRecordData::Cuttable},
    {"Burnable", &TileRecordData::Burnable}, {"FlyOver", &TileRecordData::FlyOver},
    {"Door", &TileRecordData::Door},         {"LedgeDirection", &TileRecordData::LedgeDirection},
    {"Spare", &TileRecordData::Spare}};
// Kept apart from kLists because Frames sits between the two groups of byte attributes.
const ListAttribute kFrames{"Frames", &TileRecordData::Frames, size_t{kMaxFrames}};
const ListAttribute kLists[] = {{"CutList", &TileRecordData::CutList, size_t{kMaxCutList}},
                                {"ReplaceList", &TileRecordData::ReplaceList, size_t{kMaxReplaceList}}};

// Writes the field only after the value has passed, so a refused value leaves the tile as it was.
bool setByte(const ByteAttribute& attr, TileRecordData& tile, std::string_view value, std::string& problem)
{
    int64_t v = 0;
    // Shape is the one byte with a tighter range, since it must stay below kShapeCount. The member
    // pointer tells which attribute this is.
    int64_t top = attr.field == &TileRecordData::Shape ? kShapeCount - 1 : 255;
    // The words are plain aliases for 1 and 0 and work for every byte attribute, Shape included.
    if (EqualsIgnoreCase(value, "true"))
        v = 1;
    else if (EqualsIgnoreCase(value, "false"))
        v = 0;
    else if (!ParseInt(value, v) || v < 0 || v > top) {
        problem = std::string(attr.name) + " must be a number from 0 to " + std::to_string(top) + ", not '" +
                  std::string(value) + "'";
        return false;
    }
    tile.*attr.field = static_cast<uint8_t>(v);
    return true;
}

// Collects into a local list and moves it into the tile at the end, so an error halfway keeps the
// old list. An empty value gives an empty list.
bool setList(const ListAttribute& attr, TileRecordData& tile, std::string_view value, std::string& problem)
{
    std::vector<uint16_t> list;
    while (!value.empty()) {
        size_t comma = value.find(',');
        // With no comma left, substr takes the rest. In "1,,2" the middle item is empty, which
        // ParseInt refuses.
        std::string_view item = Trim(value.substr(0, comma));
        int64_t v = 0;
        if (!ParseInt(item, v) || v < 0 || v >= kTileCount) {
            problem = std::string(attr.name) + " entry '" + std::string(item) + "' is not a tile number from 0 to 1023";
            return false;
        }
        list.push_back(static_cast<uint16_t>(v));
        if (comma == std::string_view::npos)
            break;
        // For "1,2," the text is used up after the second comma. Without this test the loop would
        // simply end and accept the dangling comma.
        value.remove_prefix(comma + 1);
        if (value.empty()) {
            problem = std::string(attr.name) + " ends with a comma";
            return false;
        }
    }
    // Checked after the loop so that the message can give the full count.
    if (list.size() > attr.limit) {
        problem = std::string(attr.name) + " has " + std::to_string(list.size()) + " entries, at most " +
                  std::to_string(attr.limit);
        return false;
    }
    tile.*attr.field = std::move(list);
    return true;
}

// Writes no blanks after the commas, because SplitWords would break the list into separate words
// when the text is read back.
std::string listText(const std::vector<uint16_t>& list)
{
    std::string text;
    for (size_t i = 0; i < list.size(); ++i)
        text += (i ? "," : "") + std::to_string(list[i]);
    return text;
}

} // namespace

// Leaves out the size when it is one full cell, which is what ParseTilePicture assumes without
// one: cell 5 at 32 x 32 is "5", at 64 x 32 it is "5:64x32".
std::string FormatTilePicture(const TilePicture& p)
{
    std::string text = std::to_string(p.cell);
    if (p.width != kSheetCell || p.height != kSheetCell)
        text += ":" + std::to_string(p.width) + "x" + std::to_string(p.height);
    return text;
}

namespace {

// Takes the words of one line, where words[0] is the keyword already matched by the caller. The
// spec may be half filled on failure, so the caller keeps it only on success.
bool parseTileLine(const std::vector<std::string>& words, TileSpec& spec, std::string& problem)
{
    int64_t number = 0;
    if (words.size() < 2 || !ParseInt(words[1], number) || number < 0 || number >= kTileCount) {
        problem = "expected 'tile NUMBER ...' with a tile number from 0 to 1023";
        return false;
    }
    spec.record.TileNumber = static_cast<int32_t>(number);
    bool haveShape = false;
    // Keyed by the lower-case name, since attributes ignore case: "Door=1 door=0" counts as a
    // repeat instead of the last one winning.
    std::map<std::string, bool> given;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string& word = words[i];
        size_t eq = word.find('=');
        // A '=' in first place would mean an empty name. An empty value passes here and is left to
        // the value parsers.
        if (eq == std::string::npos || eq == 0) {
            problem = "expected NAME=VALUE, not '" + word + "'";
            return false;
        }
        std::string name = word.substr(0, eq);
        const std::string lower = LowerAscii(name);
        if (!given.emplace(lower, true).second) {
            problem = name + " given twice";
            return false;
        }
        std::string_view value = std::string_view(word).substr(eq + 1);
        // The picture is no record attribute, so it must be handled before SetTileAttribute, which
        // would call it unknown.
        if (lower == "picture") {
            TilePicture picture;
            if (!ParseTilePicture(value, picture, problem))
                return false;
            spec.picture = picture;
            continue;
        }
        if (!SetTileAttribute(spec.record, name, value, problem))
            return false;
        haveShape = haveShape || lower == "shape";
    }
    // Shape 0 is a valid value, so a forgotten Shape could not be told from the record alone.
    if (!haveShape) {
        problem = "tile " + words[1] + " has no Shape (0 is solid, 1 is floor)";
        return false;
    }
    return true;
}

} // namespace

// Searches the tables in turn and lets the first matching name decide how the value is read. An
// attribute added to a table is accepted here at once, but the list of names in the message below
// is separate text.
bool SetTileAttribute(TileRecordData& tile, std::string_view name, std::string_view value, std::string& problem)
{
    for (const auto& a : kBytesBeforeFrames)
        if (EqualsIgnoreCase(name, a.name))
            return setByte(a, tile, value, problem);
    for (const auto& a : kBytesAfterFrames)
        if (EqualsIgnoreCase(name, a.name))
            return setByte(a, tile, value, problem);
    if (EqualsIgnoreCase(name, kFrames.name))
        return setList(kFrames, tile, value, problem);
    for (const auto& a : kLists)
        if (EqualsIgnoreCase(name, a.name))
            return setList(a, tile, value, problem);
    problem = "unknown attribute '" + std::string(name) +
              "'; the attributes are Shape, GroundKind, Frames, OverFlag, OverFlag2, Liftable, Cuttable, Burnable, "
              "FlyOver, Door, LedgeDirection, Spare, CutList, ReplaceList";
    return false;
}

// Parses "7:64x48" by cutting at ':' and then at the 'x', which must be lower case, giving cell 7,
// width 64 and height 48. Just "7" keeps the default size of one cell. The out parameter is set
// only on success.
bool ParseTilePicture(std::string_view text, TilePicture& out, std::string& problem)
{
    TilePicture p;
    size_t colon = text.find(':');
    int64_t cell = 0;
    // The upper bound keeps the cell number well inside int32_t for the cast below. Whether the
    // cell lies on the sheet is for CompileTileSet to decide, as no sheet is known here.
    bool ok = ParseInt(text.substr(0, colon), cell) && cell >= 0 && cell <= 1 << 20;
    if (ok && colon != std::string_view::npos) {
        std::string_view size = text.substr(colon + 1);
        size_t x = size.find('x');
        int64_t w = 0;
        int64_t h = 0;
        ok = x != std::string_view::npos && ParseInt(size.substr(0, x), w) && ParseInt(size.substr(x + 1), h) &&
             w >= 1 && w <= kMaxTilePictureSide && h >= 1 && h <= kMaxTilePictureSide;
        // These casts also run when the size was refused, but p is then dropped.
        p.width = static_cast<int32_t>(w);
        p.height = static_cast<int32_t>(h);
    }
    if (!ok) {
        problem = "picture must be CELL or CELL:WIDTHxHEIGHT (1 to 256 pixels), not '" + std::string(text) + "'";
        return false;
    }
    p.cell = static_cast<int32_t>(cell);
    out = p;
    return true;
}

// Reads line by line and stops at the first problem, reported with its line number. Whether a tile
// number repeats is not checked here but in CompileTileSet.
bool ParseTileSource(std::string_view text, const std::string& fileName, TileSource& out, SourceError& error)
{
    TileSource source;
    auto lines = SplitLines(text);
    int sheetLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The comment goes first, so a line holding only a comment yields no words and is skipped
        // like a blank one.
        auto words = SplitWords(StripComment(lines[i]));
        if (words.empty())
            continue;
        // Counted from 1, which lets sheetLine use 0 for "no sheet statement yet".
        int line = static_cast<int>(i + 1);
        std::string problem;
        // Statement words must match exactly, unlike attribute names, which ignore case.
        if (words[0] == "sheet") {
            if (sheetLine)
                problem = "sheet given twice (first on line " + std::to_string(sheetLine) + ")";
            else if (words.size() != 2)
                problem = "expected 'sheet FILE' (a file name without blanks)";
            // Runs even when a problem was found; the whole source is then thrown away below.
            source.sheet = words.size() > 1 ? words[1] : "";
            sheetLine = source.sheetLine = line;
        } else if (words[0] == "tile") {
            TileSpec spec;
            spec.line = line;
            if (parseTileLine(words, spec, problem))
                source.tiles.push_back(std::move(spec));
        } else {
            problem = "unknown statement '" + words[0] + "'; expected sheet or tile";
        }
        if (!problem.empty()) {
            error = SourceError{fileName, line, problem};
            return false;
        }
    }
    out = std::move(source);
    return true;
}

// Goes through the tiles in source order, and the records come out in that order too. The pixel
// count is verified first because the row copies below index the sheet without further checks.
bool CompileTileSet(const TileSource& source, const TileSheet& sheet, const std::string& fileName, TileSetData& out,
                  SourceError& error)
{
    // The signs are tested before the casts, since a negative size would turn into a huge size_t.
    if (sheet.width < 0 || sheet.height < 0 ||
        sheet.pixels.size() != static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height)) {
        error = SourceError{fileName, source.sheetLine, "the sheet's pixels do not match its size"};
        return false;
    }
    TileSetData set;
    std::map<int32_t, int> lines;
    // Only whole cells count: a sheet 100 pixels wide has 3 columns, and the last 4 pixels belong
    // to no cell of their own.
    int32_t columns = sheet.width / kSheetCell;
    for (const auto& spec : source.tiles) {
        auto fail = [&](const std::string& problem) {
            error = SourceError{fileName, spec.line, problem};
            return false;
        };
        // Remembers the line of each tile number; when emplace finds the number taken, the stored
        // line goes into the message.
        auto [it, fresh] = lines.emplace(spec.record.TileNumber, spec.line);
        if (!fresh)
            return fail("tile " + std::to_string(spec.record.TileNumber) + " given twice (first on line " +
                        std::to_string(it->second) + ")");
        TileRecordData tile = spec.record;
        // Picture fields in the given record are ignored; only spec.picture decides them, and a
        // tile without one gets an empty picture.
        tile.pictureWidth = tile.pictureHeight = 0;
        tile.pixels.clear();
        if (spec.picture) {
            const TilePicture& p = *spec.picture;
            if (sheet.pixels.empty())
                return fail("tile " + std::to_string(tile.TileNumber) + " has a picture but there is no sheet");
            // On a sheet of 16 columns, cell 18 is column 2 of row 1, so x is 64 and y is 32. The
            // 64-bit type keeps the product and the sums below from overflowing at high cell
            // numbers. Without columns the division is skipped.
            int64_t x = columns > 0 ? int64_t{p.cell % columns} * kSheetCell : 0;
            int64_t y = columns > 0 ? int64_t{p.cell / columns} * kSheetCell : 0;
            // Sheets narrower than one cell have no columns and cannot hold a picture. The edges
            // are compared in pixels, so a picture may use a partial cell at the border.
            if (columns == 0 || x + p.width > sheet.width || y + p.height > sheet.height)
                return fail("picture " + FormatTilePicture(p) + " of tile " + std::to_string(tile.TileNumber) +
                            " leaves the " + std::to_string(sheet.width) + " x " + std::to_string(sheet.height) +
                            " sheet");
            tile.pictureWidth = p.width;
            tile.pictureHeight = p.height;
            // Appends row after row, which leaves the pixels packed at the picture's own width
            // instead of the sheet's.
            for (int64_t row = 0; row < p.height; ++row) {
                auto from = sheet.pixels.begin() + static_cast<ptrdiff_t>((y + row) * sheet.width + x);
                tile.pixels.insert(tile.pixels.end(), from, from + p.width);
            }
        }
        set.records.push_back(std::move(tile));
    }
    out = std::move(set);
    return true;
}

// Works in two passes: the first gives every picture its cells and builds the specs, the second
// copies pixels once the sheet height is known. Expects each record's pixels to match its picture
// size.
void DecompileTileSet(const TileSetData& set, const std::string& sheetName, TileSource& source, TileSheet& sheet)
{
    source = TileSource{};
    sheet = TileSheet{};
    // Shelf layout: pictures go left to right; one that does not fit starts a new shelf below
    // the tallest picture of the current one.
    int32_t col = 0;
    // Both row and shelf count cells, not pixels; shelf is the height of the current shelf so far.
    int32_t row = 0;
    int32_t shelf = 0;
    struct Placed {
        size_t record;
        int32_t col, row;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < set.records.size(); ++i) {
        const auto& t = set.records[i];
        TileSpec spec;
        spec.record = t;
        spec.record.pictureWidth = spec.record.pictureHeight = 0;
        spec.record.pixels.clear();
        if (t.hasPicture()) {
            // Rounds up to whole cells: 33 pixels take 2 cells, 32 take 1.
            int32_t cw = (t.pictureWidth + kSheetCell - 1) / kSheetCell;
            int32_t ch = (t.pictureHeight + kSheetCell - 1) / kSheetCell;
            // With col at 14, a picture 3 cells wide would end at 17 of 16, so it opens the next
            // shelf. Resetting shelf lets the new one grow from its own pictures only.
            if (col + cw > kDecompiledSheetColumns) {
                row += shelf;
                col = 0;
                shelf = 0;
            }
            // Cells are numbered row by row, so row 2, column 3 is cell 35. The exact pixel size
            // is kept, not the rounded one.
            spec.picture = TilePicture{row * kDecompiledSheetColumns + col, t.pictureWidth, t.pictureHeight};
            placed.push_back({i, col, row});
            col += cw;
            shelf = std::max(shelf, ch);
        }
        source.tiles.push_back(std::move(spec));
    }
    // Without pictures both the sheet and its name stay empty, and FormatTileSource then writes no
    // sheet line.
    if (placed.empty())
        return;
    source.sheet = sheetName;
    sheet.width = kDecompiledSheetColumns * kSheetCell;
    // The last shelf was never added to row, so its height is added here.
    sheet.height = (row + shelf) * kSheetCell;
    // Areas no picture covers stay 0, which is transparent.
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), 0);
    for (const auto& p : placed) {
        const auto& t = set.records[p.record];
        for (int32_t y = 0; y < t.pictureHeight; ++y)
            std::copy_n(t.pixels.begin() + static_cast<ptrdiff_t>(y) * t.pictureWidth, t.pictureWidth,
                        sheet.pixels.begin() + (static_cast<ptrdiff_t>(p.row * kSheetCell + y) * sheet.width +
                                                static_cast<ptrdiff_t>(p.col) * kSheetCell));
    }
}

// Skipping zero bytes and empty lists keeps the lines short. The text is read back correctly only
// if a fresh record holds those same values.
std::vector<TileAttributeValue> TileAttributeValues(const TileRecordData& t)
{
    std::vector<TileAttributeValue> values;
    auto byte = [&](const ByteAttribute& a, bool always) {
        if (t.*a.field != 0 || always)
            values.push_back({a.name, std::to_string(t.*a.field)});
    };
    auto list = [&](const ListAttribute& a) {
        if (!(t.*a.field).empty())
            values.push_back({a.name, listText(t.*a.field)});
    };
    // Shape is written even at 0 because parseTileLine refuses a tile without it.
    for (const auto& a : kBytesBeforeFrames)
        byte(a, a.field == &TileRecordData::Shape);
    list(kFrames);
    for (const auto& a : kBytesAfterFrames)
        byte(a, false);
    for (const auto& a : kLists)
        list(a);
    return values;
}

// Prints what ParseTileSource accepts, with the picture before the attributes. Names and values
// contain no blanks, so each pair stays one word; a sheet name with blanks would not read back.
std::string FormatTileSource(const TileSource& source)
{
    std::string out;
    if (!source.sheet.empty())
        out += "sheet " + source.sheet + "\n\n";
    for (const auto& spec : source.tiles) {
        out += "tile " + std::to_string(spec.record.TileNumber);
        if (spec.picture)
            out += " picture=" + FormatTilePicture(*spec.picture);
        for (const auto& [name, value] : TileAttributeValues(spec.record))
            out += " " + name + "=" + value;
        out += "\n";
    }
    return out;
}

// Drops the low bits of each channel: red 255, green 128, blue 0 gives 31, 32 and 0, packed as
// 0xFC00.
uint16_t PackSheetPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (a < 128)
        return 0;
    auto v = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    // Opaque black would collide with the transparent value, so it becomes the darkest blue
    // instead.
    return v == 0 ? 1 : v;
}

void UnpackSheetPixel(uint16_t pixel, uint8_t rgba[4])
{
    if (pixel == 0) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    int r = (pixel >> 11) & 31;
    int g = (pixel >> 5) & 63;
    int b = pixel & 31;
    // Repeating the top bits in the low ones stretches the range to its full width: 31 becomes 255
    // and 16 becomes 132, where a plain shift would end at 248. PackSheetPixel shifts these bits
    // off again, so a pixel survives the round trip.
    rgba[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
    rgba[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
    rgba[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
    rgba[3] = 255;
}

} // namespace tarvek
