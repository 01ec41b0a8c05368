/*
 * Tests the VSP16 frame file and the PNG reader and writer used beside it. Hand-written bytes pin
 * the layout, frames go through a file and back, damaged input is refused with a message, and part
 * of a PNG is cut into a 16-bit frame and turned back into RGBA. Tests that touch the disk assert
 * ok() on their ScratchDir first, because an empty base path would leave the file names relative
 * to the current directory.
 */
#include "tools/ToolTestSupport.h"
#include "Vsp16Writer.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvek {

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Keeps the size as given without checking it against the pixel count, so a test can build a
// mismatched frame.
Vsp16Frame Frame(int32_t w, int32_t h, std::vector<uint16_t> pixels)
{
    Vsp16Frame f;
    f.width = w;
    f.height = h;
    f.pixels = std::move(pixels);
    return f;
}

// Numbers are little-endian: width 2 is 2, 0, 0, 0 and pixel 0x1234 is 0x34, 0x12. No frame count
// is stored, so an empty set is the four magic bytes alone.
TEST(Vsp16File, LayoutIsMagicThenSizedFramesWithEmptyOnesAsZeroByZero)
{
    const std::vector<Vsp16Frame> frames = {Frame(2, 1, {0x1234, 0xABCD}), Vsp16Frame{}, Frame(1, 2, {0x0001, 0xF800})};
    EXPECT_EQ(EncodeVsp16(frames), Bytes({'V', 'S', 'P', 0x10,
                                          2, 0, 0, 0, 1, 0, 0, 0, 0x34, 0x12, 0xCD, 0xAB,
                                          0, 0, 0, 0, 0, 0, 0, 0,
                                          1, 0, 0, 0, 2, 0, 0, 0, 0x01, 0x00, 0x00, 0xF8}));
    EXPECT_EQ(EncodeVsp16({}), Bytes({'V', 'S', 'P', 0x10}));
}

// Two pixels cannot fill 3 x 3, so frame 0 becomes eight zero bytes and the 1 x 1 frame keeps its
// index 1, at offset 12.
TEST(Vsp16File, FrameWhosePixelsDoNotMatchItsSizeIsStoredEmpty)
{
    const std::vector<Vsp16Frame> frames = {Frame(3, 3, {1, 2}), Frame(1, 1, {7})};
    EXPECT_EQ(EncodeVsp16(frames), Bytes({'V', 'S', 'P', 0x10, 0, 0, 0, 0, 0, 0, 0, 0,
                                          1, 0, 0, 0, 1, 0, 0, 0, 7, 0}));
}

TEST(Vsp16File, WriteThenReadGivesTheSameFramesAndBytes)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    // Rows of 37 pixels take 74 bytes, so padding to four would show. The odd multiplier makes the
    // low 16 bits differ for all 185 pixels, so swapped ones show too.
    std::vector<uint16_t> big(37 * 5);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint16_t>(i * 2654435761u);
    const std::vector<Vsp16Frame> frames = {Frame(37, 5, big), Vsp16Frame{}, Frame(1, 1, {0xFFFF})};
    std::string error;
    ASSERT_TRUE(WriteVsp16(dir / "set.vsp", frames, error)) << error;
    const auto read = ReadVsp16(dir / "set.vsp", error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ((*read)[i].width, frames[i].width) << i;
        EXPECT_EQ((*read)[i].height, frames[i].height) << i;
        EXPECT_EQ((*read)[i].pixels, frames[i].pixels) << i;
    }
    EXPECT_EQ(EncodeVsp16(*read), EncodeVsp16(frames));
}

TEST(Vsp16File, DecoderRefusesDamagedFiles)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* mentions;
    };
    // The cut header has 5 of its 8 bytes, and the 2 x 1 frame has 3 of its 4 pixel bytes. In the
    // last case an empty frame fills offsets 4 to 11, so the bad one starts at 12.
    const Case cases[] = {
        {"no magic", Bytes({'V', 'S', 'P', 0x11}), "not a VSP16"},
        {"short magic", Bytes({'V', 'S'}), "not a VSP16"},
        {"cut header", Bytes({'V', 'S', 'P', 0x10, 1, 0, 0, 0, 1}), "frame 0 at offset 4"},
        {"negative width", Bytes({'V', 'S', 'P', 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}), "-1 x 1"},
        {"huge height", Bytes({'V', 'S', 'P', 0x10, 1, 0, 0, 0, 0, 0, 0, 0x40}), "outside"},
        {"pixels cut short", Bytes({'V', 'S', 'P', 0x10, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 2}), "more bytes"},
        {"second frame bad", Bytes({'V', 'S', 'P', 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}), "frame 1 at offset 12"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeVsp16(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Vsp16File, PngToFramesAndBackKeepsKeyAndColours)
{
    // Channel values that 5-6-5 holds exactly, so the way back is exact.
    const auto colour = [](int x, int y) -> std::array<int, 4> {
        // The colour is far from black, so a stored 0 must come from the low alpha.
        if ((x + y) % 3 == 0)
            return {200, 100, 50, 40}; // transparent
        // Blue 255 keeps an opaque pixel from becoming 0, the transparent key. At x = 5 red is 40
        // | 1 = 41, five-bit value 5, which goes back to 41.
        return {(x * 8) | (x * 8 >> 5), (y * 4) | (y * 4 >> 6), 255, 255};
    };
    const RgbaImage sheet = MakeRgba(8, 6, colour);
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    ASSERT_TRUE(WritePng(dir / "in.png", sheet, error)) << error;
    const auto png = ReadPng(dir / "in.png", error);
    ASSERT_TRUE(png) << error;

    // 4 + 4 = 8 and 3 + 3 = 6, so the part ends exactly on the sheet's right and lower edges.
    const Vsp16Frame part = FrameFromRgba(*png, 4, 3, 4, 3);
    ASSERT_EQ(part.width, 4);
    ASSERT_EQ(part.height, 3);
    const RgbaImage back = FrameToRgba(part);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto want = colour(x + 4, y + 3);
            const uint8_t* got = back.pixel(x, y);
            if (want[3] < 128) {
                EXPECT_EQ(part.pixels[static_cast<size_t>(y) * 4 + x], 0);
                EXPECT_EQ(got[3], 0);
                continue;
            }
            EXPECT_EQ(got[0], want[0]) << x << "," << y;
            EXPECT_EQ(got[1], want[1]) << x << "," << y;
            EXPECT_EQ(got[2], want[2]) << x << "," << y;
            EXPECT_EQ(got[3], 255);
        }
    // A rectangle reaching outside the picture gives nothing rather than reading past it.
    EXPECT_TRUE(FrameFromRgba(*png, 5, 0, 4, 1).empty());
}

TEST(Png, ReadRefusesWhatIsNotAPng)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    EXPECT_FALSE(ReadPng(dir / "missing.png", error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

    const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'};
    // The bytes hold the whole PNG signature but stop inside the first chunk's header. The write
    // must succeed, or a missing file would pass for a damaged one.
    ASSERT_TRUE(WriteFileAtomic(dir / "cut.png", junk));
    EXPECT_FALSE(ReadPng(dir / "cut.png", error));
    EXPECT_NE(error.find("cut.png"), std::string::npos) << error;

    EXPECT_FALSE(WritePng(dir / "empty.png", RgbaImage{}, error));
}

TEST(Png, RgbDropsAlphaAndReadsBackOpaque)
{
    // Alpha 10 goes in and 255 comes back, while red and green stay as they were: dropping alpha
    // does not scale the colours.
    const RgbaImage image = MakeRgba(3, 2, [](int x, int y) { return std::array<int, 4>{x * 80, y * 90, 7, 10}; });
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    ASSERT_TRUE(WritePng(dir / "rgb.png", image, error, PngChannels::Rgb)) << error;
    const auto read = ReadPng(dir / "rgb.png", error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->width, 3);
    ASSERT_EQ(read->height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(read->pixel(x, y)[0], x * 80);
            EXPECT_EQ(read->pixel(x, y)[1], y * 90);
            EXPECT_EQ(read->pixel(x, y)[3], 255);
        }
}

} // namespace

} // namespace tarvek
