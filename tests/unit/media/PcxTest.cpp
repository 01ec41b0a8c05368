/*
 * Checks DecodePcx: run-length decoding, picture size, row padding, palettes and the files it must
 * refuse. Most tests build a small file with fixtures::Pcx, decode it and turn the packed pixels
 * back into palette indices with Indices, so that expected values read like the encoded data. The
 * last test uses the pcxfixtures builders for other bit depths and plane layouts and compares
 * colours instead. Pixels come out in the global display format, which the fixture sets to 5-6-5
 * before and after each test.
 */
#include "media/Pcx.h"

#include "media/MediaFixtures.h"
#include "media/PcxFixtures.h"
#include "media/PixelFormat.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

using fixtures::PcxHeader;

// Packs in the display format set at the time of the call, so expected and decoded values change
// together.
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
            // A pixel of 0 skips the search and stays -1. That is unambiguous because no test
            // palette colour packs to 0, their blue being 0x80. The first match is the right one
            // only in 5-6-5, where the 256 colours differ.
            for (int i = 0; i < 256 && p != 0; ++i)
                if (Colour(i) == p) {
                    found = i;
                    break;
                }
            out.push_back(found);
        }
    return out;
}

// Parentheses matter here: they give n copies of index, where braces would make a list of two
// numbers.
std::vector<int> Repeat(int index, size_t n) { return std::vector<int>(n, index); }

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PcxDecoding : public ::testing::Test {
protected:
    // One test switches to 5-5-5, so the format is set at both ends and does not depend on which
    // test ran before.
    void SetUp() override { SetDisplayPixelFormat(PixelFormat::Rgb565); }
    void TearDown() override { SetDisplayPixelFormat(PixelFormat::Rgb565); }
};

TEST_F(PcxDecoding, RunAndLiteralBytes)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> encoded;
        // A width of 64 is one more than the longest run, so a full run still leaves a pixel to
        // check.
        std::vector<int> indices; // of a 64 x 1 picture
    };
    // A byte above 192 repeats the next byte (byte - 192) times, and that next byte is taken as it
    // is, even if it looks like a run. So {194, 200} gives two pixels of 200, and 192 + 61 fills
    // the 61 pixels left after three. In the short data case 200 is a run of 8 whose value is the
    // marker 12: 2 + 8 pixels are set and 54 stay 0.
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
    // Fills 307200 pixels with runs of at most 63: 4876 full runs cover 307188, and the last run
    // covers the remaining 12.
    for (size_t left = 640 * 480; left > 0; left -= std::min<size_t>(left, 63)) {
        solid.push_back(static_cast<uint8_t>(192 + std::min<size_t>(left, 63)));
        solid.push_back(77);
    }
    Image image;
    ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMax = 639, .yMax = 479}, solid), image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    // The very last pixel shows that the runs reached the end of the picture.
    EXPECT_EQ(image.at(639, 479), Colour(77));
    // Bounds need not start at 0: 13 - 10 + 1 = 4 wide and 21 - 20 + 1 = 2 high. The same Image is
    // used again and takes the new size.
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
    // 198 is a run of 6. Three of its values fill the second row, one is padding and the other two
    // are dropped.
    EXPECT_EQ(Indices(image), (std::vector<int>{1, 2, 3, 4, 4, 4}));
    // Without padding a run carries on into the next row.
    ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMax = 2, .yMax = 1}, {197, 8, 9}), image));
    // 197 is a run of 5: three pixels finish the first row and two begin the second, before the
    // literal 9.
    EXPECT_EQ(Indices(image), (std::vector<int>{8, 8, 8, 8, 8, 9}));
    // A bytes-per-line short of the width is read as the width.
    ASSERT_TRUE(DecodePcx(fixtures::Pcx({.xMax = 3, .yMax = 0, .bytesPerLine = 2}, {1, 2, 3, 4}), image));
    // Had 2 been taken as the row length, the data would not have filled the 4 pixels.
    EXPECT_EQ(Indices(image), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(PcxDecoding, PaletteInTheDisplaysFormat)
{
    std::array<uint8_t, 768> palette{};
    // Each entry has three bytes, so green of index 2 is byte 2 * 3 + 1 = 7 and blue of index 3 is
    // byte 3 * 3 + 2 = 11.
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
    // The same bytes are decoded again. Full red moves from 31 << 11 to 31 << 10 and full green
    // shrinks from 63 << 5 to 31 << 5, while blue stays in the low 5 bits.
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
    // One byte short of the 128-byte header.
    tooShort.resize(127);
    std::vector<uint8_t> notPcx = pcx({.xMax = 1, .yMax = 0});
    notPcx[0] = 'P';
    // Without a 256-colour palette an 8-bit picture has only the header's 16 colours.
    std::vector<uint8_t> strayColour = pcx({.xMax = 1, .yMax = 0});
    // Cutting back to the header removes both the data and the palette trailer. Of the two new
    // pixels 15 is the last valid colour and 16 the first one missing.
    strayColour.resize(128);
    strayColour.insert(strayColour.end(), {15, 16});
    // Several cases sit just past a limit: xMax 4096 makes 4097 columns, and a maximum one below
    // its minimum makes a size of 0. The last has an allowed size, but its two data bytes are far
    // too few for 4096 x 4096 pixels.
    const Case cases[] = {
        {"shorter than the header", tooShort},
        {"not a PCX", notPcx},
        {"x maximum below x minimum", pcx({.xMin = 5, .xMax = 4, .yMax = 0})},
        {"y maximum below y minimum", pcx({.yMin = 3, .xMax = 1, .yMax = 2})},
        {"wider than 4096", pcx({.xMax = 4096, .yMax = 0})},
        {"3 bits per pixel", pcx({.xMax = 1, .yMax = 0, .bitsPerPixel = 3})},
        {"two planes of 8 bits", pcx({.xMax = 1, .yMax = 0, .planes = 2})},
        {"four planes of 4 bits", pcx({.xMax = 1, .yMax = 0, .bitsPerPixel = 4, .planes = 4})},
        {"colour 16 with only the header palette", strayColour},
        {"far larger than its data", pcx({.xMax = 4095, .yMax = 4095})},
    };
    for (const auto& c : cases) {
        Image image;
        // Starts from an existing picture, because a refused file must leave the caller's image as
        // it was.
        CreateImage(image, 2, 2);
        const auto before = image.pixels;
        EXPECT_FALSE(DecodePcx(c.bytes, image)) << c.what;
        EXPECT_EQ(image.pixels, before) << c.what;
    }
}

// Pictures as paint programs save them, beside the game's own form.
TEST_F(PcxDecoding, PaintProgramVariants)
{
    using namespace pcxfixtures;
    struct Px {
        int r = -1, g = -1, b = -1; // -1: a pixel the data does not reach
    };
    const HeaderPalette sixteen = Sixteen();
    // The expected colour of a header palette index. File stores the same palette unless a case
    // passes another one.
    const auto H = [&](int i) { return Px{sixteen[3 * i], sixteen[3 * i + 1], sixteen[3 * i + 2]}; };
    // Repeats the formula of Ramp, including its wrap at 8 bits: index 200 has blue 1400 % 256 =
    // 120.
    const auto T = [](int i) { return Px{i, 255 - i, i * 7 % 256}; };
    const Px black{0, 0, 0}, white{255, 255, 255}, none{};
    const auto indices = [&](std::initializer_list<int> list) {
        std::vector<Px> out;
        for (int i : list)
            out.push_back(H(i));
        return out;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int width, height;
        std::vector<Px> pixels;
    };
    // 900 bytes are more than the 769 of a marker and palette, so length alone would suggest a
    // trailer. The byte where the marker would be is 3, not 12.
    std::vector<uint8_t> wideRow(900, 3);
    // The leftmost pixel is the highest bit of its byte. With 4 planes the first plane gives bit 0
    // of the index: 0xAA, 0xCC, 0xF0, 0x00 start with 1, 1, 1, 0, which is index 7. With 24 bits a
    // row stores all its reds, then greens, then blues, so the first pixel is 10, 40, 70. A row
    // whose planes are not all there stays 0 as a whole, even where its red bytes were read.
    const Case cases[] = {
        {"8 bits with only the header palette", File({4, 1}, Literal({0, 5, 15, 7})), 4, 1, indices({0, 5, 15, 7})},
        // Longer than a trailer but without its marker: the last 768 bytes are still pixel data.
        {"8 bits, header palette, larger than a trailer", File({900, 1}, Literal(wideRow)), 900, 1,
         std::vector<Px>(900, H(3))},
        {"8 bits with the 256-colour trailer", File({3, 1}, Literal({0, 200, 255}), sixteen, Ramp()), 3, 1,
         {T(0), T(200), T(255)}},
        {"1 bit, blank header: black and white", File({10, 1, 1, 1}, Literal({0b10110000, 0b01000000}), HeaderPalette{}),
         10, 1, {white, black, white, white, black, black, black, black, black, white}},
        {"1 bit is black and white whatever the header says", File({2, 1, 1, 1}, Literal({0b01000000})), 2, 1,
         {black, white}},
        {"4 bits in 4 planes", File({8, 2, 1, 4}, Literal({0xAA, 0xCC, 0xF0, 0x00, 0xAA, 0xCC, 0xF0, 0xFF})), 8, 2,
         indices({7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8})},
        {"4 bits in 4 planes, odd width, padded rows",
         File({5, 1, 1, 4, 2}, Literal({0b11111000, 0xEE, 0, 0x11, 0b10100000, 0, 0b01010000, 0})), 5, 1,
         indices({5, 9, 5, 9, 1})},
        {"2 bits packed", File({4, 1, 2, 1}, Literal({0b00011011})), 4, 1, indices({0, 1, 2, 3})},
        {"4 bits packed, odd width", File({3, 1, 4, 1}, Literal({0x5F, 0xA0})), 3, 1, indices({5, 15, 10})},
        {"24 bits in 3 planes, padded rows",
         File({3, 2, 8, 3, 4}, Literal({10, 20, 30, 99, 40, 50, 60, 99, 70, 80, 200, 99,  //
                                        1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0})),
         3, 2, {{10, 40, 70}, {20, 50, 80}, {30, 60, 200}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}}},
        {"32 bits: alpha below half is the key", File({2, 1, 8, 4}, Literal({100, 200, 110, 210, 120, 220, 255, 127})),
         2, 1, {{100, 110, 120}, black}},
        {"24 bits ending in the second row's green plane",
         File({2, 2, 8, 3}, Literal({10, 20, 30, 40, 50, 60, 1, 2, 3})), 2, 2, {{10, 30, 50}, {20, 40, 60}, none, none}},
        {"4 planes ending before the last plane", File({8, 1, 1, 4}, Literal({0xAA, 0xCC, 0xF0})), 8, 1,
         std::vector<Px>(8, none)},
    };
    for (const auto& c : cases) {
        Image image;
        ASSERT_TRUE(DecodePcx(c.file, image)) << c.what;
        ASSERT_EQ(image.width, c.width) << c.what;
        ASSERT_EQ(image.height, c.height) << c.what;
        // Checks the table itself, since the loop below reads one expected entry for each pixel.
        ASSERT_EQ(c.pixels.size(), static_cast<size_t>(c.width * c.height)) << c.what;
        for (int i = 0; i < c.width * c.height; ++i) {
            const Px& p = c.pixels[static_cast<size_t>(i)];
            // Black and a pixel that was not reached both come out as 0, so this comparison cannot
            // tell them apart.
            const uint16_t expected = p.r < 0 ? 0 : PackDisplayColour(p.r, p.g, p.b);
            EXPECT_EQ(image.at(i % c.width, i / c.width), expected) << c.what << ": pixel " << i;
        }
    }
}

} // namespace

} // namespace tarvek
