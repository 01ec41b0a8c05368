#pragma once
// The level map file (".map") as plain data. Two formats share the extension, told apart by
// their first four bytes:
//   A: "map" 0x01, then up to four blocks (tag[4], u16 width, u16 height, width x height u16):
//      layer 1, the object layer, layer 3, layer 4;
//   B: "Mapp", u16 width, u16 height, layer 1, then optionally one block that becomes layer 3.
// The reader accepts a file only as a whole: on any fault it reports why and gives nothing.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Largest map side in cells a file may give; larger sizes are refused as malformed.

namespace tarvek {

inline constexpr int32_t kMaxMapSide = 1024;
// Largest tile number a cell of the object layer may show; larger values make no static image.
inline constexpr uint16_t kMaxObjectTile = 1023;

struct MapGrid {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> cells; // row by row, cell (col, row) at col + row x width

    bool empty() const { return cells.empty(); }
};

struct MapData {
    bool formatA = false; // the map's format flag
    int32_t width = 0;    // layer 1's size in cells; every layer has this size
    int32_t height = 0;
    // layers[0] is layer 1 (ground), layers[2] layer 3 (upper), layers[3] layer 4. Layer 2 is
    // never filled by a file and stays zero. All four always hold width x height cells, so a
    // file without upper blocks still has zeroed upper layers.
    std::array<std::vector<uint16_t>, 4> layers;
    // Format A block 2 at its own size: each non-zero value is a static tile image.
    MapGrid objectLayer;
    // Number of blocks the file holds: 1 to 4 for format A (layer 1, objects, layer 3,
    // layer 4), 1 or 2 for format B (layer 1, layer 3). The writer writes this many.
    int blockCount = 1;
    // The blocks' 4-character tags, which the game ignores; kept so that files round trip.
    // tags[i] belongs to block i + 1 (format B has no tag for layer 1).
    std::array<std::string, 4> tags;
    // What was repaired while reading: upper blocks of another size than layer 1 are clipped
    // and padded into layer 1's size; bytes after the last block are ignored.
    std::vector<std::string> warnings;

    uint16_t cell(int layer, int32_t col, int32_t row) const
    {
        return layers[static_cast<size_t>(layer)][static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)];
    }
};

// A static tile image from the object layer: at map pixel (32 col, 32 row), showing tile.
struct MapStaticTile {
    int32_t col = 0;
    int32_t row = 0;
    uint16_t tile = 0;
};

// Reads a map file. On failure `out` is left untouched and `error` says what is wrong.
bool ReadMapFile(std::span<const uint8_t> bytes, MapData& out, std::string& error);

// The object layer's static tiles in row order; values above kMaxObjectTile are skipped.
std::vector<MapStaticTile> MapStaticTiles(const MapData& map);

} // namespace tarvek
