/*
 * Builds small sprite files and checks two layers over them: the reader that turns their bytes
 * into 16-bit images, and titemlist, the cache that lets several users of one name share pixels.
 * The reader tests hand bytes straight to a Vsp16File, while the cache tests first write a file
 * under Art16 in the data folder and then load it by name. A load fills the caller's records and
 * counts one user for that name; the matching release empties the records and takes the user off
 * again. The pixel format and the log switch are shared state, so a test that changes one puts it
 * back before a failed ASSERT could leave the test early.
 */
#include "media/SpriteCache.h"

#include "media/MediaFixtures.h"
#include "media/PixelFormat.h"
#include "media/Vsp16.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvek {

namespace {

using fixtures::Solid;
using fixtures::Vsp;
using fixtures::VspFrame;

// Frame i is 2 + i % 3 pixels wide, 3 high and filled with 0x0800 * (i + 1), so frame 2 is 4 wide
// and holds 0x1800. The colour wraps to 0, the colour key, at the 32nd frame, so counts have to
// stay below that.
std::vector<VspFrame> Numbered(int count)
{
    std::vector<VspFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(Solid(2 + i % 3, 3, static_cast<uint16_t>(0x0800 * (i + 1))));
    return frames;
}

// Sends the same bytes through two readers that stop by different rules: ReadFrameInto counts an
// empty frame and goes on, ReadFrameNode ends at it. Both keep the frames before the one that does
// not fit.
TEST(Vsp16, FramesAreReadUntilOneDoesNotFit)
{
    auto two = Vsp({Solid(2, 2, 0x1234), Solid(3, 1, 0x4321)});
    auto withTail = [&](std::vector<uint8_t> tail) {
        auto bytes = two;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    auto header = [](int32_t w, int32_t h) {
        std::vector<uint8_t> out;
        fixtures::PutLE(out, static_cast<uint32_t>(w), 4);
        fixtures::PutLE(out, static_cast<uint32_t>(h), 4);
        return out;
    };
    // The second picture needs 3 * 1 * 2 = 6 bytes of pixels and keeps 5, so just the first frame
    // is left to count.
    auto truncated = two;
    truncated.pop_back();
    // A picture, two frames without pixels (0 x 0 and 0 x 7) and another picture. The last one
    // comes from a file of its own, whose first 4 bytes, the magic, are skipped because a magic in
    // mid-file would be read as a frame width.
    auto gap = Vsp({Solid(1, 1, 5)});
    for (auto part : {header(0, 0), header(0, 7)})
        gap.insert(gap.end(), part.begin(), part.end());
    const auto last = Vsp({Solid(2, 1, 6)});
    gap.insert(gap.end(), last.begin() + 4, last.end());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int records; // read one after another, empty ones included (sets and fonts)
        int nodes;   // read until the first frame that is not at least 1 x 1 (image lists)
    };
    // The overflow row has 0x10000 * 0x10000 = 2^32 pixels, which is 0 in 32 bits: a size check
    // done in that width would take the frame for an empty one and count a third record.
    const Case cases[] = {
        {"whole file", two, 2, 2},
        {"empty frames between pictures", gap, 4, 1},
        {"last frame's pixels cut short", truncated, 1, 1},
        {"a partial frame header", withTail({1, 0, 0}), 2, 2},
        {"negative height", withTail(header(4, -1)), 2, 2},
        {"negative width of an empty frame", withTail(header(-1, 0)), 2, 2},
        {"wider than 4096", withTail(header(4097, 1)), 2, 2},
        {"a size whose pixel count overflows 32 bits", withTail(header(0x10000, 0x10000)), 2, 2},
        {"pixels beyond the end", withTail(header(100, 100)), 2, 2},
        {"no frames", Vsp({}), 0, 0},
        {"wrong magic", {'V', 'S', 'P', 0x11, 1, 0, 0, 0, 1, 0, 0, 0, 5, 0}, 0, 0},
        {"magic cut short", {'V', 'S'}, 0, 0},
    };
    for (const auto& c : cases) {
        Vsp16File records(c.bytes);
        int count = 0;
        Image image;
        while (ReadFrameInto(records, image))
            ++count;
        EXPECT_EQ(count, c.records) << c.what;
        EXPECT_TRUE(records.AtEnd()) << c.what;
        EXPECT_FALSE(records.ReadFrame(image)) << c.what << ": reading stays ended";

        // A reader keeps its position, so the second loop needs one of its own. In the row with
        // empty frames it has to report the end after one frame, although bytes are still left.
        Vsp16File nodes(c.bytes);
        count = 0;
        while (ReadFrameNode(nodes))
            ++count;
        EXPECT_EQ(count, c.nodes) << c.what;
        EXPECT_TRUE(nodes.AtEnd()) << c.what;
    }
}

// An empty frame takes up an index and is counted in the result, so the picture after it lands in
// record 2 and not in record 1.
TEST(Vsp16, EmptyFramesKeepTheirPlace)
{
    auto bytes = Vsp({Solid(1, 1, 5), {0, 0, {}}, Solid(2, 1, 6)});
    Vsp16File file(bytes);
    std::array<Image, 4> records;
    // Record 1 starts out filled, so finding it empty later proves that the load cleared it and
    // did not merely skip it.
    CreateImage(records[1], 1, 1);
    EXPECT_EQ(LoadFramesInto(file, records, 3), 3);
    EXPECT_EQ(records[0].at(0, 0), 5);
    EXPECT_TRUE(records[1].empty());
    EXPECT_EQ(records[2].width, 2);
    EXPECT_TRUE(records[3].empty());
}

// The file holds 5-6-5 pixels, and the format set while a frame is read decides what the image
// gets. In 5-5-5, red 0xF800 becomes 0x7C00 and green 0x07E0 becomes 0x03E0.
TEST(Vsp16, PixelsArriveInTheDisplaysFormat)
{
    const auto bytes = Vsp({{3, 2, {0xF800, 0x07E0, 0x001F, 0, 0xFFFF, 0x0821}}});
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    Vsp16File file565(bytes);
    Image image;
    ASSERT_TRUE(ReadFrameInto(file565, image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // A row of 3 pixels takes up 4, so the second row starts at pixel 4 of the buffer; code that
    // steps by width would read the wrong pixels.
    EXPECT_EQ(image.pitch, 4);
    EXPECT_EQ(image.at(0, 0), 0xF800);
    EXPECT_EQ(image.at(2, 0), 0x001F);
    EXPECT_EQ(image.at(0, 1), 0);
    EXPECT_EQ(image.at(2, 1), 0x0821);

    SetDisplayPixelFormat(PixelFormat::Rgb555);
    Vsp16File file555(bytes);
    auto node = ReadFrameNode(file555);
    // Put back before the ASSERT, which leaves the test on failure and would hand 5-5-5 on to
    // later tests.
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->at(0, 0), 0x7C00);
    EXPECT_EQ(node->at(1, 0), 0x03E0);
    EXPECT_EQ(node->at(2, 0), 0x001F);
    EXPECT_EQ(node->at(0, 1), 0) << "the colour key stays 0";
}

class SpriteCache : public fixtures::DataFolderTest {
protected:
    void AddSet(const std::string& name, int frames) { AddFile(name, Vsp(Numbered(frames))); }
    void AddFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        fixtures::WriteFile(data() / "Art16" / (name + ".vsp"), bytes);
    }
    // The object under test. GoogleTest builds a new fixture for each test, so user counts start
    // from nothing.
    titemlist cache;
};

// Sharing is checked by comparing pixel pointers, not contents. The second argument of a load is
// the last index wanted, so 3 asks for four frames.
TEST_F(SpriteCache, UsersOfOneNameSharePixelsUntilTheLastRelease)
{
    AddSet("hero", 4);
    std::array<Image, 4> first, second;
    EXPECT_EQ(cache.LoadSpriteSet(first, 3, "hero"), 4);
    EXPECT_EQ(cache.LoadSpriteSet(second, 3, "hero"), 4);
    EXPECT_EQ(cache.UserCount("hero"), 2);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(first[i].pixels, second[i].pixels) << i;
    // A weak pointer does not keep the pixels alive, so it can show at the end whether the cache
    // and the records have all let go.
    std::weak_ptr<uint16_t[]> pixels = second[2].pixels;

    cache.ReleaseSpriteSet(first, 3, "hero");
    EXPECT_EQ(cache.UserCount("hero"), 1);
    EXPECT_TRUE(first[0].empty()) << "the releasing user gives up its records";
    ASSERT_FALSE(second[2].empty());
    EXPECT_EQ(second[2].at(0, 0), 0x1800) << "the other user's frames are intact";

    std::array<Image, 4> third;
    EXPECT_EQ(cache.LoadSpriteSet(third, 3, "hero"), 4);
    EXPECT_EQ(third[2].pixels, second[2].pixels) << "still shared after a partial release";
    cache.ReleaseSpriteSet(third, 3, "hero");
    cache.ReleaseSpriteSet(second, 3, "hero");
    EXPECT_EQ(cache.SetCount(), 0u);
    EXPECT_TRUE(pixels.expired()) << "the last release frees the pixels";

    // After the last release the set is gone, so this load reads the file again and the count
    // starts over at 1.
    std::array<Image, 4> again;
    EXPECT_EQ(cache.LoadSpriteSet(again, 3, "hero"), 4);
    EXPECT_EQ(cache.UserCount("hero"), 1);
}

// The first load fixes the size of the cached set: 20 frames in the file, last index 15, 16 frames
// kept. Later users get 16 as the result whatever their own last index is.
TEST_F(SpriteCache, LastIndexLimitsTheFrames)
{
    AddSet("spinsword", 20);
    std::array<Image, 20> records;
    EXPECT_EQ(cache.LoadSpriteSet(records, 15, "spinsword"), 16);
    EXPECT_FALSE(records[15].empty());
    EXPECT_TRUE(records[16].empty());

    // A later user with room for fewer gets what fits; one with room for more has the rest emptied.
    std::array<Image, 20> small, large;
    CreateImage(large[17], 1, 1);
    EXPECT_EQ(cache.LoadSpriteSet(small, 3, "spinsword"), 16);
    EXPECT_FALSE(small[3].empty());
    EXPECT_TRUE(small[4].empty());
    EXPECT_EQ(cache.LoadSpriteSet(large, 19, "spinsword"), 16);
    EXPECT_FALSE(large[15].empty());
    EXPECT_TRUE(large[17].empty()) << "no stale record survives past the set's frames";

    std::array<Image, 4> shortArray;
    // A new cache is needed here, because the first one already holds the set with 16 frames. The
    // result 4 is the array's size, which wins over the last index 15.
    titemlist other;
    EXPECT_EQ(other.LoadSpriteSet(shortArray, 15, "spinsword"), 4) << "the last index is held to the array";
}

TEST_F(SpriteCache, NamesAreComparedExactly)
{
    AddSet("Shadow", 2);
    std::array<Image, 2> a, b;
    EXPECT_EQ(cache.LoadSpriteSet(a, 1, "Shadow"), 2);
    EXPECT_EQ(cache.LoadSpriteSet(b, 1, "shadow"), 2) << "the file itself is found ignoring case";
    EXPECT_EQ(cache.SetCount(), 2u);
    EXPECT_NE(a[0].pixels, b[0].pixels);
    // The release matches no set by that spelling, yet it still empties the records passed in.
    cache.ReleaseSpriteSet(b, 1, "SHADOW");
    EXPECT_EQ(cache.UserCount("shadow"), 1) << "an unknown name changes no count";
    EXPECT_TRUE(b[0].empty());
}

// The warning is given once even across caches: neither the releases nor a fresh titemlist bring
// it back.
TEST_F(SpriteCache, MissingFileWarnsOnceAndGivesNoFrames)
{
    const bool logWas = LogEnabled();
    SetLogEnabled(true);
    // The process id gives the test a name that other tests do not ask for, since an earlier
    // request for the same name would use up the one warning.
    const std::string name = "absent" + std::to_string(::getpid());
    std::array<Image, 3> a, b;
    CreateImage(a[1], 1, 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache.LoadSpriteSet(a, 2, name), 0);
    EXPECT_EQ(cache.LoadSpriteSet(b, 2, name), 0);
    cache.ReleaseSpriteSet(a, 2, name);
    cache.ReleaseSpriteSet(b, 2, name);
    titemlist fresh;
    EXPECT_EQ(fresh.LoadSpriteSet(a, 2, name), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    SetLogEnabled(logWas);
    EXPECT_TRUE(a[1].empty());
    const std::string warning = "Graphics Warning: File Art16\\" + name + ".vsp not found";
    const size_t at = said.find(warning);
    ASSERT_NE(at, std::string::npos) << said;
    // Searching on from one past the first hit finds a second copy of the warning if there is one.
    EXPECT_EQ(said.find(warning, at + 1), std::string::npos) << said;
}

// The missing-file warning is kept for files that are not there. The set is recorded with no
// frames and still counts its user.
TEST_F(SpriteCache, WrongMagicGivesNoFramesWithoutWarning)
{
    AddFile("odd", {'P', 'C', 'X', 0x10, 1, 0, 0, 0, 1, 0, 0, 0, 5, 0});
    const bool logWas = LogEnabled();
    SetLogEnabled(true);
    std::array<Image, 2> a;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache.LoadSpriteSet(a, 1, "odd"), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    SetLogEnabled(logWas);
    EXPECT_EQ(said.find("Graphics Warning"), std::string::npos);
    EXPECT_EQ(cache.UserCount("odd"), 1);
}

TEST_F(SpriteCache, ABrokenSpriteFileIsLogged)
{
    AddFile("notvsp", {'P', 'C', 'X', 0x10, 1, 0, 0, 0, 1, 0, 0, 0, 5, 0});
    // Frame 2 is 4 x 3 pixels, 24 bytes, and loses two of them. Frames 0 and 1 still load, and the
    // log names the broken frame by its index from 0.
    auto cut = Vsp(Numbered(3));
    cut.resize(cut.size() - 2); // the third frame's pixels
    AddFile("cut", cut);
    AddSet("whole", 3);
    AddSet("more", 5); // more frames than asked for is no fault
    const bool logWas = LogEnabled();
    SetLogEnabled(true);
    std::array<Image, 3> a, b, c, d;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache.LoadSpriteSet(a, 2, "notvsp"), 0);
    EXPECT_EQ(cache.LoadSpriteSet(b, 2, "cut"), 2);
    EXPECT_EQ(cache.LoadSpriteSet(c, 2, "whole"), 3);
    EXPECT_EQ(cache.LoadSpriteSet(d, 2, "more"), 3);
    const std::string said = ::testing::internal::GetCapturedStderr();
    SetLogEnabled(logWas);
    EXPECT_NE(said.find("Art16\\notvsp.vsp is not a sprite file"), std::string::npos) << said;
    EXPECT_NE(said.find("Art16\\cut.vsp: frame 2 is broken"), std::string::npos) << said;
    EXPECT_EQ(said.find("whole"), std::string::npos) << said;
    EXPECT_EQ(said.find("more"), std::string::npos) << said;
}

} // namespace

} // namespace tarvek
