#pragma once
// Tile-set file bytes for the world tests. Kept apart from the tile table's header, whose list
// limits share their names with the file reader's.

#include <cstdint>
#include <span>
#include <vector>

struct WorldTileSpec {
    int32_t number = 0;
    uint8_t shape = 1;
    uint8_t cuttable = 0;
    uint8_t burnable = 0;
    std::vector<uint16_t> cutList;
    int32_t pictureSide = 0; // a square picture of one colour; 0 for none
    uint16_t colour = 0;
};

std::vector<uint8_t> TilesFileBytes(std::span<const WorldTileSpec> tiles);
