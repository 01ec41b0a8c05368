/*
 * Checks the writing and reading of 256-colour PCX files and the reduction of RGBA pictures to a
 * palette. The PcxFile tests compare row encoding with bytes written by hand, feed hand-made files
 * to the decoder, and then join encoder and decoder. HandMadePcx builds its files without the
 * encoder, so a mistake shared by both sides cannot hide there. The Quantise tests take pictures
 * from MakeRgba through QuantiseRgba and compare the chosen palette colours with the source
 * pixels, the last one by way of a real file. In keyed pictures palette entry 0 is set aside for
 * transparency, which is why many checks treat keyed and unkeyed separately.
 */
#include "PcxWriter.h"
#include "tools/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace tarvek {

namespace {

std::vector<uint8_t> Repeat(size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(PcxFile, RowRunsAndLiterals)
{
    // A run is the byte 0xC0 plus its length, then the value; six bits of length allow 63 at most,
    // written 0xFF. A value of 192 or more looks like a run byte, so even a single one is written
    // as a run of one.
    struct Case {
        const char* what;
        std::vector<uint8_t> row;
        std::vector<uint8_t> encoded;
    };
    // The runs of 64 show what happens to the pixel left over after 63: a 9 can follow as it is,
    // but a 200 needs 0xC1 before it.
    const Case cases[] = {
        {"small literal", {5}, {5}},
        {"191 literal", {191}, {191}},
        {"192 as a run of one", {192}, {0xC1, 192}},
        {"193 as a run of one", {193}, {0xC1, 193}},
        {"255 as a run of one", {255}, {0xC1, 255}},
        {"pair", {7, 7}, {0xC2, 7}},
        {"run of 63", Repeat(63, 9), {0xFF, 9}},
        {"run of 64", Repeat(64, 9), {0xFF, 9, 9}},
        {"run of 64 high", Repeat(64, 200), {0xFF, 200, 0xC1, 200}},
        {"run of 126", Repeat(126, 0), {0xFF, 0, 0xFF, 0}},
        {"mixed", {1, 2, 2, 2, 250, 3}, {1, 0xC3, 2, 0xC1, 250, 3}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        EncodePcxRow(c.row, out);
        EXPECT_EQ(out, c.encoded) << c.what;
    }
}

// A file as the game reads it: bounds, the data after the 128-byte header, the marker, the palette.
std::vector<uint8_t> HandMadePcx(int width, int height, const std::vector<uint8_t>& data, int rowBytes = -1)
{
    // The bytes not set below stay zero, among them the minimum x and y, so the picture starts at
    // 0, 0.
    std::vector<uint8_t> file(128, 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    // The header holds the last column and row, not the size: a width of 640 is stored as 639, low
    // byte first. The height gets just its low byte, so these files can be up to 256 rows high.
    file[8] = static_cast<uint8_t>(width - 1);
    file[9] = static_cast<uint8_t>((width - 1) >> 8);
    file[10] = static_cast<uint8_t>(height - 1);
    file[65] = 1;
    // A negative rowBytes means rows without padding. Otherwise it is the stored length of a row,
    // which may exceed the width.
    const int stored = rowBytes < 0 ? width : rowBytes;
    file[66] = static_cast<uint8_t>(stored);
    file[67] = static_cast<uint8_t>(stored >> 8);
    file.insert(file.end(), data.begin(), data.end());
    // The byte 12 announces the palette of 768 bytes that ends the file.
    file.push_back(12);
    // Red rises, green falls and blue stays the same, so a palette read from the wrong place or in
    // the wrong order shows at once. Entry 7 is 7, 248, 3.
    for (int i = 0; i < 256; ++i)
        file.insert(file.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 3});
    return file;
}

TEST(PcxFile, DecodesRunBytesAsTheGameDoes)
{
    struct Case {
        const char* what;
        int width;
        std::vector<uint8_t> data;
        std::vector<uint8_t> pixels;
    };
    // The decoder accepts 192 as a plain value, though the encoder writes it as a run of one. The
    // last run asks for five pixels where the row has room for two, and the rest is dropped
    // without an error.
    const Case cases[] = {
        {"193 is a run of one", 2, {0xC1, 7, 4}, {7, 4}},
        {"255 is a run of 63", 64, {0xFF, 7, 1}, Cat({Repeat(63, 7), {1}})},
        {"192 is a literal", 2, {192, 192}, {192, 192}},
        {"a run past the end is cut", 2, {0xC5, 9}, {9, 9}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto image = DecodeIndexedPcx(HandMadePcx(c.width, 1, c.data), error);
        ASSERT_TRUE(image) << c.what << ": " << error;
        EXPECT_EQ(image->width, c.width) << c.what;
        EXPECT_EQ(image->height, 1) << c.what;
        EXPECT_EQ(image->indices, c.pixels) << c.what;
        EXPECT_EQ(image->palette[3 * 7], 7) << c.what;
        EXPECT_EQ(image->palette[3 * 7 + 1], 248) << c.what;
    }
}

TEST(PcxFile, DecoderRefusesWhatTheGameWouldMisread)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* mentions;
    };
    // Byte 3 is the number of bits a pixel and byte 65 the number of planes. HandMadePcx sets them
    // to 8 and 1, and these cases spoil one or both.
    std::vector<uint8_t> fourByFour = HandMadePcx(2, 1, {1, 2});
    fourByFour[3] = 4;
    fourByFour[65] = 4;
    std::vector<uint8_t> twoPlanes = HandMadePcx(2, 1, {1, 2});
    twoPlanes[65] = 2;
    std::vector<uint8_t> trueColour = HandMadePcx(2, 1, {1, 2, 3, 4, 5, 6});
    trueColour[65] = 3;
    std::vector<uint8_t> notPcx = HandMadePcx(2, 1, {1, 2});
    notPcx[0] = 'P';
    std::vector<uint8_t> inverted = HandMadePcx(2, 1, {1, 2});
    inverted[4] = 9; // x minimum past x maximum
    // Two data bytes after the 128 of the header make 130, so the cut removes the marker and the
    // palette. What is left is the header palette of 16 colours, which has no colour 40.
    std::vector<uint8_t> headerOnly = HandMadePcx(2, 1, {3, 40});
    headerOnly.resize(130); // no 256-colour palette
    // 640 x 200 is 128000 pixels. At 63 pixels for two bytes that needs 4064 bytes of data, far
    // more than the file has, so it can be refused by its size alone. The width of 4097 is one
    // past the limit.
    const Case cases[] = {
        {"too short", std::vector<uint8_t>(100, 10), "too short"},
        {"not a PCX", notPcx, "not a PCX"},
        {"four planes of four bits", fourByFour, "4 plane(s) of 4 bits"},
        {"two planes of eight bits", twoPlanes, "2 plane(s) of 8 bits"},
        {"no pixels", inverted, "no pixels"},
        {"too wide", HandMadePcx(4097, 1, {0xFF, 1}), "up to 4096"},
        {"data ends early", HandMadePcx(4, 2, {1, 2, 3}), "after 4 of 8"},
        {"more pixels than data can hold", HandMadePcx(640, 200, {0xFF, 1}), "cannot fit"},
        {"colour past the header palette", headerOnly, "uses colour 40"},
        {"true colour has no palette", trueColour, "true-colour"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeIndexedPcx(c.file, error)) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PcxFile, PaddedRowsAndHeaderPalettesReadAsTheGameReadsThem)
{
    std::string error;
    // Rows are stored as four bytes for three pixels. The fourth byte of each row is padding and
    // must not turn up among the pixels or shift the second row.
    const auto padded = DecodeIndexedPcx(HandMadePcx(3, 2, {1, 2, 3, 0, 4, 5, 6, 0}, 4), error);
    ASSERT_TRUE(padded) << error;
    EXPECT_EQ(padded->width, 3);
    EXPECT_EQ(padded->indices, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

    std::vector<uint8_t> headerOnly = HandMadePcx(2, 1, {3, 15});
    headerOnly.resize(130);
    // The header palette starts at byte 16 with three bytes a colour, so the red of colour 15 is
    // byte 16 + 45 = 61.
    headerOnly[16 + 3 * 15] = 77;
    const auto sixteen = DecodeIndexedPcx(headerOnly, error);
    ASSERT_TRUE(sixteen) << error;
    EXPECT_EQ(sixteen->indices, (std::vector<uint8_t>{3, 15}));
    EXPECT_EQ(sixteen->palette[3 * 15], 77);
    EXPECT_EQ(sixteen->palette[3 * 16], 0) << "only 16 colours come from the header";
}

// Since 7 and 256 have no common factor, any 256 pixels in a row take on each index once. The
// palette bytes wrap round at 256.
IndexedImage Indexed(int w, int h)
{
    IndexedImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.indices.push_back(static_cast<uint8_t>(i * 7 % 256));
    for (int i = 0; i < 768; ++i)
        image.palette[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 13);
    return image;
}

TEST(PcxFile, HeaderAndTrailerAreWhatTheGameReads)
{
    const std::vector<uint8_t> file = EncodePcx(Indexed(640, 3), false);
    // The header of 128 bytes and the palette of 768 make 896, so a larger file has room for pixel
    // data.
    ASSERT_GT(file.size(), 896u);
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ(file[4] | (file[5] << 8), 0);
    EXPECT_EQ(file[8] | (file[9] << 8), 639);
    EXPECT_EQ(file[10] | (file[11] << 8), 2);
    EXPECT_EQ(file[65], 1);
    EXPECT_EQ(file[66] | (file[67] << 8), 640);
    // Counted from the end, as the palette has a fixed place there: 768 bytes of colours with the
    // marker just before them.
    EXPECT_EQ(file[file.size() - 769], 12);
    EXPECT_EQ(file[file.size() - 768], 0);
    EXPECT_EQ(file[file.size() - 1], static_cast<uint8_t>(767 * 13));
}

TEST(PcxFile, EncodeThenDecodeKeepsEveryIndex)
{
    // 38 x 9 is 342 pixels, enough to reach all 256 indices. The even width matters too, since an
    // odd one would come back a column wider.
    const IndexedImage image = Indexed(38, 9); // every index value appears
    std::string error;
    const auto back = DecodeIndexedPcx(EncodePcx(image, false), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 38);
    EXPECT_EQ(back->height, 9);
    EXPECT_EQ(back->indices, image.indices);
    EXPECT_EQ(back->palette, image.palette);
}

TEST(PcxFile, OddWidthGainsAColumn)
{
    IndexedImage image = Indexed(3, 2);
    // The two rows end in different values, so the added column shows where it came from. An
    // opaque picture repeats the last pixel of the row, giving 200 and 9; a keyed one gets a
    // transparent pixel instead.
    image.indices = {5, 6, 200, 9, 9, 9};
    std::string error;
    const auto opaque = DecodeIndexedPcx(EncodePcx(image, false), error);
    ASSERT_TRUE(opaque) << error;
    EXPECT_EQ(opaque->width, 4);
    EXPECT_EQ(opaque->indices, (std::vector<uint8_t>{5, 6, 200, 200, 9, 9, 9, 9}));
    const auto keyed = DecodeIndexedPcx(EncodePcx(image, true), error);
    ASSERT_TRUE(keyed) << error;
    EXPECT_EQ(keyed->indices, (std::vector<uint8_t>{5, 6, 200, kKeyIndex, 9, 9, 9, kKeyIndex}));
}

// Looks a pixel's colour up through the palette, so tests can compare colours without depending on
// the order in which the quantiser placed them.
std::array<uint8_t, 3> PaletteColour(const IndexedImage& image, size_t i)
{
    const uint8_t index = image.indices[i];
    return {image.palette[index * 3u], image.palette[index * 3u + 1], image.palette[index * 3u + 2]};
}

TEST(Quantise, UpTo256ColoursAreKeptExactly)
{
    // 16 x 16 pixels, each its own colour, black among them.
    const RgbaImage image = MakeRgba(16, 16, [](int x, int y) {
        // Red and green alone tell the pixels apart, so there are exactly 256 colours, as many as
        // an unkeyed palette holds.
        return std::array<int, 4>{x * 17, y * 17, (x * 16 + y) % 251, 255};
    });
    const IndexedImage indexed = QuantiseRgba(image, false);
    ASSERT_EQ(indexed.indices.size(), 256u);
    for (size_t i = 0; i < 256; ++i) {
        const auto c = PaletteColour(indexed, i);
        EXPECT_EQ(c[0], image.rgba[i * 4]) << i;
        EXPECT_EQ(c[1], image.rgba[i * 4 + 1]) << i;
        EXPECT_EQ(c[2], image.rgba[i * 4 + 2]) << i;
    }
}

TEST(Quantise, KeyedPicturesKeepTheKeyApartAndLiftDarkColours)
{
    // 255 opaque colours plus transparency still fit exactly beside the key.
    const RgbaImage image = MakeRgba(16, 16, [](int x, int y) {
        // The colour of a transparent pixel must not matter: this grey has to become the key
        // rather than use up a palette entry.
        if (x == 15 && y == 15)
            return std::array<int, 4>{90, 90, 90, 0};
        if (x == 0 && y == 0)
            return std::array<int, 4>{0, 0, 0, 255};
        // An alpha of 200 still counts as opaque, so this pixel keeps a colour of its own instead
        // of the key.
        if (x == 1 && y == 0)
            return std::array<int, 4>{7, 7, 7, 200};
        return std::array<int, 4>{x * 17, y * 17, 200, 255};
    });
    const IndexedImage indexed = QuantiseRgba(image, true);
    EXPECT_EQ(indexed.palette[0], 0);
    EXPECT_EQ(indexed.palette[1], 0);
    EXPECT_EQ(indexed.palette[2], 0);
    // Pixel 255 is x 15, y 15 in a row length of 16, the transparent one.
    EXPECT_EQ(indexed.indices[255], kKeyIndex);
    for (size_t i = 0; i < 255; ++i) {
        EXPECT_NE(indexed.indices[i], kKeyIndex) << i;
        const auto c = PaletteColour(indexed, i);
        // Pixels 0 and 1 are 0, 0, 0 and 7, 7, 7. Both become 8, 8, 8, which keeps them apart from
        // the black of the key. The others have blue 200 and stay exactly as they were.
        const bool lifted = i < 2;
        EXPECT_EQ(c[0], lifted ? 8 : image.rgba[i * 4]) << i;
        EXPECT_EQ(c[1], lifted ? 8 : image.rgba[i * 4 + 1]) << i;
        EXPECT_EQ(c[2], lifted ? 8 : image.rgba[i * 4 + 2]) << i;
    }
    // Unkeyed, black stays black.
    const IndexedImage plain = QuantiseRgba(image, false);
    EXPECT_EQ(PaletteColour(plain, 0), (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST(Quantise, ManyColoursFitIn256AndStayClose)
{
    // Each pixel has its own pair of red and green, so 64 x 64 pixels give 4096 colours, far more
    // than a palette can hold.
    const auto colour = [](int x, int y) { return std::array<int, 4>{x * 4, y * 4, (x ^ y) * 4, 255}; };
    const RgbaImage image = MakeRgba(64, 64, colour); // 4096 colours
    for (bool keyed : {false, true}) {
        const IndexedImage indexed = QuantiseRgba(image, keyed);
        std::set<uint8_t> used(indexed.indices.begin(), indexed.indices.end());
        // A keyed picture can use one colour fewer, as the key's entry is not open to opaque
        // pixels. The lower bound below catches a palette that is mostly wasted.
        EXPECT_LE(used.size(), keyed ? 255u : 256u);
        EXPECT_GT(used.size(), 200u);
        long long error = 0;
        for (size_t i = 0; i < indexed.indices.size(); ++i) {
            const auto c = PaletteColour(indexed, i);
            for (int ch = 0; ch < 3; ++ch)
                error += std::abs(c[ch] - image.rgba[i * 4 + static_cast<size_t>(ch)]);
            if (keyed) {
                ASSERT_NE(indexed.indices[i], kKeyIndex) << i;
                // A colour counts as too dark when all three channels are below 8; one brighter
                // channel is enough to leave it alone.
                EXPECT_FALSE(c[0] < 8 && c[1] < 8 && c[2] < 8) << i;
            }
            // No other palette entry is closer than the one chosen.
            const auto distance = [&](size_t entry) {
                // The sum of the squared channel differences: 3, 4 and 0 give 25.
                int d = 0;
                for (size_t ch = 0; ch < 3; ++ch) {
                    const int diff = indexed.palette[entry * 3 + ch] - image.rgba[i * 4 + ch];
                    d += diff * diff;
                }
                return d;
            };
            const int chosen = distance(indexed.indices[i]);
            // For keyed pictures the search starts past the key's entry. Its black may be the
            // nearest colour to a dark pixel, yet an opaque pixel must not use it.
            for (size_t entry = keyed ? 1 : 0; entry < 256; ++entry)
                ASSERT_GE(distance(entry), chosen) << "pixel " << i << " entry " << entry;
        }
        // A 16-level grid per channel would be about 8 a channel off; the cut does better.
        EXPECT_LT(static_cast<double>(error) / (4096.0 * 3), 8.0);
        // The same pixels always give the same file.
        const IndexedImage again = QuantiseRgba(image, keyed);
        EXPECT_EQ(again.indices, indexed.indices);
        EXPECT_EQ(again.palette, indexed.palette);
    }
}

TEST(Quantise, PictureToPcxFileAndBackKeepsAFewColoursExactly)
{
    const RgbaImage image = MakeRgba(9, 4, [](int x, int y) {
        // 9 x 4 pixels cannot hold more than 36 colours, so reducing them to a palette must lose
        // nothing.
        return std::array<int, 4>{x * 31, 255 - y * 60, x == y ? 0 : 128, 255};
    });
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    ASSERT_TRUE(WritePcx(dir / "p.pcx", QuantiseRgba(image, false), false, error)) << error;
    const auto read = ReadIndexedPcx(dir / "p.pcx", error);
    ASSERT_TRUE(read) << error;
    const RgbaImage back = IndexedToRgba(*read);
    // The odd width of 9 gains a column in the file. It repeats the last one, so column 9 is
    // compared with column 8 of the source.
    ASSERT_EQ(back.width, 10);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x)
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(back.pixel(x, y)[ch], image.pixel(std::min(x, 8), y)[ch]) << x << "," << y;
}

} // namespace

} // namespace tarvek
