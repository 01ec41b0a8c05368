/*
 * Decodes a map file held in memory into MapData, choosing one of two formats by its first four
 * bytes. Both readers take the ground block first, since its size becomes the map's size, then let
 * startLayers prepare the other layers before placeLayer fills them. Later blocks may be absent,
 * but one that has begun must be complete. A size mismatch or trailing bytes only add a warning,
 * while a truncated block or a bad size fails the whole read.
 */
#include "levels/MapFile.h"

#include "media/ByteReader.h"

#include <algorithm>

namespace tarvek {

namespace {

std::string at(size_t offset)
{
    return " at byte " + std::to_string(offset);
}

// Reads one block's size and cells. The size is checked against the limits and against the
// bytes left before anything is allocated.
bool readGrid(ByteReader& in, const char* what, MapGrid& grid, std::string& error)
{
    // Kept so that size errors point at the start of the size field, not at the place where
    // reading stopped.
    size_t start = in.position();
    uint16_t w = 0;
    uint16_t h = 0;
    if (!in.u16(w) || !in.u16(h)) {
        error = std::string(what) + ": truncated size" + at(start);
        return false;
    }
    if (w < 1 || w > kMaxMapSide || h < 1 || h > kMaxMapSide) {
        error = std::string(what) + ": size " + std::to_string(w) + " x " + std::to_string(h) +
                " outside 1 to " + std::to_string(kMaxMapSide) + at(start);
        return false;
    }
    size_t count = size_t{w} * h;
    // Each cell takes two bytes: 100 x 80 is 8000 cells and needs 16000 bytes. Passing this check
    // is why the reads in the loop below can ignore their results.
    if (count * 2 > in.remaining()) {
        error = std::string(what) + ": " + std::to_string(w) + " x " + std::to_string(h) + " cells need " +
                std::to_string(count * 2) + " bytes, " + std::to_string(in.remaining()) + " left" +
                at(in.position());
        return false;
    }
    grid.width = w;
    grid.height = h;
    grid.cells.resize(count);
    for (auto& c : grid.cells)
        in.u16(c);
    return true;
}

// Any four bytes are accepted as a tag; they are stored for the caller and not compared with
// anything.
bool readTag(ByteReader& in, const char* what, std::string& tag, std::string& error)
{
    size_t start = in.position();
    if (!in.text(4, tag)) {
        error = std::string(what) + ": truncated block header" + at(start);
        return false;
    }
    return true;
}

// Places a block into a layer of the map's size, keeping each cell at its own column and row.
void placeLayer(MapData& map, int layer, const MapGrid& grid, const char* what)
{
    // layer is an index from 0, so 2 means layer 3. The destination must already have the map's
    // size, which startLayers sees to.
    auto& dest = map.layers[static_cast<size_t>(layer)];
    if (grid.width == map.width && grid.height == map.height) {
        dest = grid.cells;
        return;
    }
    map.warnings.push_back(std::string(what) + " is " + std::to_string(grid.width) + " x " +
                           std::to_string(grid.height) + ", layer 1 is " + std::to_string(map.width) + " x " +
                           std::to_string(map.height) + ": clipped and padded");
    // Only the overlap is copied. A 50 x 40 block in a 64 x 32 map fills columns 0 to 49 of all 32
    // rows; columns 50 to 63 stay 0 and the block's last 8 rows are dropped. Source and
    // destination rows are indexed with their own widths, or the cells would slant.
    int32_t w = std::min(grid.width, map.width);
    int32_t h = std::min(grid.height, map.height);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c)
            dest[static_cast<size_t>(r) * static_cast<size_t>(map.width) + static_cast<size_t>(c)] =
                grid.cells[static_cast<size_t>(r) * static_cast<size_t>(grid.width) + static_cast<size_t>(c)];
}

void noteTrailing(MapData& map, const ByteReader& in)
{
    if (!in.atEnd())
        map.warnings.push_back(std::to_string(in.remaining()) + " bytes after the last block ignored");
}

// Zero-fills every layer but the ground, so a block that the file leaves out reads as empty cells.
void startLayers(MapData& map, const MapGrid& ground)
{
    map.width = ground.width;
    map.height = ground.height;
    map.layers[0] = ground.cells;
    for (size_t i = 1; i < map.layers.size(); ++i)
        map.layers[i].assign(ground.cells.size(), 0);
}

bool readFormatA(ByteReader& in, MapData& map, std::string& error)
{
    static const char* const names[] = {"layer 1", "object layer", "layer 3", "layer 4"};
    map.formatA = true;
    MapGrid ground;
    if (!readTag(in, names[0], map.tags[0], error) || !readGrid(in, names[0], ground, error))
        return false;
    startLayers(map, ground);
    map.blockCount = 1;
    // Ending exactly between blocks is valid, and blockCount then tells how many were read.
    for (int block = 1; block < 4 && !in.atEnd(); ++block) {
        MapGrid grid;
        if (!readTag(in, names[block], map.tags[static_cast<size_t>(block)], error) ||
            !readGrid(in, names[block], grid, error))
            return false;
        // The object layer keeps its own size and goes to objectLayer, so layers[1] stays all zero
        // in this format.
        if (block == 1)
            map.objectLayer = std::move(grid);
        else
            placeLayer(map, block, grid, names[block]);
        map.blockCount = block + 1;
    }
    noteTrailing(map, in);
    return true;
}

// Here the first block has no tag. The optional second block is layer 3, so its cells go to index
// 2 although its tag is stored at index 1.
bool readFormatB(ByteReader& in, MapData& map, std::string& error)
{
    map.formatA = false;
    MapGrid ground;
    if (!readGrid(in, "layer 1", ground, error))
        return false;
    startLayers(map, ground);
    map.blockCount = 1;
    if (!in.atEnd()) {
        MapGrid upper;
        if (!readTag(in, "layer 3", map.tags[1], error) || !readGrid(in, "layer 3", upper, error))
            return false;
        placeLayer(map, 2, upper, "layer 3");
        map.blockCount = 2;
    }
    noteTrailing(map, in);
    return true;
}

} // namespace

bool ReadMapFile(std::span<const uint8_t> bytes, MapData& out, std::string& error)
{
    ByteReader in(bytes);
    std::string magic;
    if (!in.text(4, magic)) {
        error = "too short for a map file (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // Filled locally and moved out only on success, so a failed read leaves out unchanged.
    MapData map;
    bool ok = false;
    if (magic == std::string("map\x01", 4))
        ok = readFormatA(in, map, error);
    else if (magic == "Mapp")
        ok = readFormatB(in, map, error);
    else
        error = "not a map file: it starts with neither \"map\" 0x01 nor \"Mapp\"";
    if (!ok)
        return false;
    out = std::move(map);
    return true;
}

// Lists the tiles row by row, with column and row in cells rather than pixels. Cells that are 0 or
// above kMaxObjectTile are skipped.
std::vector<MapStaticTile> MapStaticTiles(const MapData& map)
{
    std::vector<MapStaticTile> tiles;
    const MapGrid& grid = map.objectLayer;
    for (int32_t r = 0; r < grid.height; ++r)
        for (int32_t c = 0; c < grid.width; ++c) {
            uint16_t v = grid.cells[static_cast<size_t>(r) * static_cast<size_t>(grid.width) + static_cast<size_t>(c)];
            if (v != 0 && v <= kMaxObjectTile)
                tiles.push_back({c, r, v});
        }
    return tiles;
}

} // namespace tarvek
