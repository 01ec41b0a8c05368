/*
 * Tests the four-layer tile map: its size limits, cell access by column and row or by pixel, and
 * the loading of layer blocks. Each test needs a successful Create before it can store cells,
 * since a map whose size was refused answers -1. Layers are numbered from 1; GetCell and SetCell
 * work on layer 1, SetUpperCell on layer 3.
 */
#include "world/TMapp.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvek {

namespace {

TEST(TMapp, CellsOutsideTheMapAreSafe)
{
    TMapp map;
    ASSERT_TRUE(map.Create(4, 3));
    map.SetCell(3, 2, 77);
    EXPECT_EQ(map.GetCell(3, 2), 77);
    EXPECT_EQ(map.Layer(1)[3 + 2 * 4], 77);
    // Without a range check (-1, 3) would give index -1 + 3 * 4 = 11, the very cell holding 77,
    // and (4, 0) would give index 4, the start of row 1.
    struct Cell {
        int32_t col, row;
    } outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, 0}, {0, INT32_MAX}, {4, 2}, {-1, 3}};
    for (const Cell& c : outside) {
        EXPECT_EQ(map.GetCell(c.col, c.row), -1) << c.col << "," << c.row;
        map.SetCell(c.col, c.row, 5);
        map.SetUpperCell(c.col, c.row, 5);
        EXPECT_EQ(map.LayerCell(3, c.col, c.row), -1);
    }
    // Searches each layer for a stray 5, since the reads above would not show a write that landed
    // in another cell.
    for (int layer = 1; layer <= 4; ++layer)
        for (uint16_t v : map.Layer(layer))
            EXPECT_TRUE(v == 0 || (layer == 1 && v == 77));
    EXPECT_EQ(map.LayerCell(0, 0, 0), -1);
    EXPECT_EQ(map.LayerCell(5, 0, 0), -1);
    EXPECT_TRUE(map.Layer(0).empty());
}

TEST(TMapp, CellAtPixelUsesFloorDivision)
{
    TMapp map;
    ASSERT_TRUE(map.Create(2, 2));
    map.SetCell(0, 0, 8);
    map.SetCell(1, 1, 9);
    EXPECT_EQ(map.GetCellAtPixel(0, 0), 8);
    EXPECT_EQ(map.GetCellAtPixel(31, 31), 8);
    EXPECT_EQ(map.GetCellAtPixel(32, 63), 9);
    // Division rounding towards zero would turn -15 / 32 into 0 and find the 8 in cell (0, 0).
    for (auto [x, y] : {std::pair{-1, 0}, {-15, 5}, {0, -31}, {64, 0}, {0, 64}})
        EXPECT_EQ(map.GetCellAtPixel(x, y), -1) << x << "," << y;
}

TEST(TMapp, EveryLayerExistsAtTheGroundSize)
{
    TMapp map;
    ASSERT_TRUE(map.Create(5, 2));
    EXPECT_EQ(map.PixelWidth(), 160);
    EXPECT_EQ(map.PixelHeight(), 64);
    for (int layer = 1; layer <= 4; ++layer)
        EXPECT_EQ(map.Layer(layer).size(), 10u) << layer;
    map.SetUpperCell(4, 1, 900);
    EXPECT_EQ(map.LayerCell(3, 4, 1), 900);
    EXPECT_EQ(map.GetCell(4, 1), 0);
}

TEST(TMapp, SizesOutOfRangeAreRefused)
{
    TMapp map;
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {1025, 1}, {1, 1025}}) {
        EXPECT_FALSE(map.Create(w, h)) << w << "x" << h;
        // A refused Create leaves the map empty, yet the same object can still be created
        // afterwards.
        EXPECT_EQ(map.Width(), 0);
        EXPECT_EQ(map.GetCell(0, 0), -1);
    }
    EXPECT_TRUE(map.Create(1024, 1));
}

TEST(TMapp, LoadLayerClipsAndPadsBlocksOfAnotherSize)
{
    TMapp map;
    ASSERT_TRUE(map.Create(3, 3));
    const std::vector<uint16_t> exact{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_TRUE(map.LoadLayer(1, exact, 3, 3));
    EXPECT_EQ(map.GetCell(2, 1), 6);

    // A 2 x 2 block under a 3 x 3 map: the rest stays 0.
    const std::vector<uint16_t> small{11, 12, 13, 14};
    // False does not mean that nothing was loaded: the overlapping cells are filled all the same.
    EXPECT_FALSE(map.LoadLayer(3, small, 2, 2));
    EXPECT_EQ(map.LayerCell(3, 0, 0), 11);
    EXPECT_EQ(map.LayerCell(3, 1, 1), 14);
    EXPECT_EQ(map.LayerCell(3, 2, 0), 0);
    EXPECT_EQ(map.LayerCell(3, 0, 2), 0);

    // A 4 x 4 block: its own width is the row stride; the extra column and row are dropped.
    std::vector<uint16_t> big(16);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint16_t>(100 + i);
    EXPECT_FALSE(map.LoadLayer(4, big, 4, 4));
    EXPECT_EQ(map.LayerCell(4, 0, 1), 104);
    // Cell (2, 2) is index 2 + 2 * 4 = 10 in the block, hence 110.
    EXPECT_EQ(map.LayerCell(4, 2, 2), 110);

    // Data shorter than the block claims: what is missing is 0, nothing is read beyond it.
    EXPECT_FALSE(map.LoadLayer(1, std::vector<uint16_t>{1, 2, 3, 4}, 3, 3));
    EXPECT_EQ(map.GetCell(0, 1), 4);
    // This cell held 5 from the first load, so missing data must overwrite old contents with 0.
    EXPECT_EQ(map.GetCell(1, 1), 0);
    EXPECT_FALSE(map.LoadLayer(9, exact, 3, 3));
}

} // namespace

} // namespace tarvek
