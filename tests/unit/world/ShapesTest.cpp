/*
 * Checks ShapePassable against a second description of the 29 tile shapes. A table of predicates
 * says which pixels of the 32 x 32 tile are blocked, and a table of counts guards the predicates
 * themselves. The first test walks through both tables, whose index is the shape number, so they
 * must keep the same order. The other two pin the limits of some shapes and the answer for shapes
 * and pixels out of range.
 */
#include "world/Collision.h"
#include "world/TTileSet.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvek {

namespace {

// The blocked region of every shape, written from the pictures of the shapes (which part of the
// tile is a wall) rather than from the passability formulas.
bool UpperLeftCorner(int x, int y) { return x + y <= 15; }
// Column 0 is blocked from y = 16 down and each further column has one pixel less: 16 + 15 + ... +
// 1 = 136.
bool LowerLeftCorner(int x, int y) { return y - x >= 16; }
bool UpperRightCorner(int x, int y) { return x - y >= 16; }
// Smaller than the other three corners: column 31 starts at y = 17, giving 15 + 14 + ... + 1 = 120
// pixels. Shape 13, which blocks this corner, therefore passes 1024 - 120 = 904, and shape 17, its
// opposite, passes 120.
bool LowerRightCorner(int x, int y) { return x + y >= 48; }
bool AnyCorner(int x, int y)
{
    return UpperLeftCorner(x, y) || LowerLeftCorner(x, y) || UpperRightCorner(x, y) || LowerRightCorner(x, y);
}

// An entry left out would be an empty std::function, which throws when the test calls it.
const std::function<bool(int, int)> kBlocked[kShapeCount] = {
    [](int, int) { return true; },
    [](int, int) { return false; },
    [](int x, int) { return x >= 17; },
    [](int x, int) { return x <= 15; },
    [](int, int y) { return y >= 17; },
    [](int, int y) { return y <= 15; },
    [](int x, int y) { return x + y >= 31; },
    [](int x, int y) { return x >= y; },
    [](int x, int y) { return x <= y + 1; },
    [](int x, int y) { return x + y <= 31; },
    [](int x, int y) { return UpperLeftCorner(x, y); },
    [](int x, int y) { return LowerLeftCorner(x, y); },
    [](int x, int y) { return UpperRightCorner(x, y); },
    [](int x, int y) { return LowerRightCorner(x, y); },
    [](int x, int y) { return !UpperLeftCorner(x, y); },
    [](int x, int y) { return !LowerLeftCorner(x, y); },
    [](int x, int y) { return !UpperRightCorner(x, y); },
    [](int x, int y) { return !LowerRightCorner(x, y); },
    [](int x, int y) { return x + y >= 16 && x + y <= 47; },
    [](int x, int y) { return x - y >= -15 && x - y <= 15; },
    [](int x, int y) { return x + y >= 31 && x + y <= 47; },
    [](int x, int y) { return x >= y - 15 && x <= y + 1; },
    [](int x, int y) { return x + y >= 16 && x + y <= 31; },
    [](int x, int y) { return x >= y && x <= y + 15; },
    [](int x, int y) { return !UpperRightCorner(x, y) && !LowerRightCorner(x, y); },
    [](int x, int y) { return !UpperLeftCorner(x, y) && !LowerLeftCorner(x, y); },
    [](int x, int y) { return !LowerLeftCorner(x, y) && !LowerRightCorner(x, y); },
    [](int x, int y) { return !UpperLeftCorner(x, y) && !UpperRightCorner(x, y); },
    [](int x, int y) { return !AnyCorner(x, y); },
};

// Passable pixels per shape, counted by hand from the regions (for example shape 8 passes the
// pixels with x - y >= 2: 30 + 29 + ... + 1 = 465).
constexpr int kPassableCount[kShapeCount] = {
    0, 1024, 544, 512, 544, 512, 496, 496, 465, 496, 888, 888, 888, 904, 136,
    136, 136, 120, 256, 272, 616, 601, 632, 632, 256, 272, 256, 272, 528,
};

TEST(ShapePassable, EveryPixelOfEveryShapeMatchesItsBlockedRegion)
{
    for (int shape = 0; shape < kShapeCount; ++shape) {
        int passable = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool expected = !kBlocked[shape](x, y);
                ASSERT_EQ(ShapePassable(shape, x, y), expected) << "shape " << shape << " at " << x << "," << y;
                passable += expected;
            }
        // The pixel comparison cannot show a mistake made alike in the predicate and in
        // ShapePassable; the count can.
        EXPECT_EQ(passable, kPassableCount[shape]) << "shape " << shape;
    }
}

// Opposite shapes do not complement each other: 2 blocks from x = 17 and 3 up to x = 15, so column
// 16 is free in both, while pixels with x + y = 31 are blocked in both 6 and 9.
TEST(ShapePassable, AsymmetricLimits)
{
    struct Case {
        int shape, x, y;
        bool passable;
    } cases[] = {
        {2, 16, 5, true},  {2, 17, 5, false}, {3, 16, 5, true},  {3, 15, 5, false},
        {4, 5, 16, true},  {4, 5, 17, false}, {5, 5, 16, true},  {5, 5, 15, false},
        {7, 3, 3, false},  {7, 3, 4, true},   {8, 4, 3, false},  {8, 5, 3, true},
        {6, 15, 15, true}, {6, 16, 15, false}, {9, 16, 16, true}, {9, 15, 16, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapePassable(c.shape, c.x, c.y), c.passable) << c.shape << " " << c.x << "," << c.y;
}

TEST(ShapePassable, ShapesAndPixelsOutOfRangeNeverPass)
{
    for (int shape : {-1, 29, 30, 255, 100000})
        EXPECT_FALSE(ShapePassable(shape, 10, 10)) << shape;
    // Shape 1 blocks nothing inside the tile, so these two are refused for their coordinates
    // alone.
    EXPECT_FALSE(ShapePassable(1, -1, 0));
    EXPECT_FALSE(ShapePassable(1, 0, 32));
}

} // namespace

} // namespace tarvek
