/*
 * Hand-built file bytes go through ReadMapFile, and the accepted ones mostly go back through
 * WriteMapFile, which must return the same bytes. Format B starts with "Mapp" and has its size and
 * ground cells right after it, with an optional tagged upper block. Format A starts with kMagicA
 * and holds one to four tagged blocks, each with its own size. In memory layers[n] is the layer
 * that messages call n + 1, and the object block of format A is kept apart in objectLayer.
 * Refusals must give a reason and leave the caller's map alone.
 */
#include "MapWriter.h"
#include "levels/MapFile.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tarvek {

namespace {

// Raw file bytes built by hand, independent of the writer.
struct Bytes {
    std::vector<uint8_t> b;
    // Each call appends and returns the object itself, so a chain of calls lists the file in byte
    // order. No terminating zero is written after the text.
    Bytes& text(std::string_view s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Low byte first: 0x0102 is stored as 02 01.
    Bytes& u16(uint16_t v)
    {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    // Values count up from first, so a cell's value gives away its index: cells(6, 10) writes 10
    // to 15.
    Bytes& cells(int n, uint16_t first)
    {
        for (int i = 0; i < n; ++i)
            u16(static_cast<uint16_t>(first + i));
        return *this;
    }
    // One whole tagged block: tag, width, height, then w * h cells. Cut or odd blocks are spelled
    // out by the tests with text and u16 instead.
    Bytes& block(std::string_view tag, uint16_t w, uint16_t h, uint16_t first)
    {
        return text(tag).u16(w).u16(h).cells(w * h, first);
    }
};

// The fourth byte is the number 1, not a digit; with a 2 there the file is refused.
const std::string kMagicA("map\x01", 4);

// A refusal is reported but does not stop the test; the map then returned is still the default
// one.
MapData read(const std::vector<uint8_t>& bytes)
{
    MapData map;
    std::string error;
    EXPECT_TRUE(ReadMapFile(bytes, map, error)) << error;
    return map;
}

std::vector<uint8_t> write(const MapData& map)
{
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(WriteMapFile(map, out, error)) << error;
    return out;
}

TEST(MapFile, FormatBWithAndWithoutUpperLayer)
{
    auto plain = Bytes().text("Mapp").u16(3).u16(2).cells(6, 10).b;
    MapData map = read(plain);
    EXPECT_FALSE(map.formatA);
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    EXPECT_EQ(map.cell(0, 2, 1), 15); // col + row x width
    EXPECT_EQ(map.blockCount, 1);
    // Layers without a block are still full size and filled with zeros, so code can index them
    // without asking how many blocks there were.
    for (int layer = 1; layer < 4; ++layer)
        EXPECT_EQ(map.layers[static_cast<size_t>(layer)], std::vector<uint16_t>(6, 0)) << layer;
    EXPECT_EQ(write(map), plain);

    auto upper = Bytes().text("Mapp").u16(3).u16(2).cells(6, 10).block("LAY3", 3, 2, 100).b;
    map = read(upper);
    EXPECT_EQ(map.blockCount, 2);
    // 100 + column 1 + row 1 * 3 = 104. The second block of format B lands in layers[2], and
    // layers[1] stays zero.
    EXPECT_EQ(map.cell(2, 1, 1), 104);
    EXPECT_EQ(map.layers[1], std::vector<uint16_t>(6, 0));
    EXPECT_EQ(map.layers[3], std::vector<uint16_t>(6, 0));
    EXPECT_TRUE(map.warnings.empty());
    EXPECT_EQ(write(map), upper);
}

TEST(MapFile, FormatAEveryBlockCount)
{
    // The file grows by one block per step, so each block count is read from the same leading
    // bytes.
    Bytes file;
    file.text(kMagicA).block("GRND", 2, 2, 1);
    MapData map = read(file.b);
    EXPECT_TRUE(map.formatA);
    EXPECT_EQ(map.blockCount, 1);
    EXPECT_TRUE(map.objectLayer.empty());
    EXPECT_EQ(map.layers[2], std::vector<uint16_t>(4, 0)); // a single block still has an upper layer
    EXPECT_EQ(write(map), file.b);

    file.block("OBJS", 3, 1, 0);
    map = read(file.b);
    EXPECT_EQ(map.blockCount, 2);
    EXPECT_EQ(map.objectLayer.width, 3); // the object layer keeps its own size
    EXPECT_EQ(map.objectLayer.cells, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(write(map), file.b);

    file.block("UPPR", 2, 2, 50);
    map = read(file.b);
    EXPECT_EQ(map.layers[2], (std::vector<uint16_t>{50, 51, 52, 53}));
    EXPECT_EQ(write(map), file.b);

    // With all four blocks present layers[1] is still zero, since the second block went to
    // objectLayer. The tag is kept with the map, and the rewritten file must carry it again.
    file.block("XTRA", 2, 2, 70);
    map = read(file.b);
    EXPECT_EQ(map.blockCount, 4);
    EXPECT_EQ(map.layers[3], (std::vector<uint16_t>{70, 71, 72, 73}));
    EXPECT_EQ(map.layers[1], std::vector<uint16_t>(4, 0));
    EXPECT_EQ(map.tags[3], "XTRA");
    EXPECT_TRUE(map.warnings.empty());
    EXPECT_EQ(write(map), file.b);
}

TEST(MapFile, UpperBlockOfAnotherSizeIsClippedAndPaddedByCell)
{
    // Layer 1 is 4 x 4; layer 3 is 2 x 2 and layer 4 is 5 x 1. Each cell stays at its own
    // column and row instead of being read with layer 1's width.
    auto bytes = Bytes()
                     .text(kMagicA)
                     .block("GRND", 4, 4, 1)
                     .block("OBJS", 4, 4, 0)
                     .block("UPPR", 2, 2, 10)
                     .block("XTRA", 5, 1, 20)
                     .b;
    MapData map = read(bytes);
    // Row 1 of the 2 x 2 block starts at index 4 of the 4-wide layer, so 12 and 13 belong at 4 and
    // 5. Copying the cells in a straight run would put them at 2 and 3.
    std::vector<uint16_t> upper(16, 0);
    upper[0] = 10, upper[1] = 11, upper[4] = 12, upper[5] = 13;
    EXPECT_EQ(map.layers[2], upper);
    // The block is 5 wide and the ground 4, so its fifth cell, 24, is dropped and the three rows
    // below are padded with zeros.
    std::vector<uint16_t> extra(16, 0);
    extra[0] = 20, extra[1] = 21, extra[2] = 22, extra[3] = 23;
    EXPECT_EQ(map.layers[3], extra);
    // Two blocks differ in size from the ground, and each size mismatch is reported without
    // refusing the file.
    EXPECT_EQ(map.warnings.size(), 2u);
}

TEST(MapFile, StaticTilesSkipEmptyAndOutOfTableValues)
{
    Bytes file;
    file.text(kMagicA).block("GRND", 2, 2, 1).text("OBJS").u16(3).u16(2);
    // Laid out 3 wide this is 0, 7, 5000 over 0, 1023, 1024. Zero means no tile, and 1023 is the
    // highest number taken, so only (1, 0) and (1, 1) remain.
    for (uint16_t v : {0, 7, 5000, 0, 1023, 1024})
        file.u16(v);
    auto bytes = file.b;
    MapData map = read(bytes);
    auto tiles = MapStaticTiles(map);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].col, 1);
    EXPECT_EQ(tiles[0].row, 0);
    EXPECT_EQ(tiles[0].tile, 7);
    EXPECT_EQ(tiles[1].col, 1);
    EXPECT_EQ(tiles[1].row, 1);
    EXPECT_EQ(tiles[1].tile, 1023);
}

TEST(MapFile, TrailingBytesAreIgnoredWithAWarning)
{
    auto bytes = Bytes().text("Mapp").u16(1).u16(1).u16(5).block("LAY3", 1, 1, 6).text("xyz").b;
    MapData map = read(bytes);
    EXPECT_EQ(map.cell(2, 0, 0), 6);
    ASSERT_EQ(map.warnings.size(), 1u);
}

struct BadMap {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason; // a piece of the expected message
};

TEST(MapFile, MalformedFilesAreRefusedWholly)
{
    // The expected reason also fixes the order of the checks. A 2 x 2 map needs 4 * 2 = 8 bytes
    // and the three cells given make 6. The 65535 x 65535 and 1025 x 1 files lack their cells too,
    // but must be refused for their size, so the range is tested before any cell bytes are
    // counted.
    const BadMap cases[] = {
        {"empty", {}, "too short"},
        {"bad magic", Bytes().text("MAPP").u16(1).u16(1).u16(0).b, "not a map file"},
        {"map 2", Bytes().text("map\x02").text("GRND").u16(1).u16(1).u16(0).b, "not a map file"},
        {"header cut", Bytes().text("Mapp").u16(3).b, "truncated size"},
        {"cells cut", Bytes().text("Mapp").u16(2).u16(2).cells(3, 1).b, "need 8 bytes, 6 left"},
        {"zero width", Bytes().text("Mapp").u16(0).u16(5).b, "outside 1 to 1024"},
        {"zero height", Bytes().text(kMagicA).text("GRND").u16(5).u16(0).b, "outside 1 to 1024"},
        {"huge in 20 bytes", Bytes().text("Mapp").u16(65535).u16(65535).cells(6, 0).b, "outside 1 to 1024"},
        {"1025 wide", Bytes().text("Mapp").u16(1025).u16(1).b, "outside 1 to 1024"},
        {"format A tag cut", Bytes().text(kMagicA).text("GR").b, "truncated block header"},
        {"second block tag cut", Bytes().text(kMagicA).block("GRND", 1, 1, 0).text("OB").b, "object layer"},
        {"second block cells cut", Bytes().text(kMagicA).block("GRND", 1, 1, 0).text("OBJS").u16(2).u16(1).u16(0).b,
         "object layer"},
        {"format B upper cut", Bytes().text("Mapp").u16(1).u16(1).u16(0).text("LAY3").u16(1).b, "layer 3"},
        {"format A layer 4 too big",
         Bytes().text(kMagicA).block("GRND", 1, 1, 0).block("OBJS", 1, 1, 0).block("UPPR", 1, 1, 0).text("XTRA").u16(2000).u16(1).b,
         "layer 4"},
    };
    for (const auto& c : cases) {
        MapData map;
        map.width = 77; // must survive a refusal untouched
        std::string error;
        EXPECT_FALSE(ReadMapFile(c.bytes, map, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(map.width, 77) << c.what;
    }
}

TEST(MapFile, WriterRefusesWhatCouldNotBeReadBack)
{
    MapData good;
    good.width = 2;
    good.height = 2;
    good.layers[0] = {1, 2, 3, 4};
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(WriteMapFile(good, out, error)) << error;

    // Each bad map is a copy of the good one, which was just written without error. They have
    // three cells for a 2 x 2 ground, a width past 1024, a third block without formatA, and an
    // object layer of 3 x 3 with only two cells.
    MapData wrongCells = good;
    wrongCells.layers[0].pop_back();
    MapData tooWide = good;
    tooWide.width = 2000;
    MapData formatBFour = good;
    formatBFour.blockCount = 3;
    MapData badObjects = good;
    badObjects.formatA = true;
    badObjects.blockCount = 2;
    badObjects.objectLayer = {3, 3, {1, 2}};
    for (const MapData* bad : {&wrongCells, &tooWide, &formatBFour, &badObjects}) {
        // Cleared for each map, or a message left by the one before would satisfy the check.
        error.clear();
        EXPECT_FALSE(WriteMapFile(*bad, out, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

} // namespace tarvek
