/*
 * Checks how RGBA colours become 16-bit sprite pixels in which 0 marks a transparent spot. Opaque
 * colours that would turn into 0, either directly or after the step down to 5-5-5, must be
 * replaced by kNudgedBlack so they stay visible. The last test runs packing and unpacking against
 * each other over the full 16-bit range.
 */
#include "Vsp16Writer.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

struct PixelCase {
    uint8_t r, g, b, a;
    uint16_t expected;
};

TEST(SpriteColour, PacksKeysAndNudges)
{
    const PixelCase cases[] = {
        {255, 255, 255, 255, 0xFFFF},
        {255, 0, 0, 255, 0xF800},
        {0, 255, 0, 255, 0x07E0},
        {0, 0, 255, 255, 0x001F},
        {123, 45, 67, 255, 0x7968}, // low bits dropped: 15, 11, 8
        {8, 0, 0, 255, 0x0800},
        {0, 0, 8, 255, 0x0001},
        {0, 8, 0, 255, 0x0040},     // the darkest green that survives 5-5-5
        {0, 0, 0, 255, kNudgedBlack},
        {7, 3, 7, 255, kNudgedBlack}, // packs to 0
        {0, 4, 0, 255, kNudgedBlack}, // packs to 0x0020, which 5-5-5 turns into 0
        {7, 7, 7, 255, kNudgedBlack},
        {255, 255, 255, 127, 0},     // just below half: the key
        {255, 255, 255, 128, 0xFFFF},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 128, kNudgedBlack},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpritePixel(c.r, c.g, c.b, c.a), c.expected)
            << int(c.r) << "," << int(c.g) << "," << int(c.b) << " alpha " << int(c.a);
}

TEST(SpriteColour, NudgedBlackSurvivesBothDisplays)
{
    // Green loses its lowest bit in 5-5-5, so 0x0020 becomes 0 there while 0x0040 survives as
    // 0x0020.
    EXPECT_FALSE(IsKeyOnAnyDisplay(kNudgedBlack));
    // The game's own 5-6-5 to 5-5-5 conversion.
    const uint16_t as555 = static_cast<uint16_t>((((kNudgedBlack >> 6) << 5) & 0x7FFF) | (kNudgedBlack & 0x1F));
    EXPECT_NE(as555, 0);
    EXPECT_TRUE(IsKeyOnAnyDisplay(0x0000));
    EXPECT_TRUE(IsKeyOnAnyDisplay(0x0020));
    EXPECT_FALSE(IsKeyOnAnyDisplay(0x0040));
    EXPECT_FALSE(IsKeyOnAnyDisplay(0x0001));
    EXPECT_FALSE(IsKeyOnAnyDisplay(0x0800));
}

TEST(SpriteColour, UnpackThenPackIsExactForEveryValue)
{
    // The counter is wider than 16 bits on purpose: a uint16_t would wrap after 0xFFFF and the
    // loop would not end.
    for (unsigned p = 0; p <= 0xFFFF; ++p) {
        uint8_t r = 0, g = 0, b = 0;
        Unpack565(static_cast<uint16_t>(p), r, g, b);
        ASSERT_EQ(Pack565(r, g, b), p) << std::hex << p;
    }
    uint8_t r = 0, g = 0, b = 0;
    Unpack565(0xFFFF, r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
}

} // namespace

} // namespace tarvek
