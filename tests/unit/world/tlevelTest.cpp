#include "media/Image.h"
#include "world/View.h"
#include "world/tlevel.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

constexpr uint16_t kGarbage = 0x1234;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;

class DrawFixture : public ::testing::Test {
protected:
    DrawFixture() : map(32, 32, &tiles)
    {
        // Ground tiles 1..9 in solid colours 0x0101 x n.
        for (int32_t n = 1; n <= 9; ++n)
            solid(n, colourOf(n));
        map.Create(3, 3);
        for (int32_t r = 0; r < 3; ++r)
            for (int32_t c = 0; c < 3; ++c)
                map.SetCell(c, r, 1 + c + 3 * r);
        CreateImage(screen, 96, 96);
        FillImage(screen, kGarbage);
        savedFrame = gView.frameCounter;
        gView.frameCounter = 0;
    }
    ~DrawFixture() override { gView.frameCounter = savedFrame; }

    static uint16_t colourOf(int32_t n) { return static_cast<uint16_t>(0x0101 * n); }

    TTile& solid(int32_t number, uint16_t colour, int32_t w = 32, int32_t h = 32)
    {
        TTile t;
        t.TileNumber = number;
        t.Shape = 1;
        CreateImage(t.Picture, w, h);
        FillImage(t.Picture, colour);
        EXPECT_TRUE(tiles.Store(t));
        return *tiles.Get(number);
    }

    TTileSet tiles;
    tlevel map;
    Image screen;
    int32_t savedFrame = 0;
};

TEST_F(DrawFixture, GroundLayerFillsEachCellWithItsTile)
{
    map.drawmap(0, 0, screen);
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c) {
            const uint16_t want = colourOf(1 + c + 3 * r);
            EXPECT_EQ(screen.at(32 * c, 32 * r), want) << c << "," << r;
            EXPECT_EQ(screen.at(32 * c + 31, 32 * r + 31), want) << c << "," << r;
        }
}

TEST_F(DrawFixture, ScrolledMapStartsMidCellAndClearsWhatItDoesNotCover)
{
    map.drawmap(40, 8, screen); // cell (1, 0) starts at (-8, -8)
    EXPECT_EQ(map.Window().firstCol, 1);
    EXPECT_EQ(map.Window().x0, -8);
    EXPECT_EQ(map.Window().y0, -8);
    EXPECT_EQ(screen.at(0, 0), colourOf(2));
    EXPECT_EQ(screen.at(23, 23), colourOf(2));
    EXPECT_EQ(screen.at(24, 23), colourOf(3));
    EXPECT_EQ(screen.at(24, 24), colourOf(6));
    // The map ends at screen x 56 and y 88: beyond it the screen is black, not left over.
    EXPECT_EQ(screen.at(56, 10), 0);
    EXPECT_EQ(screen.at(95, 95), 0);
    EXPECT_EQ(screen.at(10, 88), 0);
    EXPECT_EQ(screen.at(55, 87), colourOf(9));
}

TEST_F(DrawFixture, NegativeOffsetPlacesASmallMapInsideTheScreen)
{
    map.drawmap(-16, -20, screen);
    EXPECT_EQ(map.Window().firstCol, 0);
    EXPECT_EQ(map.Window().x0, 16);
    EXPECT_EQ(map.Window().y0, 20);
    EXPECT_EQ(screen.at(15, 50), 0);
    EXPECT_EQ(screen.at(16, 20), colourOf(1));
    EXPECT_EQ(screen.at(50, 19), 0);
    EXPECT_EQ(screen.at(48, 52), colourOf(5));
}

TEST_F(DrawFixture, EmptyAndPicturelessCellsDrawBlack)
{
    map.SetCell(0, 0, 0);
    map.SetCell(1, 0, 700);
    map.SetCell(2, 0, 50); // no record stored: no picture
    solid(51, kRed, 8, 8);
    map.SetCell(0, 1, 51);
    map.drawmap(0, 0, screen);
    EXPECT_EQ(screen.at(5, 5), 0);
    EXPECT_EQ(screen.at(40, 5), 0);
    EXPECT_EQ(screen.at(70, 5), 0);
    EXPECT_EQ(screen.at(3, 35), kRed);
    EXPECT_EQ(screen.at(20, 50), 0); // beside the small picture
    EXPECT_EQ(screen.at(5, 70), colourOf(7));
}

TEST_F(DrawFixture, AnimatedGroundTileFollowsTheFrameCounter)
{
    TTile& animated = *tiles.Get(5);
    animated.FrameCount = 1;
    animated.AnimList[1] = 9;
    for (auto [frame, want] : {std::pair{0, colourOf(5)}, {1, colourOf(5)}, {2, colourOf(9)}, {3, colourOf(9)},
                               {4, colourOf(5)}}) {
        gView.frameCounter = frame;
        map.drawmap(0, 0, screen);
        EXPECT_EQ(screen.at(48, 48), want) << "frame " << frame;
    }
}

TEST_F(DrawFixture, UpperLayerModesComeFromEachCellsOwnTile)
{
    // Tile 20: left half transparent, right half red. Tile 21 the same picture, translucent.
    // Tile 22 with both flags, tile 23 with none.
    for (int32_t n : {20, 21, 22, 23}) {
        TTile& t = solid(n, kRed);
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 16; ++x)
                t.Picture.at(x, y) = 0;
    }
    tiles.Get(20)->OverFlag = 1;
    tiles.Get(21)->OverFlag2 = 1;
    tiles.Get(22)->OverFlag = 1;
    tiles.Get(22)->OverFlag2 = 1;
    solid(30, kBlue);
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            map.SetCell(c, r, 30);
    map.SetUpperCell(0, 0, 20);
    map.SetUpperCell(1, 0, 21);
    map.SetUpperCell(2, 0, 22);
    map.SetUpperCell(0, 1, 23);

    map.drawmap(0, 0, screen);
    map.overmap(0, 0, screen);
    const uint16_t half = 0x780F; // red and blue each at half strength
    EXPECT_EQ(screen.at(5, 5), kBlue);        // keyed: the ground shows through the key colour
    EXPECT_EQ(screen.at(20, 5), kRed);
    EXPECT_EQ(screen.at(32 + 5, 5), kBlue);   // translucent: the key colour stays transparent
    EXPECT_EQ(screen.at(32 + 20, 5), half);
    EXPECT_EQ(screen.at(64 + 20, 5), half);   // both flags: translucent wins
    EXPECT_EQ(screen.at(5, 32 + 5), 0);       // opaque: the key colour is copied as it is
    EXPECT_EQ(screen.at(20, 32 + 5), kRed);
    EXPECT_EQ(screen.at(48, 48), kBlue);      // upper cell 0 draws nothing
}

TEST_F(DrawFixture, LargeTilesKeepShowingFromTheBackMargin)
{
    solid(40, kRed, 64, 64);
    map.SetCell(0, 0, 40);
    map.SetCell(1, 0, 0);
    map.drawmap(40, 0, screen); // cell 0 lies left of the view, its right part is on screen
    EXPECT_EQ(map.Window().backCols, 1);
    EXPECT_EQ(screen.at(10, 10), kRed);
    EXPECT_EQ(screen.at(23, 10), kRed);
    EXPECT_EQ(screen.at(24, 10), colourOf(3));

    // The same from the upper layer, with the rest of the upper layer empty.
    map.SetCell(0, 0, 1);
    map.SetCell(1, 0, 2);
    map.SetUpperCell(0, 0, 40);
    map.drawmap(40, 0, screen);
    map.overmap(40, 0, screen);
    EXPECT_EQ(screen.at(10, 40), kRed);
    EXPECT_EQ(screen.at(30, 10), colourOf(3));
}

TEST(tlevelWindow, FullScreenWindows)
{
    tlevel map;
    ASSERT_TRUE(map.Create(40, 30));
    auto w = map.ComputeWindow(40, 0, 640, 480);
    EXPECT_EQ(w.firstCol, 1);
    EXPECT_EQ(w.x0, -8);
    EXPECT_EQ(w.lastCol, 1 + 20 + 1);
    EXPECT_EQ(w.backCols, 1);
    EXPECT_EQ(w.backRows, 0);

    w = map.ComputeWindow(200, 100, 640, 480);
    EXPECT_EQ(w.firstCol, 6);
    EXPECT_EQ(w.backCols, 4);
    EXPECT_EQ(w.firstRow, 3);
    EXPECT_EQ(w.y0, -4);
    EXPECT_EQ(w.backRows, 2);

    // Near the right and lower edges the window stops at the last cell.
    w = map.ComputeWindow(40 * 32 - 640, 30 * 32 - 480, 640, 480);
    EXPECT_EQ(w.lastCol, 39);
    EXPECT_EQ(w.lastRow, 29);

    tlevel narrow;
    ASSERT_TRUE(narrow.Create(10, 6));
    w = narrow.ComputeWindow(-64, -64, 640, 480);
    EXPECT_EQ(w.firstCol, 0);
    EXPECT_EQ(w.x0, 64);
    EXPECT_EQ(w.lastCol, 9);
    EXPECT_EQ(w.y0, 64);
    EXPECT_EQ(w.lastRow, 5);

    // A view entirely beside the map visits nothing but the back margin.
    w = narrow.ComputeWindow(-700, 0, 640, 480);
    EXPECT_LT(w.lastCol, w.firstCol);
    w = narrow.ComputeWindow(5000, 0, 640, 480);
    EXPECT_LT(w.lastCol, w.firstCol - w.backCols);
}

TEST(tlevelWindow, DrawingFarOutsideTheMapIsSafe)
{
    tlevel map;
    ASSERT_TRUE(map.Create(2, 2));
    Image screen;
    CreateImage(screen, 64, 48);
    FillImage(screen, kGarbage);
    for (auto [x, y] : {std::pair{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {-63, 0}, {0, -47}}) {
        map.drawmap(x, y, screen);
        map.overmap(x, y, screen);
    }
    EXPECT_EQ(screen.at(0, 0), 0);
    Image none;
    map.drawmap(0, 0, none);
    map.overmap(0, 0, none);
}

} // namespace

} // namespace tarvek
