/*
 * Tests 16-bit images and the blit that copies one onto another. Creation, filling and freeing
 * come first because the blit tests build their pictures with them. Most blits are then compared
 * with a slow model that decides each destination pixel by itself, which covers clipping, centring
 * and placements outside the picture. The keyed and translucent modes are checked with hand-worked
 * pixels and again with generated rows. The display pixel format is shared state that translucent
 * blits depend on, so the test that changes it sets it back to 565.
 */
#include "media/Image.h"
#include "media/PixelFormat.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// A source whose every pixel names its own position, so a wrong offset shows up at once.
Image Numbered(int w, int h)
{
    Image img;
    CreateImage(img, w, h);
    // Rows are 64 values apart, so pixels stay distinct for sources up to 64 wide. Pixel (3, 2)
    // holds 0x1000 + 128 + 3 = 0x1083. None is zero, the value that keyed blits skip.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = static_cast<uint16_t>(0x1000 + y * 64 + x);
    return img;
}

// The fill also reaches the extra column of an odd width, while pitch padding beyond that keeps
// the zeroes from creation.
Image Filled(int w, int h, uint16_t colour)
{
    Image img;
    CreateImage(img, w, h);
    FillImage(img, colour);
    return img;
}

// Checks dest against a pixel-by-pixel model of the blit.
void ExpectModel(const Image& dest, uint16_t background, const Image& src, int x, int y)
{
    for (int dy = 0; dy < dest.height; ++dy)
        for (int dx = 0; dx < dest.width; ++dx) {
            // Placed at x = -2, destination column 0 reads source column 2. An empty source has no
            // inside, so passing Image{} demands background everywhere.
            int sx = dx - x, sy = dy - y;
            bool inside = sx >= 0 && sy >= 0 && sx < src.width && sy < src.height;
            uint16_t want = inside ? src.at(sx, sy) : background;
            ASSERT_EQ(dest.at(dx, dy), want) << "at " << dx << "," << dy << " placed " << x << "," << y;
        }
}

TEST(Image, CreateRoundsPitchAndZeroes)
{
    Image img;
    CreateImage(img, 5, 3);
    EXPECT_EQ(img.width, 5);
    EXPECT_EQ(img.pitch, 8);
    EXPECT_EQ(img.pitchBytes, 16);
    // The loop covers the whole pitch, so the three padding pixels of each row must be zero too.
    for (int i = 0; i < 8 * 3; ++i)
        EXPECT_EQ(img.pixels[i], 0);
    Image none;
    // A zero or negative side gives an empty image.
    CreateImage(none, 0, 10);
    EXPECT_TRUE(none.empty());
    CreateImage(none, 10, -1);
    EXPECT_TRUE(none.empty());
}

TEST(Image, FillStaysInsideRowsOfOddWidth)
{
    Image img = Filled(3, 2, 0xABCD);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(img.row(y)[x], 0xABCD) << "even-rounded width is filled";
    }
}

TEST(Image, FreeImagesClearsUpToLastIndex)
{
    Image set[3];
    for (auto& i : set)
        CreateImage(i, 2, 2);
    Image shared = set[0];
    // The second argument is the last index to free, not a count: 1 clears entries 0 and 1. The
    // copy made above shares the pixels of entry 0 and must outlive it.
    FreeImages(set, 1);
    EXPECT_TRUE(set[0].empty());
    EXPECT_TRUE(set[1].empty());
    EXPECT_FALSE(set[2].empty());
    EXPECT_EQ(shared.width, 2) << "a user's copy keeps its pixels";
    FreeImages(set, 99); // past the end is clamped
    EXPECT_TRUE(set[2].empty());
}

struct Placement {
    int srcW, srcH, x, y;
};

TEST(Blit, OpaqueClippingMatchesModel)
{
    // On this 16 x 10 destination, (15, 9) is the last pixel. The 17 x 11 source at (-1, -1) loses
    // one row and one column and then covers the picture exactly; the 40 x 30 one overhangs all
    // four sides.
    const Placement cases[] = {
        {4, 4, 2, 2},     {4, 4, -2, -2},  {4, 4, 14, 7},  {4, 4, 15, 9},   {5, 3, 0, 0},
        {7, 5, -3, 6},    {20, 4, -2, 1},  {40, 30, -5, -7}, {1, 1, 15, 9}, {3, 3, 13, 0},
        {16, 10, 0, 0},   {17, 11, -1, -1}, {6, 2, 10, 9},
    };
    for (const auto& c : cases) {
        Image dest = Filled(16, 10, 0x7777);
        Image src = Numbered(c.srcW, c.srcH);
        Blit(dest, c.x, c.y, src, false, BlitOpaque);
        ExpectModel(dest, 0x7777, src, c.x, c.y);
    }
}

TEST(Blit, EntirelyOutsideDrawsNothing)
{
    // The first four only touch an edge: x = 16 is one past the last column, and a 4-wide source
    // at -4 ends at column -1. An off-by-one in the clipping would draw a strip here.
    const Placement cases[] = {{4, 4, 16, 0}, {4, 4, -4, 0}, {4, 4, 0, 10}, {4, 4, 0, -4}, {4, 4, 100, 100}};
    for (const auto& c : cases) {
        Image dest = Filled(16, 10, 0x7777);
        Blit(dest, c.x, c.y, Numbered(c.srcW, c.srcH), false, BlitOpaque);
        ExpectModel(dest, 0x7777, Image{}, 0, 0);
    }
}

TEST(Blit, WiderSourceAtNegativeXIsClippedOnBothSides)
{
    Image dest = Filled(6, 4, 0x1111);
    Image src = Numbered(20, 2);
    // Source columns 5 to 10 are visible: five are cut on the left and nine on the right. The left
    // cut must both move the source start and shorten the row.
    Blit(dest, -5, 1, src, false, BlitOpaque);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(dest.at(x, 1), src.at(x + 5, 0));
        EXPECT_EQ(dest.at(x, 2), src.at(x + 5, 1));
        EXPECT_EQ(dest.at(x, 0), 0x1111);
        EXPECT_EQ(dest.at(x, 3), 0x1111);
    }
    EXPECT_EQ(dest.row(1)[6], 0) << "the pitch padding past the width is untouched";
    EXPECT_EQ(dest.row(1)[7], 0);
}

TEST(Blit, CentredAtOriginShowsLowerRightQuarter)
{
    Image dest = Filled(16, 16, 0);
    Image src = Numbered(8, 6);
    Blit(dest, 0, 0, src, true, BlitOpaque);
    // Half of 8 x 6 is subtracted from the position, which puts the corner at (-4, -3).
    ExpectModel(dest, 0, src, -4, -3);
    // Odd sizes halve downwards.
    Image odd = Numbered(7, 5);
    Image dest2 = Filled(16, 16, 0);
    Blit(dest2, 8, 8, odd, true, BlitOpaque);
    // 7 / 2 = 3 and 5 / 2 = 2, so the corner is at (8 - 3, 8 - 2) = (5, 6).
    ExpectModel(dest2, 0, odd, 5, 6);
}

TEST(Blit, KeyedSkipsZeroPixels)
{
    Image dest = Filled(6, 1, 0x2222);
    Image src;
    CreateImage(src, 5, 1);
    const uint16_t row[5] = {0, 0x1234, 0, 0xFFFF, 0};
    for (int x = 0; x < 5; ++x)
        src.at(x, 0) = row[x];
    // Source pixels 0, 2 and 4 are zero and land on columns 1, 3 and 5, which keep the background.
    // Column 0 lies left of the source.
    Blit(dest, 1, 0, src, false, BlitKeyed);
    const uint16_t want[6] = {0x2222, 0x2222, 0x1234, 0x2222, 0xFFFF, 0x2222};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(dest.at(x, 0), want[x]) << x;
}

TEST(Blit, TranslucentAveragesWithTheFormatsMask)
{
    struct Case {
        PixelFormat format;
        uint16_t src, dst, want;
    };
    // Second row: 0xF800 halves to 0x7C00 and masks to 0x7800, 0x001F halves to 0x000F, and the
    // sum is 0x780F. Without the mask, a channel's lowest bit would slide into the channel below
    // it.
    const Case cases[] = {
        // White over black: each channel halves, losing its lowest bit.
        {PixelFormat::Rgb565, 0xFFFF, 0x0000, 0x7BEF},
        {PixelFormat::Rgb565, 0xF800, 0x001F, 0x780F},
        {PixelFormat::Rgb565, 0x0000, 0x1234, 0x1234}, // colour key: left alone
        {PixelFormat::Rgb555, 0x7FFF, 0x0000, 0x3DEF},
        {PixelFormat::Rgb555, 0x7C00, 0x03E0, 0x3DE0},
        {PixelFormat::Rgb555, 0x0000, 0x1234, 0x1234},
    };
    for (const auto& c : cases) {
        // The format must be set before the blit, which takes its mask from it.
        SetDisplayPixelFormat(c.format);
        Image dest = Filled(3, 1, c.dst);
        Image src = Filled(3, 1, c.src);
        Blit(dest, 0, 0, src, false, BlitTranslucent);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dest.at(x, 0), c.want) << std::hex << c.src << " over " << c.dst;
    }
    SetDisplayPixelFormat(PixelFormat::Rgb565);
}

TEST(Blit, OtherModesAndEmptyImagesDrawNothing)
{
    for (int mode : {2, 4, -1, 255}) {
        Image dest = Filled(4, 4, 0x5555);
        Blit(dest, 0, 0, Filled(4, 4, 0x1111), false, mode);
        ExpectModel(dest, 0x5555, Image{}, 0, 0);
    }
    Image dest = Filled(4, 4, 0x5555);
    Blit(dest, 0, 0, Image{}, false, BlitOpaque);
    ExpectModel(dest, 0x5555, Image{}, 0, 0);
    Image empty;
    Blit(empty, 0, 0, Filled(4, 4, 1), false, BlitOpaque); // must not crash
}

} // namespace

namespace {

TEST(Blit, KeyedAndTranslucentRowsOfEveryWidthMatchThePerPixelRule)
{
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    uint32_t seed = 5;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<uint16_t>(seed >> 16);
    };
    // Placed at x = 2, even the widest row ends at column 21 of 24. Nothing is clipped, and the
    // untouched columns on both sides reveal a row that writes too far.
    for (int mode : {BlitKeyed, BlitTranslucent})
        for (int width = 1; width <= 20; ++width) {
            Image dest, before, src;
            CreateImage(dest, 24, 2);
            CreateImage(src, width, 2);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 24; ++x)
                    dest.at(x, y) = next();
                // About a third of the source pixels are made zero, so skipped and drawn pixels
                // mix within a row.
                for (int x = 0; x < width; ++x)
                    src.at(x, y) = (next() % 3 == 0) ? 0 : next();
            }
            before = dest;
            // Copying an Image shares its pixels, so the snapshot needs a buffer of its own;
            // otherwise the blit would change the expected values as well.
            before.pixels = std::make_shared<uint16_t[]>(static_cast<size_t>(dest.pitch) * 2);
            std::copy(dest.pixels.get(), dest.pixels.get() + dest.pitch * 2, before.pixels.get());
            Blit(dest, 2, 0, src, false, mode);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 24; ++x) {
                    uint16_t d = before.at(x, y);
                    uint16_t want = d;
                    if (x >= 2 && x < 2 + width) {
                        uint16_t s = src.at(x - 2, y);
                        if (s != 0)
                            want = mode == BlitKeyed ? s : static_cast<uint16_t>(((s >> 1) & 0x7BEF) + ((d >> 1) & 0x7BEF));
                    }
                    ASSERT_EQ(dest.at(x, y), want) << "mode " << mode << " width " << width << " at " << x;
                }
        }
}

} // namespace

} // namespace tarvek
