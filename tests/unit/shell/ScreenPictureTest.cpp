// Whole-screen pictures: the opening animation's pictures fill the screen whatever their size.

#include "media/Image.h"
#include "shell/Screens.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// Checks how a picture is scaled onto the whole screen. Each test picture numbers its pixels from
// a base, row by row, so a value read back tells which source pixel was drawn there, and a screen
// numbered from 500 shows what was left alone.
Image Filled(int32_t w, int32_t h, uint16_t base)
{
    Image image;
    CreateImage(image, w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.at(x, y) = static_cast<uint16_t>(base + y * w + x);
    return image;
}

} // namespace

TEST(WholeScreenPicture, ASmallerPictureIsStretchedOverEveryPixel)
{
    Image screen = Filled(8, 6, 500);
    const Image picture = Filled(2, 3, 1);
    DrawWholeScreen(screen, picture);
    // Each source pixel covers a block 4 wide and 2 high: screen (5, 3) takes picture (1, 1),
    // which is 1 + 1 * 2 + 1 = 4.
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(screen.at(x, y), picture.at(x / 4, y / 2)) << x << "," << y;
}

TEST(WholeScreenPicture, ALargerPictureIsShrunkAndOneOfScreenSizeCopiedWithItsBlack)
{
    Image screen = Filled(4, 4, 500);
    const Image big = Filled(8, 8, 1);
    DrawWholeScreen(screen, big);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(screen.at(x, y), big.at(2 * x, 2 * y));

    Image same = Filled(4, 4, 0); // pixel (0, 0) is 0, the colour key: drawn all the same
    DrawWholeScreen(screen, same);
    EXPECT_EQ(screen.at(0, 0), 0);
    EXPECT_EQ(screen.at(3, 3), same.at(3, 3));
}

TEST(WholeScreenPicture, AnEmptyPictureLeavesTheScreen)
{
    Image screen = Filled(4, 4, 500);
    DrawWholeScreen(screen, Image{});
    // The untouched value: 500 + 2 * 4 + 2 = 510.
    EXPECT_EQ(screen.at(2, 2), 510);
}

} // namespace tarvek
