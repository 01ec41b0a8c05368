#pragma once
// The parts of the current world the hero and its objects use: the object list, the map on
// screen and its tile records.

#include <cstdint>

namespace tarvek {

class tobjlist;
class TMapp;
struct TTile;

tobjlist* WorldObjects();
TMapp* WorldMap();
// The tile record under a map pixel of layer 1; nullptr off the map or without a map.
const TTile* TileRecordAt(int32_t px, int32_t py);
// The tile record of a tile number in the map's tile set.
const TTile* TileRecord(int32_t tile);

} // namespace tarvek
