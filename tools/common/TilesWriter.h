#pragma once
// Writes a tile-set file from its records, in their order (see levels/TilesFile.h).

#include "levels/TilesFile.h"

#include <cstdint>
#include <string>
#include <vector>

// Refuses records the game could not read back: a tile number outside 0 to 1023, lists longer
// than their limits, a picture size outside 0 to 256 or not matching its pixels.

namespace tarvek {

bool WriteTilesFile(const TileSetData& set, std::vector<uint8_t>& out, std::string& error);

} // namespace tarvek
