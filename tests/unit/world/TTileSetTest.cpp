/*
 * Tests the tile table that Store fills and that Get and Shown read. Store refuses a record that
 * does not fit, repairs a bad shape, and drops the picture of certain tile numbers while keeping
 * the rest of the record. Get gives the record for a number in range, stored or not; Shown gives
 * the tile to draw at a frame counter, or null when there is no picture for it.
 */
#include "media/Image.h"
#include "world/TTileSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvek {

namespace {

TTile Pictured(int32_t number)
{
    TTile t;
    t.TileNumber = number;
    t.Shape = 1;
    CreateImage(t.Picture, 32, 32);
    return t;
}

TEST(TTileSet, StoreRefusesRecordsThatDoNotFitTheTable)
{
    TTileSet set;
    std::string problem;
    for (int32_t number : {-1, 1024, 5000}) {
        TTile t;
        t.TileNumber = number;
        EXPECT_FALSE(set.Store(t, &problem)) << number;
        EXPECT_NE(problem.find(std::to_string(number)), std::string::npos);
    }
    TTile frames = Pictured(10);
    frames.FrameCount = 21;
    EXPECT_FALSE(set.Store(frames, &problem));
    TTile cuts = Pictured(10);
    cuts.CutCount = 22;
    EXPECT_FALSE(set.Store(cuts, &problem));
    TTile replaces = Pictured(10);
    replaces.ReplaceCount = 22;
    EXPECT_FALSE(set.Store(replaces, &problem));
    // A refused record leaves its slot as it was: Get still returns it, but it is not Loaded.
    EXPECT_FALSE(set.Get(10)->Loaded);
    EXPECT_EQ(set.Get(-1), nullptr);
    EXPECT_EQ(set.Get(1024), nullptr);
}

TEST(TTileSet, StoreRepairsShapesAndKeepsPicturesOnlyForDrawableTiles)
{
    TTileSet set;
    std::string problem;
    TTile bad = Pictured(12);
    bad.Shape = 29;
    EXPECT_TRUE(set.Store(bad, &problem));
    EXPECT_FALSE(problem.empty());
    // Shape 0 blocks the whole tile, so a shape number past the table turns into a wall.
    EXPECT_EQ(set.Get(12)->Shape, 0);

    for (int32_t number : {0, 666, 1023}) {
        EXPECT_TRUE(set.Store(Pictured(number), &problem));
        // On the first pass problem still holds the text about shape 29, so a Store without
        // complaint must clear it.
        EXPECT_TRUE(problem.empty());
        EXPECT_FALSE(set.Get(number)->Loaded) << number;
        EXPECT_TRUE(set.Get(number)->Picture.empty()) << number;
        EXPECT_EQ(set.Get(number)->Shape, 1);
    }
    EXPECT_TRUE(set.Store(Pictured(665)));
    EXPECT_TRUE(set.Get(665)->Loaded);
    // Store itself puts the tile's own number in entry 0; Pictured does not set it.
    EXPECT_EQ(set.Get(665)->AnimList[0], 665);

    // A second record of the same number replaces the first, picture included.
    TTile again;
    again.TileNumber = 665;
    again.Shape = 7;
    EXPECT_TRUE(set.Store(again));
    EXPECT_FALSE(set.Get(665)->Loaded);
    EXPECT_EQ(set.Get(665)->Shape, 7);

    set.Store(Pictured(3));
    set.Clear();
    EXPECT_FALSE(set.Get(3)->Loaded);
    EXPECT_EQ(set.Get(3)->Shape, 0);
}

TEST(TTileSet, AnimatedTileStepsThroughItsOwnPictureAndItsFramesEveryTwoDrawnFrames)
{
    TTileSet set;
    TTile animated = Pictured(20);
    animated.FrameCount = 3;
    animated.AnimList[1] = 21;
    animated.AnimList[2] = 22;
    animated.AnimList[3] = 23;
    ASSERT_TRUE(set.Store(animated));
    for (int32_t n : {21, 22, 23})
        ASSERT_TRUE(set.Store(Pictured(n)));

    // FrameCount leaves out the tile's own picture, so the cycle has 3 + 1 = 4 steps of two frames
    // each: frame 7 is step 3, tile 23, and frame 8 is step 4 mod 4 = 0, tile 20 again.
    const std::vector<int32_t> expected{20, 20, 21, 21, 22, 22, 23, 23, 20, 20};
    for (int32_t frame = 0; frame < static_cast<int32_t>(expected.size()); ++frame) {
        const TTile* shown = set.Shown(20, frame);
        ASSERT_NE(shown, nullptr) << frame;
        EXPECT_EQ(shown->TileNumber, expected[static_cast<size_t>(frame)]) << "frame " << frame;
    }
    // A still tile ignores the counter.
    EXPECT_EQ(set.Shown(21, 7)->TileNumber, 21);
}

TEST(TTileSet, ShownIsNothingForEmptyPicturelessOrBrokenCells)
{
    TTileSet set;
    ASSERT_TRUE(set.Store(Pictured(5)));
    TTile frames = Pictured(6);
    frames.FrameCount = 3;
    frames.AnimList[1] = 5000; // not a tile
    frames.AnimList[2] = 700;  // a tile without a picture
    frames.AnimList[3] = 5;
    ASSERT_TRUE(set.Store(frames));
    EXPECT_EQ(set.Shown(0, 0), nullptr);
    EXPECT_EQ(set.Shown(-1, 0), nullptr);
    EXPECT_EQ(set.Shown(666, 0), nullptr);
    EXPECT_EQ(set.Shown(65535, 0), nullptr);
    EXPECT_EQ(set.Shown(7, 0), nullptr); // never stored
    EXPECT_EQ(set.Shown(6, 0)->TileNumber, 6);
    // Frame 2 is step 1, the entry 5000. A broken entry gives null for its own step and does not
    // end the animation, as frame 6 shows.
    EXPECT_EQ(set.Shown(6, 2), nullptr);
    EXPECT_EQ(set.Shown(6, 4), nullptr);
    EXPECT_EQ(set.Shown(6, 6)->TileNumber, 5);
    // Animation keeps going through a counter that has wrapped to negative values.
    EXPECT_EQ(set.Shown(6, INT32_MAX)->TileNumber, 5);
    EXPECT_EQ(set.Shown(6, INT32_MIN)->TileNumber, 6);
    // Halving -1 and rounding down gives step -1, which is 3 mod 4, tile 5; rounding towards zero
    // would show tile 6.
    EXPECT_EQ(set.Shown(6, -1)->TileNumber, 5);
}

} // namespace

} // namespace tarvek
