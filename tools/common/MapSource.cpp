/*
 * Converts level maps between their text form and MapData, in both directions, and does the same
 * for marker lists. Parsing walks the lines once with a shared line counter: a layer statement
 * consumes its own legend and grid, and the layers are gathered by slot until the end, when
 * AssembleMap turns them into a map. Size and format must be known before a layer can be read,
 * since they decide the row length and which slots exist. Formatting goes the other way, choosing
 * keys per layer and leaving out blocks that AssembleMap would fill with zeros again. The marker
 * rules are shared by the map source and the separate points file.
 */
#include "MapSource.h"

#include "TextParse.h"
#include "media/TextLines.h"

#include <algorithm>
#include <map>
#include <set>

namespace tarvek {

namespace {

// The layer slots of MapData, named as the source names them.
constexpr const char* kLayerNames[] = {"ground", "objects", "upper", "extra"};
// These index both kLayerNames and SourceLayers, so the order of all three must agree.
constexpr int kGround = 0;
constexpr int kObjects = 1;
constexpr int kUpper = 2;
constexpr int kExtra = 3;

bool keyCharOk(char c)
{
    // Blanks end a key and ';' starts a comment in the legend, so neither can be part of one.
    // Bytes above 126 fail whether char is signed or not.
    return c > ' ' && c < 127 && c != ';';
}

// Parses one source text; make a new one for each text, since the results are moved out at the
// end.
class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : lines_(SplitLines(text)), file_(fileName) {}

    bool run(MapSource& out, SourceError& error)
    {
        // Errors travel as exceptions inside the class only and become a return value here. The
        // output is assigned after a full parse, so a failure leaves it as it was.
        try {
            parse();
            out = std::move(result_);
            return true;
        } catch (const SourceError& e) {
            error = e;
            return false;
        }
    }

private:
    [[noreturn]] void fail(size_t lineIndex, const std::string& message) const
    {
        // Line indexes count from 0 inside the parser, and messages count from 1.
        throw SourceError{file_, static_cast<int>(lineIndex + 1), message};
    }

    void parse()
    {
        std::map<std::string, size_t> markerLines;
        // The counter is a member because readLayer moves it on to the last row of the grid; the
        // increment here then steps to the line after it.
        for (line_ = 0; line_ < lines_.size(); ++line_) {
            auto words = SplitWords(StripComment(lines_[line_]));
            if (words.empty())
                continue;
            const std::string& word = words[0];
            if (word == "size")
                readSize(words);
            else if (word == "format")
                readFormat(words);
            else if (word == "layer")
                readLayer(words);
            else if (word == "point" || word == "rect")
                readMarker(words, markerLines);
            else
                fail(line_, "unknown statement '" + word + "'; expected size, format, layer, point or rect");
        }
        finish();
    }

    void readSize(const std::vector<std::string>& words)
    {
        if (haveSize_)
            fail(line_, "size given twice");
        int64_t w = 0;
        int64_t h = 0;
        if (words.size() != 3 || !ParseInt(words[1], w) || !ParseInt(words[2], h))
            fail(line_, "expected 'size WIDTH HEIGHT'");
        // Checked as 64-bit values before narrowing, so a huge number cannot wrap into the allowed
        // range.
        if (w < 1 || w > kMaxMapSide || h < 1 || h > kMaxMapSide)
            fail(line_, "map size " + words[1] + " x " + words[2] + " outside 1 to " + std::to_string(kMaxMapSide));
        result_.map.width = static_cast<int32_t>(w);
        result_.map.height = static_cast<int32_t>(h);
        haveSize_ = true;
    }

    void readFormat(const std::vector<std::string>& words)
    {
        if (haveFormat_)
            fail(line_, "format given twice");
        if (words.size() != 2 || (words[1] != "A" && words[1] != "B"))
            fail(line_, "expected 'format A' or 'format B'");
        result_.map.formatA = words[1] == "A";
        haveFormat_ = true;
    }

    void readLayer(const std::vector<std::string>& words)
    {
        // The format decides whether the layer exists, and the size how long its grid is.
        if (!haveSize_ || !haveFormat_)
            fail(line_, "size and format must come before the first layer");
        if (words.size() < 2 || words.size() > 3)
            fail(line_, "expected 'layer NAME [KEYWIDTH]'");
        int slot = SourceLayerSlot(words[1]);
        if (slot < 0)
            fail(line_, "unknown layer '" + words[1] + "'; expected ground, objects, upper or extra");
        // Format A has all four slots, so only format B can get here.
        if (!FormatHasLayer(result_.map.formatA, slot))
            fail(line_, "format B has no " + words[1] + " layer");
        if (layers_[static_cast<size_t>(slot)])
            fail(line_, "layer " + words[1] + " given twice");
        int64_t keyWidth = 1;
        if (words.size() == 3 && (!ParseInt(words[2], keyWidth) || keyWidth < 1 || keyWidth > kMaxKeyWidth))
            fail(line_, "key width must be 1 to " + std::to_string(kMaxKeyWidth));
        // Kept because reading the legend and grid moves the counter, while a grid that ends early
        // is reported at its header.
        size_t headerLine = line_;
        auto legend = readLegend(static_cast<size_t>(keyWidth), words[1]);
        layers_[static_cast<size_t>(slot)] = readGrid(static_cast<size_t>(keyWidth), legend, words[1], headerLine);
    }

    // Reads from the line after the header up to 'grid' and leaves the counter on that line, where
    // readGrid takes over. Several keys may name the same tile, but a key may be defined only
    // once.
    std::map<std::string, uint16_t> readLegend(size_t keyWidth, const std::string& layer)
    {
        std::map<std::string, uint16_t> legend;
        std::map<std::string, size_t> keyLines;
        for (++line_; line_ < lines_.size(); ++line_) {
            std::string_view text = TrimLeft(StripComment(lines_[line_]));
            text = TrimRight(text);
            if (text.empty())
                continue;
            // Cannot be mistaken for a legend line: keys have at most three characters and must be
            // followed by a blank.
            if (text == "grid")
                return legend;
            // The length test comes first, as the later tests read keyWidth characters and the one
            // after them.
            if (text.size() <= keyWidth || !std::all_of(text.begin(), text.begin() + static_cast<ptrdiff_t>(keyWidth), keyCharOk) ||
                (text[keyWidth] != ' ' && text[keyWidth] != '\t'))
                fail(line_, "expected a legend line ('KEY TILE' with a " + std::to_string(keyWidth) +
                                "-character key) or 'grid'");
            std::string key(text.substr(0, keyWidth));
            int64_t tile = 0;
            std::string number(Trim(text.substr(keyWidth)));
            if (!ParseInt(number, tile))
                fail(line_, "legend key '" + key + "': '" + number + "' is not a tile number");
            if (tile < 0 || tile > 65535)
                fail(line_, "legend key '" + key + "': tile " + number + " outside 0 to 65535");
            // An existing entry is left unchanged by emplace, so it still holds the first
            // definition's line for the message.
            auto [it, fresh] = keyLines.emplace(key, line_);
            if (!fresh)
                fail(line_, "legend key '" + key + "' of layer " + layer + " defined twice (first on line " +
                                std::to_string(it->second + 1) + ")");
            legend[key] = static_cast<uint16_t>(tile);
        }
        fail(lines_.size() - 1, "layer " + layer + ": legend without 'grid'");
    }

    // Looks each key up in the legend and returns the tiles row by row. Every line counts as a row
    // here, so a blank or comment line inside the grid is an error.
    std::vector<uint16_t> readGrid(size_t keyWidth, const std::map<std::string, uint16_t>& legend,
                                   const std::string& layer, size_t headerLine)
    {
        const auto& map = result_.map;
        std::vector<uint16_t> cells;
        cells.reserve(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
        size_t expected = static_cast<size_t>(map.width) * keyWidth;
        for (int32_t row = 0; row < map.height; ++row) {
            ++line_;
            if (line_ >= lines_.size())
                fail(headerLine, "layer " + layer + " ends after " + std::to_string(row) + " of " +
                                     std::to_string(map.height) + " rows");
            // Only the right end is trimmed: keys contain no blanks, so no cell is lost, while
            // leading blanks count and make the row too long.
            std::string_view text = TrimRight(lines_[line_]);
            if (text.size() != expected)
                fail(line_, "row " + std::to_string(row + 1) + " of layer " + layer + " has " +
                                std::to_string(text.size()) + " characters, expected " + std::to_string(expected));
            for (size_t col = 0; col < static_cast<size_t>(map.width); ++col) {
                std::string key(text.substr(col * keyWidth, keyWidth));
                auto it = legend.find(key);
                // The column counts cells, not characters: with two-character keys, characters 5
                // and 6 are column 3.
                if (it == legend.end())
                    fail(line_, "unknown legend key '" + key + "' in column " + std::to_string(col + 1) +
                                    " of layer " + layer);
                cells.push_back(it->second);
            }
        }
        return cells;
    }

    // Markers may stand before, between or after the layers, as long as the size is known for the
    // bounds check.
    void readMarker(const std::vector<std::string>& words, std::map<std::string, size_t>& markerLines)
    {
        MapMarker marker;
        std::string problem;
        if (!ParseMarkerWords(words, marker, problem))
            fail(line_, problem);
        auto [it, fresh] = markerLines.emplace(marker.name, line_);
        if (!fresh)
            fail(line_, "duplicate marker '" + marker.name + "' (first on line " + std::to_string(it->second + 1) + ")");
        if (!haveSize_)
            fail(line_, "size must come before the first marker");
        if (!CheckMarker(marker, result_.map, problem))
            fail(line_, problem);
        result_.markers.push_back(marker);
    }

    void finish()
    {
        if (!layers_[kGround])
            throw SourceError{file_, 0, "no ground layer"};
        auto markers = std::move(result_.markers);
        result_.map = AssembleMap(result_.map.width, result_.map.height, result_.map.formatA, std::move(layers_));
        result_.markers = std::move(markers);
    }

    std::vector<std::string> lines_;
    std::string file_;
    size_t line_ = 0;
    bool haveSize_ = false;
    bool haveFormat_ = false;
    // Indexed by slot; an unset entry means the layer has not been given, which is not the same as
    // a layer of zeros.
    SourceLayers layers_;
    MapSource result_;
};

// Keys for the decompiler: one character while the layer's tiles fit, else two or three.
const std::string kWideKeyChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Built from the string above, so it must stay below it. The 92 characters are all those keyCharOk
// accepts except '.', which formatLayer keeps for tile 0.
const std::string kNarrowKeyChars = "#" + kWideKeyChars + "!$%&*+-/:<=>?@^_~|'\"`,()[]{}\\";

// Gives the key for the index-th non-zero tile. At width 1 the index must be below the length of
// kNarrowKeyChars.
std::string keyFor(size_t index, size_t width)
{
    if (width == 1)
        return std::string(1, kNarrowKeyChars[index]);
    std::string key(width, ' ');
    // Writes the index as a base-62 number, last digit first: at width 2, index 63 leaves 1 and
    // carries 1, giving "BB".
    for (size_t i = width; i-- > 0;) {
        key[i] = kWideKeyChars[index % kWideKeyChars.size()];
        index /= kWideKeyChars.size();
    }
    return key;
}

// Appends one layer with the shortest keys that can tell its tiles apart. Tiles get keys in
// ascending order, so the same cells give the same text.
void formatLayer(std::string& out, const char* name, int32_t width, const std::vector<uint16_t>& cells)
{
    std::set<uint16_t> tiles(cells.begin(), cells.end());
    // Tile 0 is taken out of the count because its dots cannot clash with any other key.
    bool hasZero = tiles.erase(0) > 0;
    size_t keyWidth = 1;
    // Two characters cover 62 * 62 = 3844 tiles, and three cover more than the 65535 non-zero
    // values a cell can hold.
    if (tiles.size() > kNarrowKeyChars.size())
        keyWidth = tiles.size() > kWideKeyChars.size() * kWideKeyChars.size() ? 3 : 2;
    std::map<uint16_t, std::string> keys;
    if (hasZero)
        keys[0] = std::string(keyWidth, '.');
    size_t next = 0;
    // With tiles 5 and 9 in use, 5 becomes '#' and 9 becomes 'A'.
    for (uint16_t t : tiles)
        keys[t] = keyFor(next++, keyWidth);

    out += "\nlayer ";
    out += name;
    if (keyWidth > 1)
        out += " " + std::to_string(keyWidth);
    out += "\n";
    for (const auto& [tile, key] : keys)
        out += key + " " + std::to_string(tile) + "\n";
    out += "grid\n";
    for (size_t i = 0; i < cells.size(); ++i) {
        out += keys[cells[i]];
        // Ends the row after each full width of cells.
        if ((i + 1) % static_cast<size_t>(width) == 0)
            out += "\n";
    }
}

// Writes the words in the order ParseMarkerWords expects them.
std::string formatMarker(const MapMarker& m)
{
    if (m.isRect)
        return "rect " + m.name + " " + std::to_string(m.x) + " " + std::to_string(m.y) + " " +
               std::to_string(m.width) + " " + std::to_string(m.height) + "\n";
    return "point " + m.name + " " + std::to_string(m.x) + " " + std::to_string(m.y) + "\n";
}

bool allZero(const std::vector<uint16_t>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](uint16_t v) { return v == 0; });
}

} // namespace

int SourceLayerSlot(std::string_view name)
{
    for (int i = 0; i < 4; ++i)
        if (name == kLayerNames[i])
            return i;
    return -1;
}

const char* SourceLayerName(int slot)
{
    return slot >= 0 && slot < 4 ? kLayerNames[slot] : "";
}

// Format A maps slots 0 to 3 to blocks 1 to 4. Format B has only ground as block 1 and upper as
// block 2. A slot outside 0 to 3 is not caught here; FormatHasLayer tests the range first.
int SourceLayerBlock(bool formatA, int slot)
{
    if (formatA)
        return slot + 1;
    return slot == kGround ? 1 : slot == kUpper ? 2 : 0;
}

std::vector<uint16_t> ObjectLayerAtMapSize(const MapData& map, std::vector<std::string>* warnings)
{
    const MapGrid& o = map.objectLayer;
    std::vector<uint16_t> cells(static_cast<size_t>(map.width) * static_cast<size_t>(map.height), 0);
    // Copies the overlap, each side indexed by its own width. An object layer of 3 x 2 on a map of
    // 2 x 3 keeps two columns of two rows, and the third row stays zero.
    for (int32_t r = 0; r < std::min(o.height, map.height); ++r)
        for (int32_t c = 0; c < std::min(o.width, map.width); ++c)
            cells[static_cast<size_t>(r) * static_cast<size_t>(map.width) + static_cast<size_t>(c)] =
                o.cells[static_cast<size_t>(r) * static_cast<size_t>(o.width) + static_cast<size_t>(c)];
    // A missing object layer gives zeros without a warning.
    if (!o.empty() && (o.width != map.width || o.height != map.height) && warnings)
        warnings->push_back("object layer of " + std::to_string(o.width) + " x " + std::to_string(o.height) +
                            " clipped and padded to the map's size");
    return cells;
}

bool FormatHasLayer(bool formatA, int slot)
{
    return slot >= 0 && slot < 4 && SourceLayerBlock(formatA, slot) != 0;
}

MapData AssembleMap(int32_t width, int32_t height, bool formatA, SourceLayers layers)
{
    MapData map;
    map.formatA = formatA;
    map.width = width;
    map.height = height;
    size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (int slot = 0; slot < 4; ++slot) {
        auto& layer = layers[static_cast<size_t>(slot)];
        // Counted before absent layers are filled in below, since afterwards given and absent look
        // alike. Ground and upper in format A give 3 blocks, with zeros for the objects.
        if (layer && FormatHasLayer(formatA, slot))
            map.blockCount = std::max(map.blockCount, SourceLayerBlock(formatA, slot));
        // A layer with the wrong number of cells is replaced by zeros as well.
        if (!layer || layer->size() != cells)
            layer.emplace(cells, 0);
    }
    map.layers[0] = std::move(*layers[kGround]);
    // Objects go into objectLayer instead, so this slot is plain zeros.
    map.layers[1].assign(cells, 0);
    map.layers[2] = std::move(*layers[kUpper]);
    map.layers[3] = std::move(*layers[kExtra]);
    if (formatA && map.blockCount >= 2)
        map.objectLayer = MapGrid{width, height, std::move(*layers[kObjects])};
    return map;
}

bool ParseMapSource(std::string_view text, const std::string& fileName, MapSource& out, SourceError& error)
{
    return Parser(text, fileName).run(out, error);
}

// Any first word but "rect" is read as a point, so callers check the keyword themselves. The
// marker may already be overwritten when the name is refused.
bool ParseMarkerWords(const std::vector<std::string>& words, MapMarker& out, std::string& problem)
{
    bool isRect = !words.empty() && words[0] == "rect";
    size_t count = isRect ? 6 : 4;
    // Settles the word count before anything reads words[1] or the numbers.
    if (words.size() != count) {
        problem = isRect ? "expected 'rect NAME X Y WIDTH HEIGHT'" : "expected 'point NAME X Y'";
        return false;
    }
    int64_t v[4] = {};
    // The range test makes the narrowing to 32 bits below exact. For a point, the last two values
    // stay 0 and become its width and height.
    for (size_t i = 2; i < count; ++i)
        if (!ParseInt(words[i], v[i - 2]) || v[i - 2] < INT32_MIN || v[i - 2] > INT32_MAX) {
            problem = "marker '" + words[1] + "': '" + words[i] + "' is not a whole number";
            return false;
        }
    out = MapMarker{words[1], isRect, static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]),
                    static_cast<int32_t>(v[2]), static_cast<int32_t>(v[3])};
    if (!IsPlainName(out.name)) {
        problem = "marker name '" + out.name + "' must be 1 to 32 letters, digits, '_' or '-'";
        return false;
    }
    return true;
}

bool CheckMarker(const MapMarker& m, const MapData& map, std::string& problem)
{
    // Computed in 64 bits so that neither the map's extent nor a rectangle's far edge can
    // overflow.
    int64_t pw = int64_t{map.width} * 32;
    int64_t ph = int64_t{map.height} * 32;
    if (!IsPlainName(m.name)) {
        problem = "marker name '" + m.name + "' must be 1 to 32 letters, digits, '_' or '-'";
        return false;
    }
    bool inside = m.x >= 0 && m.y >= 0 && m.x < pw && m.y < ph;
    // The far edge may touch the map's edge: on a map 20 cells or 640 pixels wide, x = 600 with
    // width 40 fits, and width 41 does not.
    if (m.isRect)
        inside = inside && m.width >= 1 && m.height >= 1 && int64_t{m.x} + m.width <= pw &&
                 int64_t{m.y} + m.height <= ph;
    if (!inside) {
        problem = "marker '" + m.name + "' lies outside the map's " + std::to_string(pw) + " x " +
                  std::to_string(ph) + " pixels";
        return false;
    }
    return true;
}

std::string FormatMapSource(const MapSource& source, std::vector<std::string>* warnings)
{
    const MapData& map = source.map;
    size_t cells = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
    std::string out = "size " + std::to_string(map.width) + " " + std::to_string(map.height) + "\nformat " +
                      (map.formatA ? "A" : "B") + "\n";

    // The second grid starts empty because objects live in objectLayer; it is filled below when
    // the map has that block.
    std::array<std::vector<uint16_t>, 4> grids = {map.layers[0], {}, map.layers[2], map.layers[3]};
    if (map.formatA && map.blockCount >= 2)
        grids[kObjects] = ObjectLayerAtMapSize(map, warnings);
    for (int slot = 0; slot < 4; ++slot) {
        int block = SourceLayerBlock(map.formatA, slot);
        // Skips slots the format lacks and blocks beyond the map's own count.
        if (block == 0 || block > map.blockCount)
            continue;
        auto& grid = grids[static_cast<size_t>(slot)];
        if (grid.size() != cells)
            grid.assign(cells, 0);
        // The compiler fills in empty blocks before a later one, so they need not be written.
        if (block > 1 && block < map.blockCount && allZero(grid))
            continue;
        formatLayer(out, kLayerNames[slot], map.width, grid);
    }
    if (!source.markers.empty())
        out += "\n" + FormatPointsFile(source.markers);
    return out;
}

std::string FormatPointsFile(const std::vector<MapMarker>& markers)
{
    std::string out;
    for (const auto& m : markers)
        out += formatMarker(m);
    return out;
}

// Stops at the first bad line and leaves the output untouched then. There is no map here, so
// positions are not checked; that takes a separate CheckMarker call.
bool ParsePointsFile(std::string_view text, const std::string& fileName, std::vector<MapMarker>& out,
                     SourceError& error)
{
    std::vector<MapMarker> markers;
    std::map<std::string, size_t> seen;
    auto lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto words = SplitWords(StripComment(lines[i]));
        if (words.empty())
            continue;
        std::string problem;
        MapMarker marker;
        if (words[0] != "point" && words[0] != "rect")
            problem = "unknown statement '" + words[0] + "'; expected point or rect";
        else if (ParseMarkerWords(words, marker, problem)) {
            auto [it, fresh] = seen.emplace(marker.name, i);
            if (fresh)
                markers.push_back(marker);
            else
                problem = "duplicate marker '" + marker.name + "' (first on line " + std::to_string(it->second + 1) + ")";
        }
        if (!problem.empty()) {
            error = SourceError{fileName, static_cast<int>(i + 1), problem};
            return false;
        }
    }
    out = std::move(markers);
    return true;
}

} // namespace tarvek
