#pragma once
// A level's two files turned into what the world shows: a map file into a level map (with the
// static tiles of its object layer) and a tile-set file into a tile table. Both read the whole
// file first and fill their output only when it is sound.

#include "levels/MapFile.h"
#include "world/tlevel.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Fills map (sized, layers 1, 3 and 4, format flag) and statics. On failure error says why and
// the map is not to be used.

namespace tarvek {

bool BuildLevelMap(std::span<const uint8_t> bytes, tlevel& map, std::vector<MapStaticTile>& statics,
                   std::string& error);

// Clears set and fills it from the file's records in file order (a later record of a number
// replaces an earlier one); pictures come in the display's pixel format. A file of no records
// is refused. On failure set is left as it was.
bool BuildTileSet(std::span<const uint8_t> bytes, TTileSet& set, std::string& error);

} // namespace tarvek
