/*
 * Checks reading and writing of tile set files against bytes put together by hand, so that a
 * mistake shared by reader and writer cannot hide. RawTile makes the bytes of a record,
 * ReadTilesFile turns them into records, warnings or an error, and the first test writes the
 * result back and compares it byte for byte. Odd values are kept with a warning, while broken
 * files are refused and leave the caller's records as they were.
 */
#include "TilesWriter.h"
#include "levels/TilesFile.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// One record written field by field, independent of the writer. Each field can be overridden
// to build broken records.
struct RawTile {
    int32_t number = 1;
    uint8_t shape = 1;
    uint8_t ground = 0;
    std::vector<uint16_t> frames{};
    int frameCount = -1; // -1: the list's size
    // Nine bytes with no count in front. OverFlag, OverFlag2 and Liftable come first,
    // LedgeDirection and Spare last.
    std::vector<uint8_t> flags = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint16_t> cuts{};
    int cutCount = -1;
    std::vector<uint16_t> replaces{};
    int replaceCount = -1;
    int32_t w = 0;
    int32_t h = 0;
    std::vector<uint16_t> pixels{}; // as many as given, whatever w and h say

    void i32(std::vector<uint8_t>& b, int32_t v) const
    {
        // The value is made unsigned before the shift, so -1 comes out as four 0xFF bytes. The
        // lowest byte goes first.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    void list(std::vector<uint8_t>& b, int count, const std::vector<uint16_t>& values) const
    {
        // A forced count changes just this byte and not the values after it, so a frameCount of
        // 255 promises 255 entries that are not there.
        b.push_back(static_cast<uint8_t>(count < 0 ? values.size() : static_cast<size_t>(count)));
        for (uint16_t v : values)
            b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8));
    }
    // The order of the fields is the file layout. With empty lists and no pixels a record takes 4
    // + 1 + 1 + 1 + 9 + 1 + 1 + 4 + 4 = 26 bytes.
    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> b;
        i32(b, number);
        b.push_back(shape);
        b.push_back(ground);
        list(b, frameCount, frames);
        b.insert(b.end(), flags.begin(), flags.end());
        list(b, cutCount, cuts);
        list(b, replaceCount, replaces);
        i32(b, w);
        i32(b, h);
        for (uint16_t p : pixels)
            b.push_back(static_cast<uint8_t>(p)), b.push_back(static_cast<uint8_t>(p >> 8));
        return b;
    }
};

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(TilesFile, ReadsAnimatedLargeAndAttributeOnlyTiles)
{
    RawTile floor{.number = 0, .shape = 1};
    RawTile animated{.number = 5, .shape = 1, .ground = 2, .frames = {6, 7, 8}, .w = 2, .h = 1, .pixels = {0xF800, 0}};
    RawTile large{.number = 9, .shape = 0, .flags = {1, 1, 1, 0, 0, 0, 0, 0, 0}, .w = 3, .h = 2,
                  .pixels = {1, 2, 3, 4, 5, 6}};
    RawTile attrsOnly{.number = 700, .shape = 19, .flags = {0, 0, 1, 1, 1, 1, 1, 3, 9}, .cuts = {1, 453, 454},
                      .replaces = {2, 3}, .w = 1, .h = 1, .pixels = {0x1234}};
    auto bytes = join({floor.bytes(), animated.bytes(), large.bytes(), attrsOnly.bytes()});

    TileSetData set;
    std::string error;
    ASSERT_TRUE(ReadTilesFile(bytes, set, error)) << error;
    ASSERT_EQ(set.records.size(), 4u);
    EXPECT_TRUE(set.warnings.empty());

    const auto& a = set.records[1];
    EXPECT_EQ(a.TileNumber, 5);
    EXPECT_EQ(a.GroundKind, 2);
    EXPECT_EQ(a.Frames, (std::vector<uint16_t>{6, 7, 8}));
    EXPECT_EQ(a.pixels, (std::vector<uint16_t>{0xF800, 0}));
    // Tile 5 has a picture that the game uses; tile 700 below has one as well but must answer
    // false.
    EXPECT_TRUE(a.picturedByGame());

    const auto& l = set.records[2];
    EXPECT_EQ(l.OverFlag, 1);
    EXPECT_EQ(l.OverFlag2, 1);
    EXPECT_EQ(l.Liftable, 1);
    EXPECT_EQ(l.pictureWidth, 3);
    EXPECT_EQ(l.pictureHeight, 2);

    const auto& o = set.records[3];
    EXPECT_EQ(o.Shape, 19);
    EXPECT_EQ(o.Liftable, 1);
    EXPECT_EQ(o.Cuttable, 1);
    EXPECT_EQ(o.Burnable, 1);
    EXPECT_EQ(o.FlyOver, 1);
    EXPECT_EQ(o.Door, 1);
    EXPECT_EQ(o.LedgeDirection, 3);
    EXPECT_EQ(o.Spare, 9);
    EXPECT_EQ(o.CutList, (std::vector<uint16_t>{1, 453, 454}));
    EXPECT_EQ(o.ReplaceList, (std::vector<uint16_t>{2, 3}));
    // Tile 700 carries a picture block the game skips; it is kept, not shown.
    EXPECT_TRUE(o.hasPicture());
    EXPECT_FALSE(o.picturedByGame());
    EXPECT_FALSE(set.records[0].hasPicture());

    std::vector<uint8_t> again;
    // The records must hold everything the file held, down to Spare and the picture of tile 700,
    // or the bytes would differ.
    ASSERT_TRUE(WriteTilesFile(set, again, error)) << error;
    EXPECT_EQ(again, bytes);
}

TEST(TilesFile, EmptyFileIsAnEmptySet)
{
    TileSetData set;
    // The stale records show that a successful read replaces the set and does not add to it.
    set.records.resize(3);
    std::string error;
    ASSERT_TRUE(ReadTilesFile({}, set, error));
    EXPECT_TRUE(set.records.empty());
}

TEST(TilesFile, OdditiesAreKeptAndReported)
{
    RawTile first{.number = 3, .shape = 1};
    RawTile again{.number = 3, .shape = 29};
    RawTile wildFrame{.number = 4, .shape = 255, .frames = {5000}};
    RawTile flat{.number = 6, .w = 7, .h = 0};
    // Four records give five warnings because wildFrame earns two, one for its shape and one for
    // its frame.
    auto bytes = join({first.bytes(), again.bytes(), wildFrame.bytes(), flat.bytes()});
    TileSetData set;
    std::string error;
    ASSERT_TRUE(ReadTilesFile(bytes, set, error)) << error;
    ASSERT_EQ(set.records.size(), 4u);
    // tile 3 twice, shape 29, shape 255, frame 5000, a 7 x 0 picture
    EXPECT_EQ(set.warnings.size(), 5u);
    EXPECT_EQ(set.records[3].pictureWidth, 7); // kept as stored, so the file round trips
    ASSERT_NE(FindTile(set, 3), nullptr);
    EXPECT_EQ(FindTile(set, 3)->Shape, 29); // the later record wins
    EXPECT_EQ(FindTile(set, 8), nullptr);
}

// reason is a piece of the expected error text, not the whole message.
struct BadTiles {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
};

TEST(TilesFile, MalformedFilesAreRefusedWholly)
{
    RawTile good{.number = 1, .w = 1, .h = 1, .pixels = {7}};
    auto goodBytes = good.bytes();
    // n must not be larger than the size of b, or the end iterator would lie outside the vector.
    auto head = [](const std::vector<uint8_t>& b, size_t n) {
        return std::vector<uint8_t>(b.begin(), b.begin() + static_cast<ptrdiff_t>(n));
    };
    auto cut = [&](size_t n) { return head(goodBytes, n); };
    // goodBytes is 28 bytes long: number at 0 to 3, shape at 4, ground at 5, frame count at 6,
    // flags at 7 to 15, the other two counts at 16 and 17, picture size at 18 to 25, one pixel at
    // 26 and 27. So cut(15) loses just Spare, and size - 6 = 22 keeps the width but not the
    // height. A 256 x 256 picture is within range and fails on length instead, as it needs 256 *
    // 256 * 2 = 131072 bytes.
    const BadTiles cases[] = {
        {"number -1", RawTile{.number = -1}.bytes(), "TileNumber: -1 outside"},
        {"number 1024", RawTile{.number = 1024}.bytes(), "TileNumber: 1024 outside"},
        {"FrameCount 21", RawTile{.frames = std::vector<uint16_t>(21, 1)}.bytes(), "Frames: count 21 above 20"},
        {"FrameCount 255", RawTile{.frameCount = 255}.bytes(), "Frames: count 255"},
        {"CutCount 22", RawTile{.cuts = std::vector<uint16_t>(22, 1)}.bytes(), "CutList: count 22 above 21"},
        {"CutCount 255", RawTile{.cutCount = 255}.bytes(), "CutList: count 255"},
        {"ReplaceCount 255", RawTile{.replaceCount = 255}.bytes(), "ReplaceList: count 255"},
        {"frames cut", head(RawTile{.frames = {1, 2}}.bytes(), 9), "Frames: truncated list"},
        {"width -4", RawTile{.w = -4, .h = 1}.bytes(), "size -4 x 1 outside"},
        {"width 257", RawTile{.w = 257, .h = 1}.bytes(), "outside 0 to 256"},
        {"w x h overflow", RawTile{.w = 0x7FFFFFFF, .h = 0x7FFFFFFF}.bytes(), "outside 0 to 256"},
        {"pixels cut", RawTile{.w = 256, .h = 256, .pixels = {1, 2}}.bytes(), "need 131072 bytes, 4 left"},
        {"number cut", cut(3), "TileNumber: truncated"},
        {"Shape cut", cut(4), "Shape: truncated"},
        {"Spare cut", cut(15), "Spare: truncated"},
        {"picture size cut", cut(goodBytes.size() - 6), "picture: truncated size"},
        {"last pixel cut", cut(goodBytes.size() - 1), "picture"},
        {"second record cut", join({goodBytes, cut(10)}), "tile record 2"},
    };
    for (const auto& c : cases) {
        TileSetData set;
        set.records.resize(2); // must survive a refusal untouched
        std::string error;
        EXPECT_FALSE(ReadTilesFile(c.bytes, set, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(set.records.size(), 2u) << c.what;
    }
}

TEST(TilesFile, WriterRefusesRecordsTheGameCouldNotRead)
{
    TileRecordData ok;
    // Copies the good record into a new set, lets change spoil the copy, and answers true only if
    // the writer refuses it and also gives an error text.
    auto bad = [&](auto change) {
        TileSetData set;
        set.records.push_back(ok);
        change(set.records.back());
        std::vector<uint8_t> out;
        std::string error;
        return !WriteTilesFile(set, out, error) && !error.empty();
    };
    // The unchanged record must be accepted, otherwise the refusals below would prove nothing
    // about the field each one changes.
    EXPECT_FALSE(bad([](TileRecordData&) {}));
    EXPECT_TRUE(bad([](TileRecordData& t) { t.TileNumber = 1024; }));
    EXPECT_TRUE(bad([](TileRecordData& t) { t.Frames.resize(21); }));
    EXPECT_TRUE(bad([](TileRecordData& t) { t.CutList.resize(22); }));
    EXPECT_TRUE(bad([](TileRecordData& t) { t.ReplaceList.resize(22); }));
    // A 2 x 2 picture needs four pixels and gets three.
    EXPECT_TRUE(bad([](TileRecordData& t) { t.pictureWidth = 2, t.pictureHeight = 2, t.pixels = {1, 2, 3}; }));
    // The 300 pixels match 300 x 1, so the refusal is about the width and not about a wrong pixel
    // count.
    EXPECT_TRUE(bad([](TileRecordData& t) { t.pictureWidth = 300, t.pictureHeight = 1, t.pixels.resize(300); }));
}

} // namespace

} // namespace tarvek
