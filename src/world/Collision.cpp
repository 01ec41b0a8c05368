/*
 * Tells whether a box fits at a place on the map by sampling its outline; tiles wholly inside the
 * outline are not looked at. TestBox lets WalkOutline visit the points, TileAt finds the tile
 * under each and ShapePassable judges the pixel within it. A second walk checks the ground kind
 * when the flags ask for one. The map is only read.
 */
#include "world/Collision.h"

#include "world/TMapp.h"

namespace tarvek {

bool gWalkThrough = false;

bool ShapePassable(int32_t shape, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x > 31 || y > 31)
        return false;
    switch (shape) {
    case 0: return false;
    case 1: return true;
    case 2: return x <= 16;
    case 3: return x >= 16;
    case 4: return y <= 16;
    case 5: return y >= 16;
    // Shapes 6 to 9 are open on one side of a diagonal. At x = 10, shape 6 is open down to y = 20
    // and shape 9 from y = 22.
    case 6: return x + 2 <= 32 - y;
    case 7: return x < y;
    case 8: return y + 1 < x;
    case 9: return x >= 32 - y;
    // Shapes 10 to 13 block one corner triangle, and 14 to 17 are their exact opposites, open only
    // there. Pixel (5, 10) is blocked in shape 10 and open in shape 14.
    case 10: return 16 - y < x + 1;
    case 11: return y - 16 < x;
    case 12: return 16 - y < 32 - x;
    case 13: return y - 16 < 32 - x;
    case 14: return 16 - y >= x + 1;
    case 15: return y - 16 >= x;
    case 16: return 16 - y >= 32 - x;
    case 17: return y - 16 >= 32 - x;
    // From here on a shape is open where any of its simpler parts is open.
    case 18: return ShapePassable(14, x, y) || ShapePassable(17, x, y);
    case 19: return ShapePassable(16, x, y) || ShapePassable(15, x, y);
    case 20: return ShapePassable(6, x, y) || ShapePassable(17, x, y);
    case 21: return ShapePassable(8, x, y) || ShapePassable(15, x, y);
    case 22: return ShapePassable(14, x, y) || ShapePassable(9, x, y);
    case 23: return ShapePassable(16, x, y) || ShapePassable(7, x, y);
    case 24: return ShapePassable(16, x, y) || ShapePassable(17, x, y);
    case 25: return ShapePassable(14, x, y) || ShapePassable(15, x, y);
    case 26: return ShapePassable(15, x, y) || ShapePassable(17, x, y);
    case 27: return ShapePassable(14, x, y) || ShapePassable(16, x, y);
    case 28:
        return ShapePassable(14, x, y) || ShapePassable(15, x, y) || ShapePassable(16, x, y) ||
               ShapePassable(17, x, y);
    default: return false;
    }
}

namespace {

constexpr int64_t kStep = 8;
// Lies outside the box results 0 to 29, so that a result of 0 still stops the walk.
constexpr int kGoOn = -1;

// Walks the outline in its four legs, handing each sampled point to test; stops at the first
// point for which test answers a result.
template <typename Test> int WalkOutline(int64_t l, int64_t y1, int64_t r, int64_t y2, Test test)
{
    int64_t px = l;
    int64_t py = y1;
    // Each leg leaves its end point to the next one, so corners are sampled even when a side is no
    // multiple of 8: from 0 to 20 the points are 0, 8, 16, then 20. A box without width and height
    // gives no points and counts as free.
    for (; px < r; px += kStep)
        if (int res = test(px, py); res != kGoOn)
            return res;
    px = r;
    for (; py > y2; py -= kStep)
        if (int res = test(px, py); res != kGoOn)
            return res;
    py = y2;
    for (; px > l; px -= kStep)
        if (int res = test(px, py); res != kGoOn)
            return res;
    px = l;
    for (; py < y1; py += kStep)
        if (int res = test(px, py); res != kGoOn)
            return res;
    return kGoOn;
}

// The layer-1 tile under a map pixel, or -1 off the map (negative coordinates included).
int32_t TileAt(const TMapp& map, int64_t px, int64_t py)
{
    // Division rounds toward zero, so without this test pixel -5 would land in column 0.
    if (px < 0 || py < 0)
        return -1;
    const int64_t col = px / map.TileWidth();
    const int64_t row = py / map.TileHeight();
    if (col >= map.Width() || row >= map.Height())
        return -1;
    return map.GetCell(static_cast<int32_t>(col), static_cast<int32_t>(row));
}

} // namespace

uint8_t TestBox(int32_t x, int32_t y, const TBox& box, const TMapp* map, uint32_t flags)
{
    if (gWalkThrough)
        return kBoxFree;
    if (!map)
        return kBoxOffMap;
    // The sums are made in 64 bits so that a position near the 32-bit limit cannot overflow.
    const int64_t l = int64_t{x} + box.left;
    const int64_t y1 = int64_t{y} + box.lower;
    const int64_t r = int64_t{x} + box.right;
    const int64_t y2 = int64_t{y} + box.upper;
    const TTileSet& tiles = map->Tiles();

    int res = WalkOutline(l, y1, r, y2, [&](int64_t px, int64_t py) {
        const int32_t tile = TileAt(*map, px, py);
        if (tile < 0)
            return int{kBoxOffMap};
        if (tile >= kNeverBlockingTile)
            return kGoOn;
        const int32_t shape = tiles.Get(tile)->Shape;
        const bool passable = ShapePassable(shape, static_cast<int32_t>(px & 31), static_cast<int32_t>(py & 31));
        // A blocking tile never answers 1, since shape 1 is open everywhere, so 1 can only mean
        // free.
        return passable ? kGoOn : static_cast<int>(shape < kShapeCount ? shape : 0);
    });
    if (res != kGoOn)
        return static_cast<uint8_t>(res);

    const uint32_t required = flags >> 16;
    if (required != 0) {
        res = WalkOutline(l, y1, r, y2, [&](int64_t px, int64_t py) {
            const int32_t tile = TileAt(*map, px, py);
            if (tile < 0)
                return int{kBoxOffMap};
            if (tile >= kNeverBlockingTile)
                return kGoOn;
            // The + 1 keeps 0 for "no demand": flags of 0x30000 give required 3, which is ground
            // kind 2, water.
            return tiles.Get(tile)->GroundKind + 1u == required ? kGoOn : 0;
        });
        if (res != kGoOn)
            return static_cast<uint8_t>(res);
    }
    return kBoxFree;
}

} // namespace tarvek
