#pragma once
// Writes a map file in the format and with the blocks its MapData names (see levels/MapFile.h).

#include "levels/MapFile.h"

#include <cstdint>
#include <string>
#include <vector>

// Refuses data the game could not read back: sizes outside 1 to kMaxMapSide, layers of another
// size than width x height, a block count the format does not have.

namespace tarvek {

bool WriteMapFile(const MapData& map, std::vector<uint8_t>& out, std::string& error);

} // namespace tarvek
