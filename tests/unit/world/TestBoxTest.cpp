#include "world/Collision.h"
#include "world/TMapp.h"
#include "world/TTileSet.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

enum : int32_t { Floor = 1, Wall = 2, RightWall = 3, LowerWall = 4, Water = 5, UpperWall = 6, BadShape = 7 };

constexpr TBox kHeroBox{-13, 36, 13, 10};
constexpr TBox kUpsideDownBox{-13, 10, 13, 36};
constexpr uint32_t kNeedWater = (2u + 1u) << 16 | 8u;

class TestBoxFixture : public ::testing::Test {
protected:
    TestBoxFixture() : map(32, 32, &tiles)
    {
        store(0, 0, 0);
        store(Floor, 1, 0);
        store(Wall, 0, 0);
        store(RightWall, 2, 0);
        store(LowerWall, 4, 0);
        store(Water, 1, 2);
        store(UpperWall, 5, 0);
        store(BadShape, 1, 0);
        tiles.Get(BadShape)->Shape = 200; // as a runtime shape edit could leave it
        map.Create(3, 3);
        fill(Floor);
    }
    ~TestBoxFixture() override { gWalkThrough = false; }

    void store(int32_t number, uint8_t shape, uint8_t ground)
    {
        TTile t;
        t.TileNumber = number;
        t.Shape = shape;
        t.GroundKind = ground;
        ASSERT_TRUE(tiles.Store(t));
    }
    void fill(int32_t tile)
    {
        for (int32_t r = 0; r < 3; ++r)
            for (int32_t c = 0; c < 3; ++c)
                map.SetCell(c, r, tile);
    }

    TTileSet tiles;
    TMapp map;
};

TEST_F(TestBoxFixture, CentreTileDecidesSmallBox)
{
    const TBox small{-8, 8, 8, -8};
    struct Case {
        int32_t centre;
        uint8_t expected;
    } cases[] = {
        {Floor, 1}, {Wall, 0}, {LowerWall, 4}, {UpperWall, 5}, {Water, 1}, {1023, 1}, {65535, 1},
        {0, 0},     // tile 0 has a record like any other: here a solid one
        {BadShape, 0}, // a shape outside the table blocks, and is not taken for "off the map"
    };
    for (const Case& c : cases) {
        map.SetCell(1, 1, c.centre);
        EXPECT_EQ(TestBox(48, 48, small, &map, 0), c.expected) << "centre tile " << c.centre;
    }
}

TEST_F(TestBoxFixture, OffTheMapOnEverySide)
{
    EXPECT_EQ(TestBox(13, 20, kHeroBox, &map, 0), 1);
    EXPECT_EQ(TestBox(12, 20, kHeroBox, &map, 0), 29);  // left edge at x = -1
    EXPECT_EQ(TestBox(82, 20, kHeroBox, &map, 0), 1);
    EXPECT_EQ(TestBox(83, 20, kHeroBox, &map, 0), 29);  // right edge at x = 96
    EXPECT_EQ(TestBox(48, -10, kHeroBox, &map, 0), 1);  // upper edge at y = 0
    EXPECT_EQ(TestBox(48, -11, kHeroBox, &map, 0), 29);
    EXPECT_EQ(TestBox(48, 59, kHeroBox, &map, 0), 1);   // lower edge at y = 95
    EXPECT_EQ(TestBox(48, 60, kHeroBox, &map, 0), 29);
    EXPECT_EQ(TestBox(-1000, -1000, kHeroBox, &map, 0), 29);
    EXPECT_EQ(TestBox(INT32_MAX, INT32_MAX, kHeroBox, &map, 0), 29);
    EXPECT_EQ(TestBox(INT32_MIN, INT32_MIN, kHeroBox, &map, 0), 29);
    EXPECT_EQ(TestBox(48, 48, kHeroBox, nullptr, 0), 29);
}

TEST_F(TestBoxFixture, ExactPixelLimitsOfAnAsymmetricShape)
{
    map.SetCell(1, 1, RightWall); // blocked from tile x 17 on
    const TBox twoPoints{0, 0, 1, 0}; // samples (x, y) and (x + 1, y)
    EXPECT_EQ(TestBox(32 + 15, 40, twoPoints, &map, 0), 1);
    EXPECT_EQ(TestBox(32 + 16, 40, twoPoints, &map, 0), 2);
}

TEST_F(TestBoxFixture, BoxStraddlingCellsMeetsTheWallInTheNextCell)
{
    map.SetCell(1, 0, Wall);
    EXPECT_EQ(TestBox(16, 16, {-8, 8, 8, -8}, &map, 0), 1);
    EXPECT_EQ(TestBox(20, 16, {-8, 8, 12, -8}, &map, 0), 0);
}

TEST_F(TestBoxFixture, FirstBlockingTileAlongTheOutlineIsReported)
{
    // The lower edge (first leg) crosses the lower wall before the right edge reaches the wall.
    map.SetCell(0, 2, LowerWall);
    map.SetCell(1, 1, Wall);
    EXPECT_EQ(TestBox(24, 40, {-8, 44, 16, 0}, &map, 0), 4);
}

TEST_F(TestBoxFixture, UpsideDownBoxSamplesOnlyItsHorizontalEdges)
{
    // Row 0 blocks below tile y 17; the edges at y + 10 and y + 36 lie on free pixels, the points
    // between them on the vertical edges do not.
    for (int32_t c = 0; c < 3; ++c)
        map.SetCell(c, 0, LowerWall);
    EXPECT_EQ(TestBox(48, 0, kHeroBox, &map, 0), 4);
    EXPECT_EQ(TestBox(48, 0, kUpsideDownBox, &map, 0), 1);
}

TEST_F(TestBoxFixture, GroundKindRequirement)
{
    fill(Water);
    EXPECT_EQ(TestBox(48, 20, kHeroBox, &map, kNeedWater), 1);
    EXPECT_EQ(TestBox(48, 20, kHeroBox, &map, 8), 1);
    // Grass under the box: passable, but the wrong ground.
    map.SetCell(1, 1, Floor);
    EXPECT_EQ(TestBox(48, 20, kHeroBox, &map, kNeedWater), 0);
    EXPECT_EQ(TestBox(48, 20, kHeroBox, &map, 8), 1);
    EXPECT_EQ(TestBox(48, 20, kHeroBox, &map, (0u + 1u) << 16), 0); // grass wanted, water met
    // Tiles from 1023 on are neither blocking nor of a ground kind.
    map.SetCell(1, 1, 1023);
    EXPECT_EQ(TestBox(48, 20, kHeroBox, &map, kNeedWater), 1);
    // The ground walk comes only after the whole shape walk, so a point off the map wins over a
    // wrong ground met earlier on the outline.
    map.SetCell(1, 1, Floor);
    const TBox tall{-13, 20, 13, -40}; // lower edge on the grass, upper edge above the map
    EXPECT_EQ(TestBox(48, 30, tall, &map, kNeedWater), 29);
    EXPECT_EQ(TestBox(48, 40, tall, &map, kNeedWater), 0);
    // Blocking shapes are answered before the ground pass.
    map.SetCell(1, 1, Wall);
    EXPECT_EQ(TestBox(48, 20, kHeroBox, &map, kNeedWater), 0);
    map.SetCell(1, 1, LowerWall);
    EXPECT_EQ(TestBox(48, 20, kHeroBox, &map, kNeedWater), 4);
}

TEST_F(TestBoxFixture, WalkThroughMakesEverythingFree)
{
    fill(Wall);
    EXPECT_EQ(TestBox(48, 48, kHeroBox, &map, 0), 0);
    gWalkThrough = true;
    EXPECT_EQ(TestBox(48, 48, kHeroBox, &map, 0), 1);
    EXPECT_EQ(TestBox(-500, 48, kHeroBox, &map, 0), 1);
    EXPECT_EQ(TestBox(48, 48, kHeroBox, nullptr, 0), 1);
}

} // namespace

} // namespace tarvek
