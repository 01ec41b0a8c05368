/*
 * Turns a tile set into Tiled's .tsx text and the sheet of pictures it refers to. ExportTsx first
 * checks the tile numbers, since they serve as cell numbers, then layOut gives each picture a cell
 * and settles the number of rows, paint copies the pixels, and the XML is written last. The
 * placements and the records are walked side by side, so both must keep the same order. The XML
 * spells out only what ImportTsx would not assume by itself.
 */
#include "TsxExport.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <sstream>

namespace tarvek {

namespace {

// Tiled shows each frame this long: about two drawn frames of the game.
constexpr int kFrameMilliseconds = 60;

bool fitsOneCell(const TileRecordData& t)
{
    return t.pictureWidth <= kSheetCell && t.pictureHeight <= kSheetCell;
}

struct Placement {
    // Points into the set's records, which must stay unchanged while the placements are in use.
    const TileRecordData* tile;
    int32_t cell; // where its whole picture lies
};

// Numbered cells first, then the large pictures on shelves below them.
std::vector<Placement> layOut(const TileSetData& set, int32_t& rows)
{
    // Large pictures count too, because their numbered cell shows a corner of them. With no
    // picture at all this stays -1 and the sheet gets no rows.
    int32_t highest = -1;
    for (const auto& t : set.records)
        if (t.hasPicture())
            highest = std::max(highest, t.TileNumber);
    rows = highest < 0 ? 0 : highest / kDecompiledSheetColumns + 1;
    std::vector<Placement> placed;
    int32_t col = 0;
    int32_t shelf = 0;
    for (const auto& t : set.records) {
        if (!t.hasPicture())
            continue;
        if (fitsOneCell(t)) {
            placed.push_back({&t, t.TileNumber});
            continue;
        }
        // Rounded up to whole cells: with cells of 32, a picture 33 wide takes (33 + 31) / 32 = 2.
        const int32_t cw = (t.pictureWidth + kSheetCell - 1) / kSheetCell;
        const int32_t ch = (t.pictureHeight + kSheetCell - 1) / kSheetCell;
        // The shelf is full: the next one starts below its tallest picture. Pictures of 2 and 3
        // cells in height side by side move it down by 3 rows.
        if (col + cw > kDecompiledSheetColumns) {
            rows += shelf;
            col = 0;
            shelf = 0;
        }
        // The cell of the picture's top-left corner, counted row by row like the tile numbers.
        placed.push_back({&t, rows * kDecompiledSheetColumns + col});
        col += cw;
        shelf = std::max(shelf, ch);
    }
    // The last shelf is still open here; without this its pictures would lie below the end of the
    // sheet.
    rows += shelf;
    return placed;
}

// width and height say how much of the picture to copy, while its rows are still stepped by
// pictureWidth, so a part can be painted. The sheet must already have its full size. In a sheet 10
// cells wide, cell 12 starts 2 cells from the left and 1 from the top.
void paint(TileSheet& sheet, const TileRecordData& t, int32_t cell, int32_t width, int32_t height)
{
    const int32_t x0 = cell % kDecompiledSheetColumns * kSheetCell;
    const int32_t y0 = cell / kDecompiledSheetColumns * kSheetCell;
    for (int32_t y = 0; y < height; ++y)
        std::copy_n(t.pixels.begin() + static_cast<ptrdiff_t>(y) * t.pictureWidth, width,
                    sheet.pixels.begin() + static_cast<ptrdiff_t>(y0 + y) * sheet.width + x0);
}

// Made on first use, so a tile with nothing to say gets no empty element and later properties join
// the same one.
pugi::xml_node properties(pugi::xml_node tile)
{
    auto p = tile.child("properties");
    return p ? p : tile.append_child("properties");
}

// Without a type Tiled takes a property as a string.
void property(pugi::xml_node tile, const std::string& name, const std::string& value, bool number)
{
    auto p = properties(tile).append_child("property");
    p.append_attribute("name") = name.c_str();
    if (number)
        p.append_attribute("type") = "int";
    p.append_attribute("value") = value.c_str();
}

} // namespace

bool ExportTsx(const TileSetData& set, const std::string& name, const std::string& sheetName, TsxExport& out,
               std::string& error)
{
    // Must pass before layOut and paint: a negative number would lie outside the sheet, and two
    // tiles of one number would share a cell.
    std::set<int32_t> numbers;
    for (const auto& t : set.records) {
        if (t.TileNumber < 0 || t.TileNumber >= kTileCount) {
            error = "tile number " + std::to_string(t.TileNumber) + " outside 0 to " + std::to_string(kTileCount - 1);
            return false;
        }
        if (!numbers.insert(t.TileNumber).second) {
            error = "tile " + std::to_string(t.TileNumber) + " is given twice; a Tiled tile set holds each tile once";
            return false;
        }
    }
    int32_t rows = 0;
    const std::vector<Placement> placed = layOut(set, rows);
    TileSheet sheet;
    // Without rows the sheet stays empty, and further down the <image> element is left out as
    // well.
    if (rows > 0) {
        sheet.width = kDecompiledSheetColumns * kSheetCell;
        sheet.height = rows * kSheetCell;
        sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), 0);
    }
    for (const auto& p : placed) {
        paint(sheet, *p.tile, p.cell, p.tile->pictureWidth, p.tile->pictureHeight);
        if (p.cell != p.tile->TileNumber) // cell n shows the corner of a large picture
            paint(sheet, *p.tile, p.tile->TileNumber, kSheetCell, kSheetCell);
    }
    const int32_t tileCount = rows * kDecompiledSheetColumns;

    pugi::xml_document doc;
    auto root = doc.append_child("tileset");
    root.append_attribute("version") = "1.10";
    root.append_attribute("name") = name.c_str();
    root.append_attribute("tilewidth") = kSheetCell;
    root.append_attribute("tileheight") = kSheetCell;
    root.append_attribute("tilecount") = tileCount;
    root.append_attribute("columns") = kDecompiledSheetColumns;
    if (rows > 0) {
        auto image = root.append_child("image");
        image.append_attribute("source") = sheetName.c_str();
        image.append_attribute("width") = sheet.width;
        image.append_attribute("height") = sheet.height;
    }
    // layOut made one entry per record with a picture, in record order, so stepping on at each
    // such record keeps the two together.
    auto placement = placed.begin();
    for (const auto& t : set.records) {
        auto tile = root.append_child("tile");
        tile.append_attribute("id") = t.TileNumber;
        if (t.hasPicture()) {
            const int32_t cell = (placement++)->cell;
            // ImportTsx assumes a full-size picture in the tile's own cell, so the property is
            // left out only then. A 16 x 16 picture needs it although it lies in its own cell.
            if (cell != t.TileNumber || t.pictureWidth != kSheetCell || t.pictureHeight != kSheetCell)
                property(tile, "picture", FormatTilePicture({cell, t.pictureWidth, t.pictureHeight}), false);
        } else if (t.TileNumber < tileCount) {
            // Below tileCount ImportTsx would otherwise give the tile the blank cell as its
            // picture; from tileCount on it assumes none.
            property(tile, "picture", "none", false);
        }
        // Frames are written as the animation below. Attributes with "List" in their name go out
        // as strings, the others as int.
        for (const auto& [attribute, value] : TileAttributeValues(t))
            if (attribute != "Frames")
                property(tile, attribute, value, attribute.find("List") == std::string::npos);
        if (!t.Frames.empty()) {
            auto animation = tile.append_child("animation");
            auto frame = [&](int id) {
                auto f = animation.append_child("frame");
                f.append_attribute("tileid") = id;
                f.append_attribute("duration") = kFrameMilliseconds;
            };
            // Tile 4 with Frames 5, 6 is written as 4, 5, 6, and ImportTsx drops the leading 4
            // again.
            frame(t.TileNumber);
            for (uint16_t f : t.Frames)
                frame(f);
        }
    }
    std::ostringstream xml;
    doc.save(xml, " ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    out.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + xml.str();
    // out is filled only here at the end, so a refused set leaves it untouched.
    out.sheet = std::move(sheet);
    return true;
}

} // namespace tarvek
