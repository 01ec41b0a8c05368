#pragma once
// Tile collision: the 29 pixel shapes a tile can carry and the box test every mover asks.

#include <cstdint>

namespace tarvek {

class TMapp;

// Offsets of a collision box from an object's centre. For a box the right way up, lower (the edge
// nearer the bottom of the screen) is the larger y offset.
struct TBox {
    int32_t left = 0;
    int32_t lower = 0;
    int32_t right = 0;
    int32_t upper = 0;
};

// Ground kinds of a tile (its GroundKind): the hero wades and swims in water.
inline constexpr int32_t kGroundWater = 2;

// Box-test flags: the low bits are the terrain code; kAnyGround lets a box stand on any ground.
inline constexpr uint32_t kAnyGround = 4;
inline constexpr uint32_t kNoGroundNeeded = 8;

// Box test results besides the blocking shape number.
constexpr uint8_t kBoxFree = 1;
constexpr uint8_t kBoxOffMap = 29;

// While set, every box test answers free (the hero's walk-through cheat).
extern bool gWalkThrough;

// Whether pixel (x, y), 0..31 each, of a tile with this shape may be entered. Shapes outside
// 0..28 and pixels outside the tile are never passable.
bool ShapePassable(int32_t shape, int32_t x, int32_t y);

// Samples the outline of the box at (x, y) every 8 pixels against layer 1 of the map. Answers 1
// when free, 29 when a sampled point is off the map (or there is no map), otherwise the shape of
// the first blocking tile. The high 16 bits of flags, when not 0, are the required ground kind + 1:
// a second walk answers 0 at the first tile of another ground kind.
uint8_t TestBox(int32_t x, int32_t y, const TBox& box, const TMapp* map, uint32_t flags);

} // namespace tarvek
