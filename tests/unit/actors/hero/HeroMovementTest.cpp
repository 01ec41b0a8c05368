// The hero's move against the map, case by case: the eight slide tries in their order, the
// axis fallback, the four ledge kinds, the tile in front for each facing, the rapids, the
// un-sticking search, the direction latch, HUSK's 32-pixel slides and YAK at a map edge.

#include "actors/HeroFixture.h"

#include "platform/KeyCodes.h"

#include <algorithm>

namespace tarvek {

namespace herotest {
namespace {

using HeroMovement = HeroFixture;

constexpr int32_t kStartCol = 10, kStartRow = 10;
constexpr int32_t kS = 32; // HUSK's speed: every try lands on a tile of its own
// The point whose feet box (x - 13..x + 13, y + 10..y + 36) lies in one tile.
constexpr int32_t TileX(int32_t col) { return 32 * col + 16; }
constexpr int32_t TileY(int32_t row) { return 32 * row - 8; }

enum Flag : uint8_t { L = 1, R = 2, U = 4, D = 8 };

struct Offset {
    int32_t dc, dr; // in tiles
};

TEST_F(HeroMovement, SlideTriesGoInTheirOrderThenEachAxisAlone)
{
    struct Case {
        const char* what;
        uint8_t flags;
        std::vector<Offset> free; // tiles free around the start (the start itself always is)
        Offset expected;
    };
    // The move goes s pixels each way its flags say; the map is wall but for the listed tiles.
    const Case cases[] = {
        {"left: up-left first", L, {{-1, -1}, {-1, 1}}, {-1, -1}},
        {"left: then down-left", L, {{-1, 1}, {1, 1}, {1, -1}}, {-1, 1}},
        {"down: down-right first", D, {{1, 1}, {-1, 1}}, {1, 1}},
        {"down: then down-left", D, {{-1, 1}, {-1, -1}, {1, -1}}, {-1, 1}},
        {"up: up-right first", U, {{1, -1}, {-1, -1}}, {1, -1}},
        {"up: then up-left", U, {{-1, -1}, {1, 1}, {-1, 1}}, {-1, -1}},
        {"right: up-right first", R, {{1, -1}, {1, 1}}, {1, -1}},
        {"right: then down-right", R, {{1, 1}, {-1, 1}, {-1, -1}}, {1, 1}},
        {"left and down: up-left first", L | D, {{-1, -1}, {1, 1}}, {-1, -1}},
        {"left and down: then down-right", L | D, {{1, 1}, {1, -1}}, {1, 1}},
        {"right and down: up-right before down-left", R | D, {{1, -1}, {-1, 1}}, {1, -1}},
        {"left and up: down-left before up-right", L | U, {{1, -1}, {-1, 1}}, {-1, 1}},
        {"right and up: down-right last", R | U, {{1, 1}}, {1, 1}},
        {"right and up: down-left is no try", R | U, {{-1, 1}}, {0, 0}},
        // No diagonal free: each axis alone, from the old position.
        {"left blocked, no diagonal", L, {}, {0, 0}},
        {"down-right: only x free", R | D, {{1, 0}}, {1, 0}},
        {"down-right: only y free", R | D, {{0, 1}}, {0, 1}},
        {"down-right: both axes free", R | D, {{1, 0}, {0, 1}}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->Objects.ClearAll();
        MakeMap(30, 20);
        for (int32_t r = 0; r < 20; ++r)
            for (int32_t col = 0; col < 30; ++col)
                Set(col, r, kWall);
        Set(kStartCol, kStartRow, kFloor);
        for (const Offset& o : c.free)
            Set(kStartCol + o.dc, kStartRow + o.dr, kFloor);
        tPlayer& p = PlaceHero(TileX(kStartCol), TileY(kStartRow), false);
        p.Speed = kS;
        p.MoveLeft = c.flags & L;
        p.MoveRight = c.flags & R;
        p.MoveUp = c.flags & U;
        p.MoveDown = c.flags & D;
        const int32_t ox = p.x, oy = p.y;
        p.x = ox + kS * ((c.flags & R ? 1 : 0) - (c.flags & L ? 1 : 0));
        p.y = oy + kS * ((c.flags & D ? 1 : 0) - (c.flags & U ? 1 : 0));
        EXPECT_FALSE(p.checkclip(ox, oy));
        EXPECT_EQ(p.x, ox + kS * c.expected.dc);
        EXPECT_EQ(p.y, oy + kS * c.expected.dr);
        const bool endsFree = (c.expected.dc == 0 && c.expected.dr == 0) ||
                              std::any_of(c.free.begin(), c.free.end(), [&](const Offset& o) {
                                  return o.dc == c.expected.dc && o.dr == c.expected.dr;
                              });
        // Both axes alone may add up to a blocked diagonal: the un-sticking takes over from there.
        EXPECT_EQ(p.UnstickX == kUnstickNone, endsFree);
    }
}

TEST_F(HeroMovement, HuskTypedThriceSlidesByThirtyTwoPixels)
{
    for (int32_t r = 0; r < 20; ++r)
        Set(kStartCol - 1, r, kWall);
    Set(kStartCol - 1, kStartRow - 1, kFloor);
    tPlayer& p = PlaceHero(TileX(kStartCol), TileY(kStartRow));
    for (int i = 0; i < 3; ++i) {
        Type("husk");
        Step();
    }
    ASSERT_EQ(p.Speed, 32);
    Hold(vk::Left);
    const int32_t ox = p.x, oy = p.y;
    Step(2); // standing to walking, then the step into the wall column
    EXPECT_EQ(p.x, ox - 32);
    EXPECT_EQ(p.y, oy - 32);
}

TEST_F(HeroMovement, LedgesStartALeapByKindPlaceAndDirection)
{
    // Ledge tiles the hero can stand on, one per direction.
    for (uint8_t d = 1; d <= 4; ++d) {
        TTile t = Record(20 + d, 1);
        t.LedgeDirection = d;
        tiles.Store(t);
    }
    enum Place { kCentre, kBelow };
    struct Case {
        const char* what;
        uint8_t ledge;
        Place place;
        uint8_t flags;
        bool leaps;
    };
    const Case cases[] = {
        {"a down ledge below leaps standing still", 3, kBelow, 0, true},
        {"a down ledge below, moving down", 3, kBelow, D, true},
        {"a down ledge under the centre is not enough", 3, kCentre, D, false},
        {"a right ledge, moving right", 2, kCentre, R, true},
        {"a right ledge, moving right and down", 2, kCentre, R | D, false},
        {"a right ledge, moving right and up", 2, kCentre, R | U, false},
        {"a right ledge, moving left", 2, kCentre, L, false},
        {"a right ledge below, moving right", 2, kBelow, R, false},
        {"a left ledge, moving left", 1, kCentre, L, true},
        {"a left ledge, moving left and down", 1, kCentre, L | D, false},
        {"a left ledge, moving right", 1, kCentre, R, false},
        {"an up ledge below, moving up", 4, kBelow, U, true},
        {"an up ledge below, moving up and left", 4, kBelow, U | L, true},
        {"an up ledge below, moving down", 4, kBelow, D, false},
        {"an up ledge under the centre, moving up", 4, kCentre, U, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->Objects.ClearAll();
        MakeMap(30, 20);
        // Centre (336, 300) is in row 9; one row below (y + 32) is row 10.
        const int32_t x = 336, y = 300;
        Set(x / 32, (c.place == kCentre ? y : y + 32) / 32, 20 + c.ledge);
        tPlayer& p = PlaceHero(x, y, false);
        p.NewAction = nullptr;
        p.MoveLeft = c.flags & L;
        p.MoveRight = c.flags & R;
        p.MoveUp = c.flags & U;
        p.MoveDown = c.flags & D;
        p.checkclip(x, y);
        EXPECT_EQ(p.Leaping, c.leaps);
        EXPECT_EQ(p.NewAction == p.LeapAction, c.leaps);
        if (c.leaps) {
            // A leap skips the wall test: the hero stays where the move put it.
            EXPECT_EQ(p.x, x);
            EXPECT_EQ(p.y, y);
        }
    }
}

TEST_F(HeroMovement, TheTileInFrontIsProbedAtEachFacingsOffset)
{
    struct Case {
        const char* what;
        uint8_t facing;
        int32_t x, y;
        bool lifts;
    };
    // The rock is tile (12, 8): pixels 384..415 x 256..287. Each pair of cases puts the probe
    // point on the rock's first or last pixel, and a pixel further on just off it.
    const Case cases[] = {
        {"right: probe on the rock's left column", 1, 384 - 24, 256 - 16, true},
        {"right: one pixel short", 1, 383 - 24, 256 - 16, false},
        {"right: probe on the rock's top row", 1, 415 - 24, 256 - 16, true},
        {"right: one row short", 1, 415 - 24, 255 - 16, false},
        {"right: probe on the rock's bottom row", 1, 415 - 24, 287 - 16, true},
        {"right: one row past", 1, 415 - 24, 288 - 16, false},
        {"left: probe on the rock's right column", 3, 415 + 24, 256 - 16, true},
        {"left: one pixel short", 3, 416 + 24, 256 - 16, false},
        {"left: probe on the rock's left column", 3, 384 + 24, 287 - 16, true},
        {"left: one pixel past", 3, 383 + 24, 287 - 16, false},
        {"down: probe on the rock", 0, 384 + 3, 256 - 50, true},
        {"down: one pixel left of it", 0, 383 + 3, 256 - 50, false},
        {"down: one row short", 0, 384 + 3, 255 - 50, false},
        {"up: probe on the rock", 2, 384 + 3, 287 + 20, true},
        {"up: one row past", 2, 384 + 3, 288 + 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->Objects.ClearAll();
        MakeMap(30, 20);
        Set(12, 8, kRock);
        tPlayer& p = PlaceHero(c.x, c.y, false);
        p.ControlsEnabled = false;
        p.ClipEnabled = false;
        p.Facing = c.facing;
        p.CanLift = false;
        p.LiftTile = 0;
        Step();
        EXPECT_EQ(p.CanLift, c.lifts);
        EXPECT_EQ(p.LiftTile, c.lifts ? kRock : 0);
    }
}

TEST_F(HeroMovement, RapidsPushDownFromTheOldColumn)
{
    // Water everywhere but one wall tile diagonally below and right of the old column: the
    // new column's box would touch it three pixels down, the old column's does not.
    for (int32_t r = 0; r < 20; ++r)
        for (int32_t col = 0; col < 30; ++col)
            Set(col, r, kWater);
    Set(11, 11, kWall);
    tPlayer& p = PlaceHero(337, 314, false);
    p.Rapids = true;
    p.MoveRight = true;
    p.x = 341; // x + 13 = 354 is in column 11; y + 36 + 3 = 353 in row 11
    EXPECT_FALSE(p.checkclip(337, 314));
    EXPECT_EQ(p.x, 341);
    EXPECT_EQ(p.y, 317);
    // Where the old column would also touch the wall, the push waits.
    p.x = 341;
    p.y = 314;
    EXPECT_FALSE(p.checkclip(341, 314));
    EXPECT_EQ(p.y, 314);
}

TEST_F(HeroMovement, UnstickingSearchesTheSpiralInTwentyDegreeSteps)
{
    // A wall column whose first pixel the box's right edge touches: every spiral point that does
    // not go left is blocked. The spiral's points (r, angle): (1, 290) (2, 310) ... (9, 90) all
    // keep x or go right; (10, 110) is the first that goes left: (-3, +9).
    for (int32_t r = 0; r < 20; ++r)
        Set(12, r, kWall);
    tPlayer& p = PlaceHero(200, 200);
    p.x = 384 - 13;
    p.y = 200;
    p.checkclip(p.x, p.y);
    EXPECT_EQ(p.UnstickX, 384 - 13 - 3);
    EXPECT_EQ(p.UnstickY, 200 + 9);
    EXPECT_EQ(p.x, 384 - 13); // the search step does not move
    p.checkclip(p.x, p.y);
    EXPECT_EQ(p.x, 384 - 14); // one pixel a step each way towards the target
    EXPECT_EQ(p.y, 201);
    p.checkclip(p.x, p.y);
    EXPECT_EQ(p.UnstickX, kUnstickNone); // free now: the target is dropped
    EXPECT_EQ(p.UnstickY, kUnstickNone);
    EXPECT_EQ(p.x, 384 - 14);
}

TEST_F(HeroMovement, TheActionLatchKeepsLastStepsDirections)
{
    tPlayer& p = PlaceHero(200, 200);
    Hold(vk::Right);
    p.controls();
    ASSERT_TRUE(p.MoveRight);
    ActionKeyLatch = 1;
    Release(vk::Right);
    Hold(vk::Up);
    p.controls();
    EXPECT_TRUE(p.MoveRight);
    EXPECT_FALSE(p.MoveUp);
    ActionKeyLatch = 0;
    p.controls();
    EXPECT_FALSE(p.MoveRight);
    EXPECT_TRUE(p.MoveUp);
}

TEST_F(HeroMovement, YakWalksOffTheMapEdgeWithoutALevelChange)
{
    tPlayer& p = PlaceHero(20, 300);
    Type("yak");
    Step();
    ASSERT_TRUE(p.NoClip);
    Hold(vk::Left);
    Step(12);
    EXPECT_TRUE(loads.empty());
    EXPECT_LT(p.x, 0);
    Type("yak"); // off again: back at the map test, the edge asks for the neighbour
    Step();
    EXPECT_FALSE(p.NoClip);
    EXPECT_FALSE(loads.empty());
}

TEST_F(HeroMovement, NoUnstickingSearchInTheStepThatChangesLevel)
{
    // The hero now stands where the next level puts it, but the map is still the old one until
    // the switch: a search there would aim at a point of the wrong map.
    tPlayer& p = PlaceHero(16, 300);
    p.MoveLeft = true;
    p.x = 12;
    EXPECT_TRUE(p.checkclip(16, 300));
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(p.x, 12 - 32);
    EXPECT_EQ(p.UnstickX, kUnstickNone);
    EXPECT_EQ(p.UnstickY, kUnstickNone);
    // Where the level does not change, the same blocked spot starts the search.
    acceptLoads = false;
    p.x = 12;
    p.y = 300;
    for (int32_t r = 0; r < 20; ++r)
        Set(0, r, kWall);
    EXPECT_FALSE(p.checkclip(12, 300));
    EXPECT_NE(p.UnstickX, kUnstickNone);
}

TEST_F(HeroMovement, ADeadHeroTouchesNothing)
{
    // Game over puts the dead hero at (0, 0) each frame; a warp or a monster there must not
    // act on it.
    int contacts = 0;
    gHeroHooks().checkHits = [&](tPlayer&) { ++contacts; };
    tPlayer& p = PlaceHero(200, 200);
    contacts = 0;
    Step();
    EXPECT_EQ(contacts, 1);
    p.HitPoints = 0;
    Step();
    ASSERT_TRUE(gSession.heroDead);
    const int atDeath = contacts;
    Step(3);
    EXPECT_EQ(contacts, atDeath);
}

} // namespace
} // namespace herotest
} // namespace tarvek
