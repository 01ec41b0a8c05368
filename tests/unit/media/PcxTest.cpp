#include "media/Pcx.h"

#include "MediaFixtures.h"
#include "media/PixelFormat.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

using fixtures::PcxHeader;

uint16_t Colour(int index)
{
    const auto palette = fixtures::TestPalette();
    return PackDisplayColour(palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]);
}

// The palette index of every pixel, -1 for pixels left 0.
std::vector<int> Indices(const Image& image)
{
    std::vector<int> out;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const uint16_t p = image.at(x, y);
            int found = -1;
            for (int i = 0; i < 256 && p != 0; ++i)
                if (Colour(i) == p) {
                    found = i;
                    break;
                }
            out.push_back(found);
        }
    return out;
}

std::vector<int> Repeat(int index, size_t n) { return std::vector<int>(n, index); }

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PcxDecoding : public ::testing::Test {
protected:
    void SetUp() override { SetDisplayPixelFormat(PixelFormat::Rgb565); }
    void TearDown() override { SetDisplayPixelFormat(PixelFormat::Rgb565); }
};

TEST_F(PcxDecoding, RunAndLiteralBytes)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> encoded;
        std::vector<int> indices; // of a 64 x 1 picture
    };
    const Case cases[] = {
        {"193 is a run of one", {193, 7, 255, 1}, Concat({7}, Repeat(1, 63))},
        {"255 is a run of 63", {255, 7, 9}, Concat(Repeat(7, 63), {9})},
        {"192 is a literal", {192, 191, 0, 192 + 61, 2}, Concat({192, 191, 0}, Repeat(2, 61))},
        {"a run may repeat a run byte", {194, 200, 1, 192 + 61, 2}, Concat({200, 200, 1}, Repeat(2, 61))},
        {"the last run is cut at the picture's end", {255, 3, 194, 4, 5}, Concat(Repeat(3, 63), {4})},
        // The marker byte 12 before the palette belongs to the data; only data that runs short reaches it.
        {"short data reaches the marker", {1, 2, 200}, Concat(Concat({1, 2}, Repeat(12, 8)), Repeat(-1, 54))},
        {"pixels past the data stay 0", {}, Concat({12}, Repeat(-1, 63))},
    };
    for (const auto& c : cases) {
        Image image;
        ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMax = 63, .yMax = 0}, c.encoded), image)) << c.what;
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 1);
        EXPECT_EQ(Indices(image), c.indices) << c.what;
    }
}

TEST_F(PcxDecoding, SizeComesFromTheBounds)
{
    std::vector<uint8_t> solid;
    for (size_t left = 640 * 480; left > 0; left -= std::min<size_t>(left, 63)) {
        solid.push_back(static_cast<uint8_t>(192 + std::min<size_t>(left, 63)));
        solid.push_back(77);
    }
    Image image;
    ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMax = 639, .yMax = 479}, solid), image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.at(639, 479), Colour(77));
    ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMin = 10, .yMin = 20, .xMax = 13, .yMax = 21}, {196, 1, 196, 2}), image));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(Indices(image), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2}));
}

TEST_F(PcxDecoding, RowsRunOnAndSkipTheirPadding)
{
    Image image;
    // 3 wide, rows stored 4 long: the fourth index of each row is padding.
    ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMax = 2, .yMax = 1, .bytesPerLine = 4}, {1, 2, 3, 99, 198, 4}), image));
    EXPECT_EQ(Indices(image), (std::vector<int>{1, 2, 3, 4, 4, 4}));
    // Without padding a run carries on into the next row.
    ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMax = 2, .yMax = 1}, {197, 8, 9}), image));
    EXPECT_EQ(Indices(image), (std::vector<int>{8, 8, 8, 8, 8, 9}));
    // A bytes-per-line short of the width is read as the width.
    ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMax = 3, .yMax = 0, .bytesPerLine = 2}, {1, 2, 3, 4}), image));
    EXPECT_EQ(Indices(image), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(PcxDecoding, PaletteInTheDisplaysFormat)
{
    std::array<uint8_t, 768> palette{};
    palette[3] = 255; // index 1: red
    palette[7] = 255; // index 2: green
    palette[11] = 255; // index 3: blue
    const auto pcx = fixtures::Pcx({.xMax = 3, .yMax = 0}, {0, 1, 2, 3}, palette);
    Image image;
    ASSERT_TRUE(DecodePcx(pcx, image));
    EXPECT_EQ(image.at(0, 0), 0) << "black is the colour key";
    EXPECT_EQ(image.at(1, 0), 0xF800);
    EXPECT_EQ(image.at(2, 0), 0x07E0);
    EXPECT_EQ(image.at(3, 0), 0x001F);
    SetDisplayPixelFormat(PixelFormat::Rgb555);
    ASSERT_TRUE(DecodePcx(pcx, image));
    EXPECT_EQ(image.at(1, 0), 0x7C00);
    EXPECT_EQ(image.at(2, 0), 0x03E0);
    EXPECT_EQ(image.at(3, 0), 0x001F);
}

TEST_F(PcxDecoding, RefusesWhatIsNoGamePicture)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto pcx = [](PcxHeader h) { return fixtures::Pcx(h, {1, 2}); };
    std::vector<uint8_t> tooShort = pcx({.xMax = 1, .yMax = 0});
    tooShort.resize(895);
    const Case cases[] = {
        {"shorter than header and palette", tooShort},
        {"x maximum below x minimum", pcx({.xMin = 5, .xMax = 4, .yMax = 0})},
        {"y maximum below y minimum", pcx({.yMin = 3, .xMax = 1, .yMax = 2})},
        {"wider than 4096", pcx({.xMax = 4096, .yMax = 0})},
        {"4 bits per pixel", pcx({.xMax = 1, .yMax = 0, .bitsPerPixel = 4})},
        {"three planes", pcx({.xMax = 1, .yMax = 0, .planes = 3})},
        {"far larger than its data", pcx({.xMax = 4095, .yMax = 4095})},
    };
    for (const auto& c : cases) {
        Image image;
        CreateImage(image, 2, 2);
        const auto before = image.pixels;
        EXPECT_FALSE(DecodePcx(c.bytes, image)) << c.what;
        EXPECT_EQ(image.pixels, before) << c.what;
    }
}

} // namespace

} // namespace tarvek
