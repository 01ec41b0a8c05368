/*
 * Builds tile and map files in memory with the writers, reads them back with BuildTileSet and
 * BuildLevelMap, and compares the result with the data that went in. Cells and pixels get values
 * that tell their place, so a shifted row or a swapped layer shows up as a wrong number. Both
 * loaders return false and set an error text for a bad file, and a tile table must then still hold
 * its old tiles. Tile pictures depend on the display's pixel format, which is shared by the whole
 * program, so the tests that look at pixels set it themselves.
 */
#include "MapWriter.h"
#include "TilesWriter.h"
#include "levels/LevelFiles.h"
#include "media/PixelFormat.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// Uses EXPECT because an ASSERT cannot stand in a function that returns a value. If writing fails,
// the message appears here and the caller goes on with whatever bytes there are.
std::vector<uint8_t> TilesBytes(const TileSetData& set)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteTilesFile(set, bytes, error)) << error;
    return bytes;
}

// A tile whose pixels count up from a start chosen by its number: tile 3 begins at 0x1801, then
// 0x1802 and so on. The 1 added keeps every pixel from being 0, so a pixel that was not copied is
// easy to tell.
TileRecordData Record(int32_t number, int32_t w, int32_t h)
{
    TileRecordData r;
    r.TileNumber = number;
    r.Shape = 3;
    r.pictureWidth = w;
    r.pictureHeight = h;
    for (int32_t i = 0; i < w * h; ++i)
        r.pixels.push_back(static_cast<uint16_t>(0x0800 * (number % 8) + i + 1));
    return r;
}

TEST(LevelFiles, TileRecordsFillTheTableWithTheirPicturesAndLists)
{
    // The file's pixels are in this format, so they have to come out unchanged and can be compared
    // directly.
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    TileSetData set;
    TileRecordData odd = Record(3, 5, 3); // a row pitch wider than the picture
    odd.Frames = {4, 9};
    odd.CutList = {7, 8, 9};
    odd.ReplaceList = {11};
    odd.Cuttable = 1;
    odd.LedgeDirection = 2;
    set.records.push_back(odd);
    set.records.push_back(Record(0, 4, 4));   // attributes only
    set.records.push_back(Record(700, 4, 4)); // attributes only
    set.records.push_back(Record(665, 2, 2));
    // This record differs from the later one of the same number in size and in Shape. The table
    // must end up with 3 for both, so the later record replaces the earlier one whole.
    TileRecordData first = Record(9, 2, 2);
    first.Shape = 1;
    set.records.push_back(first);
    set.records.push_back(Record(9, 3, 3)); // the later record of a number wins
    TTileSet table;
    std::string error;
    ASSERT_TRUE(BuildTileSet(TilesBytes(set), table, error)) << error;

    const TTile& t = *table.Get(3);
    ASSERT_TRUE(t.Loaded);
    ASSERT_EQ(t.Picture.width, 5);
    ASSERT_EQ(t.Picture.height, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(t.Picture.at(x, y), odd.pixels[static_cast<size_t>(x + 5 * y)]) << x << ", " << y;
    // FrameCount counts the frames of the file, but AnimList starts with the tile's own number:
    // frames 4 and 9 of tile 3 give 3, 4, 9, one entry more than the count.
    EXPECT_EQ(t.FrameCount, 2);
    EXPECT_EQ(t.AnimList[0], 3);
    EXPECT_EQ(t.AnimList[1], 4);
    EXPECT_EQ(t.AnimList[2], 9);
    EXPECT_EQ(t.CutCount, 3);
    EXPECT_EQ(t.CutList[2], 9);
    EXPECT_EQ(t.ReplaceCount, 1);
    EXPECT_EQ(t.ReplaceList[0], 11);
    EXPECT_EQ(t.Cuttable, 1);
    EXPECT_EQ(t.LedgeDirection, 2);
    // These two keep their number and Shape but get no picture, while 665 further down does get
    // one.
    for (int32_t n : {0, 700}) {
        EXPECT_FALSE(table.Get(n)->Loaded) << n;
        EXPECT_EQ(table.Get(n)->Shape, 3) << n;
        EXPECT_EQ(table.Get(n)->TileNumber, n);
    }
    EXPECT_TRUE(table.Get(665)->Loaded);
    EXPECT_EQ(table.Get(9)->Picture.width, 3);
    EXPECT_EQ(table.Get(9)->Shape, 3);
}

TEST(LevelFiles, TilePicturesComeInTheDisplaysFormat)
{
    TileSetData set;
    TileRecordData r = Record(1, 1, 1);
    r.pixels[0] = PackRGB565(255, 0, 255);
    set.records.push_back(r);
    SetDisplayPixelFormat(PixelFormat::Rgb555);
    TTileSet table;
    std::string error;
    // The result is kept and checked only after the format is set back. An ASSERT leaves the test
    // at once and would leave the other format to the tests that follow.
    const bool built = BuildTileSet(TilesBytes(set), table, error);
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    ASSERT_TRUE(built) << error;
    EXPECT_EQ(table.Get(1)->Picture.at(0, 0), PackRGB555(255, 0, 255));
}

TEST(LevelFiles, ABadTileFileLeavesTheTableAsItWas)
{
    TTileSet table;
    TTile kept;
    // The file below also has a tile 4, but with Shape 3. A loader that stored tiles while still
    // reading would put that over the 7 before it met the cut-off end.
    kept.TileNumber = 4;
    kept.Shape = 7;
    table.Store(kept);
    TileSetData set;
    set.records.push_back(Record(4, 2, 2));
    std::vector<uint8_t> bytes = TilesBytes(set);
    bytes.pop_back();
    std::string error;
    EXPECT_FALSE(BuildTileSet(bytes, table, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(table.Get(4)->Shape, 7);
    // A well-formed file of no tiles at all would leave every map empty: refused too.
    error.clear();
    EXPECT_FALSE(BuildTileSet(TilesBytes(TileSetData{}), table, error));
    EXPECT_EQ(error, "no tiles");
    EXPECT_EQ(table.Get(4)->Shape, 7);
}

// A map of 4 by 3 cells with 12 values per layer: the first layer holds 100 to 111, the third 300
// to 311, the fourth 400 to 411. The second is all 0.
MapData Map(bool formatA, int blocks)
{
    MapData m;
    m.formatA = formatA;
    m.width = 4;
    m.height = 3;
    m.blockCount = blocks;
    for (size_t layer = 0; layer < 4; ++layer) {
        m.layers[layer].resize(12);
        for (size_t i = 0; i < 12; ++i)
            m.layers[layer][i] = layer == 1 ? 0 : static_cast<uint16_t>(100 * (layer + 1) + i);
    }
    return m;
}

TEST(LevelFiles, MapBlocksBecomeTheLayersOfTheLevelMap)
{
    // What a block means depends on the format: the second one of B is the upper layer, while the
    // second one of A holds objects and leaves the upper layer empty. With four blocks A has the
    // upper and the extra layer as well.
    const struct {
        const char* what;
        bool formatA;
        int blocks;
        bool upper, extra;
    } cases[] = {
        {"B, ground only", false, 1, false, false},
        {"B with its upper block", false, 2, true, false},
        {"A, ground only", true, 1, false, false},
        {"A with objects", true, 2, false, false},
        {"A with every block", true, 4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapData data = Map(c.formatA, c.blocks);
        // Two cells are not 0, and each becomes one static tile, in order of their index: index 5
        // is column 1, row 1 with tile 12, and index 11 is column 3, row 2.
        if (c.formatA && c.blocks >= 2)
            data.objectLayer = MapGrid{4, 3, {0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 5}};
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(WriteMapFile(data, bytes, error)) << error;
        tlevel map;
        std::vector<MapStaticTile> statics;
        ASSERT_TRUE(BuildLevelMap(bytes, map, statics, error)) << error;
        EXPECT_EQ(map.FormatFlag, c.formatA);
        ASSERT_EQ(map.Width(), 4);
        ASSERT_EQ(map.Height(), 3);
        EXPECT_EQ(map.PixelWidth(), 128);
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t col = 0; col < 4; ++col) {
                const int32_t i = col + 4 * row;
                EXPECT_EQ(map.GetCell(col, row), 100 + i);
                // LayerCell counts layers from 1, so layer 3 is layers[2] with its values from
                // 300. A layer that the file does not carry reads as 0.
                EXPECT_EQ(map.LayerCell(2, col, row), 0);
                EXPECT_EQ(map.LayerCell(3, col, row), c.upper ? 300 + i : 0);
                EXPECT_EQ(map.LayerCell(4, col, row), c.extra ? 400 + i : 0);
            }
        const size_t images = c.formatA && c.blocks >= 2 ? 2u : 0u;
        ASSERT_EQ(statics.size(), images);
        if (images) {
            EXPECT_EQ(statics[0].col, 1);
            EXPECT_EQ(statics[0].row, 1);
            EXPECT_EQ(statics[0].tile, 12);
            EXPECT_EQ(statics[1].col, 3);
            EXPECT_EQ(statics[1].row, 2);
        }
    }
}

TEST(LevelFiles, AMapFileThatIsNotAMapIsRefused)
{
    // The list starts with a file of no bytes, which must be refused like the others. The second
    // opens with 'Mapq' where the two after it have 'Mapp'.
    const std::vector<std::vector<uint8_t>> files = {
        {},
        {'M', 'a', 'p', 'q', 1, 0, 1, 0, 0, 0},
        {'M', 'a', 'p', 'p', 0, 0, 5, 0},
        {'M', 'a', 'p', 'p', 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& bytes : files) {
        tlevel map;
        std::vector<MapStaticTile> statics;
        std::string error;
        // The sizes of the four files all differ, so the printed size is enough to tell which one
        // was accepted.
        EXPECT_FALSE(BuildLevelMap(bytes, map, statics, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

} // namespace tarvek
