/*
 * Checks the darken, lighten and tint effects on 16-bit pictures, the packing and conversion of
 * pixels in the 5-6-5 and 5-5-5 layouts, and the small integer helpers. The first tests compare
 * chosen pixels with hand-worked values. The last one runs the effects over pseudo-random pictures
 * and compares the result with ShadeModel and TintModel, which restate the arithmetic for a single
 * pixel. The display format is state shared between tests, so the test that switches it to 5-5-5
 * sets it back to 5-6-5.
 */
#include "media/Display.h"
#include "media/Helpers.h"
#include "media/Image.h"
#include "media/PixelFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tarvek {

namespace {

Image Filled(int w, int h, uint16_t colour)
{
    Image img;
    CreateImage(img, w, h);
    FillImage(img, colour);
    return img;
}

// The arguments are field values, not 0..255 components, and are not masked: a green of 64 would
// spill into red. Rgb565(10, 20, 30) is 0x5000 | 0x0280 | 0x1E = 0x529E.
uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }
// Red sits one bit lower than in 5-6-5 because green has five bits here; with fields of 0..31 the
// top bit stays clear.
uint16_t Rgb555(int r, int g, int b) { return static_cast<uint16_t>(r << 10 | g << 5 | b); }

TEST(ColourEffects, DarkenAndLightenPerChannel)
{
    struct Case {
        const char* name;
        void (*effect)(Image&, int32_t, int32_t, int32_t, int32_t, int32_t);
        uint16_t before;
        int amount;
        uint16_t after;
    };
    // Six-bit green has twice the levels of red and blue, so in 5-6-5 it moves by twice the
    // amount: 60 + 2 * 3 = 66 is capped to 63, while blue's 28 + 3 lands exactly on its limit of
    // 31.
    const Case cases[] = {
        {"565 darken by 1 lowers green by 2", Darken565, Rgb565(10, 20, 30), 1, Rgb565(9, 18, 29)},
        {"555 darken by 1 lowers green by 1", Darken555, Rgb555(10, 20, 30), 1, Rgb555(9, 19, 29)},
        {"565 darken floors at 0", Darken565, Rgb565(2, 3, 1), 5, Rgb565(0, 0, 0)},
        {"555 darken floors at 0", Darken555, Rgb555(2, 3, 1), 5, Rgb555(0, 0, 0)},
        {"565 lighten caps", Lighten565, Rgb565(30, 60, 28), 3, Rgb565(31, 63, 31)},
        {"555 lighten caps", Lighten555, Rgb555(30, 29, 28), 3, Rgb555(31, 31, 31)},
        {"565 lighten", Lighten565, Rgb565(1, 1, 1), 2, Rgb565(3, 5, 3)},
    };
    for (const auto& c : cases) {
        Image img = Filled(10, 10, c.before);
        c.effect(img, 0, 0, 9, 9, c.amount);
        EXPECT_EQ(img.at(5, 5), c.after) << c.name;
    }
}

TEST(ColourEffects, RectangleIsOrderedClampedAndInclusive)
{
    Image img = Filled(10, 10, Rgb565(10, 10, 10));
    Darken565(img, 20, 20, 6, 7, 1); // reversed corners, clamped to the image
    // Sorted, the rectangle is x 6..20 and y 7..20, then cut to 9 on both axes. (6, 7) and (9, 9)
    // are its inclusive corners; (5, 7) and (6, 6) lie one pixel outside.
    EXPECT_EQ(img.at(6, 7), Rgb565(9, 8, 9));
    EXPECT_EQ(img.at(9, 9), Rgb565(9, 8, 9));
    EXPECT_EQ(img.at(5, 7), Rgb565(10, 10, 10));
    EXPECT_EQ(img.at(6, 6), Rgb565(10, 10, 10));

    // Right or bottom edges at 4 or less leave the image alone, as they always did.
    Image small = Filled(10, 10, Rgb565(10, 10, 10));
    Darken565(small, 0, 0, 4, 9, 1);
    Lighten565(small, 0, 0, 9, 4, 1);
    EXPECT_EQ(small.at(0, 0), Rgb565(10, 10, 10));
    // Column 10 is one past the last. Pulling the start back to 9 would darken (9, 0), which must
    // keep its colour.
    Darken565(small, 10, 0, 20, 9, 1); // starts past the right edge
    EXPECT_EQ(small.at(9, 0), Rgb565(10, 10, 10));
}

TEST(ColourEffects, TintAveragesWithTheColourAndStaysInside)
{
    Image img = Filled(4, 4, Rgb565(31, 0, 16));
    Tint565(img, 1, 1, 2, 2, 0, 255, 128);
    // red (31*8+0)>>4 = 15, green (0*4+255)>>3 = 31, blue (16*8+128)>>4 = 16
    EXPECT_EQ(img.at(1, 1), Rgb565(15, 31, 16));
    EXPECT_EQ(img.at(2, 2), Rgb565(15, 31, 16));
    EXPECT_EQ(img.at(0, 0), Rgb565(31, 0, 16));
    EXPECT_EQ(img.at(3, 3), Rgb565(31, 0, 16));

    Image img555 = Filled(4, 4, Rgb555(31, 0, 16));
    Tint555(img555, 0, 0, 3, 3, 0, 255, 128);
    // Five-bit green follows the same formula as red and blue: (0*8+255)>>4 = 15, where six-bit
    // green gave 31.
    EXPECT_EQ(img555.at(0, 0), Rgb555(15, 15, 16));

    // A rectangle leaving the image is clipped to it (a hero effect at the screen's edge).
    Image edge = Filled(4, 4, Rgb565(31, 0, 16));
    Tint565(edge, -10, -10, 100, 100, 0, 0, 0);
    // Averaging with black halves the components, rounding down: (31*8+0)>>4 = 15 and (16*8+0)>>4
    // = 8.
    EXPECT_EQ(edge.at(0, 0), Rgb565(15, 0, 8));
    EXPECT_EQ(edge.at(3, 3), Rgb565(15, 0, 8));
    // Reversed corners are not sorted here, unlike in Darken565. The white tint would visibly
    // change (3, 3) if they were.
    Tint565(edge, 3, 3, 2, 2, 255, 255, 255); // x2 < x1: nothing
    EXPECT_EQ(edge.at(3, 3), Rgb565(15, 0, 8));
}

TEST(ColourEffects, DispatchFollowsTheDisplayFormat)
{
    SetDisplayPixelFormat(PixelFormat::Rgb555);
    Image img = Filled(8, 8, Rgb555(10, 20, 30));
    // Darken is not told the layout; it has to pick it from the display format. Green going from
    // 20 to 19, not 18, shows that the 5-5-5 rule was used.
    Darken(img, 0, 0, 7, 7, 1);
    EXPECT_EQ(img.at(0, 0), Rgb555(9, 19, 29));
    EXPECT_EQ(PackDisplayColour(255, 255, 255), 0x7FFF);
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    EXPECT_EQ(PackDisplayColour(255, 255, 255), 0xFFFF);
}

TEST(PixelFormats, PackingAndConversion)
{
    EXPECT_EQ(PackRGB565(255, 255, 255), 0xFFFF);
    EXPECT_EQ(PackRGB565(7, 3, 7), 0) << "near-black packs to the colour key";
    // 8 >> 3 and 4 >> 2 are both 1, so these are the smallest components that reach the lowest bit
    // of their fields.
    EXPECT_EQ(PackRGB565(8, 4, 8), Rgb565(1, 1, 1));
    EXPECT_EQ(PackRGB565(0x12, 0x34, 0x56), Rgb565(0x12 >> 3, 0x34 >> 2, 0x56 >> 3));

    Image img;
    CreateImage(img, 3, 1);
    img.at(0, 0) = 0xFFFF;
    img.at(1, 0) = 0x0020; // only green's lowest bit: becomes the colour key on 5-5-5
    // Green loses its lowest bit in the conversion, 42 >> 1 = 21, while red and blue keep their
    // values and red moves down one bit.
    img.at(2, 0) = Rgb565(31, 42, 7);
    Convert565To555(img);
    EXPECT_EQ(img.at(0, 0), 0x7FFF);
    EXPECT_EQ(img.at(1, 0), 0);
    EXPECT_EQ(img.at(2, 0), Rgb555(31, 21, 7));
}

TEST(Helpers, IntegerHelpers)
{
    EXPECT_EQ(Sign(-7), -1);
    EXPECT_EQ(Sign(0), 0);
    EXPECT_EQ(Sign(3), 1);
    EXPECT_EQ(Min(3, 1, 2), 1);
    EXPECT_EQ(Max(3, 1, 2), 3);
    int32_t a = 1, b = 2;
    Swap(a, b);
    EXPECT_EQ(a, 2);
    int32_t v = 5;
    // Clamp changes its argument in place and both bounds belong to the range, so a value equal to
    // the lower bound stays.
    Clamp(v, 5, 10);
    EXPECT_EQ(v, 5);
    v = 12;
    Clamp(v, 0, 10);
    EXPECT_EQ(v, 10);
    // Rectangles are left, top, right, bottom with inclusive edges. These two share just the point
    // (10, 10); the next two pairs are one unit apart on one axis.
    EXPECT_TRUE(RectsOverlap({0, 0, 10, 10}, {10, 10, 20, 20})) << "touching edges overlap";
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {11, 0, 20, 10}));
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {0, 11, 10, 20}));
    // Pairs of input and expected root, rounded down. The values on either side of a square catch
    // an error of one: 15 gives 3 and 16 gives 4.
    const uint32_t roots[][2] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {15, 3}, {16, 4}, {1000000, 1000}, {999999, 999}};
    for (auto& r : roots)
        EXPECT_EQ(ISqrt(r[0]), r[1]) << r[0];
    EXPECT_EQ(ISqrt(-5), 0u);
    EXPECT_EQ(Distance(0, 0, 3, 4), 5);
    // Far apart points do not wrap round into a negative square.
    EXPECT_EQ(Distance(-100000, 0, 100000, 0), 200000);
}

} // namespace

namespace {

// The per-pixel rule, written plainly, against which the eight-at-a-time code is checked.
uint16_t ShadeModel(uint16_t p, int amount, bool is555, bool lighten)
{
    // Red starts at bit 11 or 10, and green's limit and step depend on whether it has six bits or
    // five.
    int rs = is555 ? 10 : 11, gmax = is555 ? 31 : 63, gscale = is555 ? 1 : 2;
    int r = (p >> rs) & 31, g = (p >> 5) & gmax, b = p & 31;
    int s = lighten ? 1 : -1;
    // The sums are done in int so that a result outside the field exists before it is clamped: 2 -
    // 5 is -3 and becomes 0 instead of wrapping.
    r = std::clamp(r + s * amount, 0, 31);
    g = std::clamp(g + s * gscale * amount, 0, gmax);
    b = std::clamp(b + s * amount, 0, 31);
    return static_cast<uint16_t>(r << rs | g << 5 | b);
}

uint16_t TintModel(uint16_t p, int red, int green, int blue, bool is555)
{
    int rs = is555 ? 10 : 11;
    int r = (p >> rs) & 31, b = p & 31;
    // Times 8 brings a five-bit value to the scale of a 0..255 component; the shift by 4 averages
    // the two and returns to five bits. The mask makes larger components wrap, not saturate: red
    // 31 with 300 gives 548 >> 4 = 34, and 34 & 31 = 2.
    r = ((r * 8 + red) >> 4) & 31;
    b = ((b * 8 + blue) >> 4) & 31;
    // Six-bit green needs a factor of 4 and a shift of 3 for the same average. A negative
    // component wraps as well: green 0 with -5 gives -1, which the mask turns into 63.
    int g = is555 ? ((((p >> 5) & 31) * 8 + green) >> 4) & 31 : ((((p >> 5) & 63) * 4 + green) >> 3) & 63;
    return static_cast<uint16_t>(r << rs | g << 5 | b);
}

// Fills a 37 x 6 picture with pseudo-random pixels, applies the effect to columns 3..35 of rows
// 1..5 (so both the eight-pixel steps and the odd tail run) and checks every pixel against the rule.
void ExpectEffectMatchesRule(uint32_t& seed, bool is555, const std::function<void(Image&)>& effect,
                             const std::function<uint16_t(uint16_t)>& rule, const std::string& what)
{
    Image img;
    CreateImage(img, 37, 6);
    Image before;
    CreateImage(before, 37, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 37; ++x) {
            // The seed is the caller's and carries on from call to call, so pictures differ while
            // a run stays repeatable. Unsigned overflow is intended, and the upper half is used
            // because the low bits of such a generator repeat quickly.
            seed = seed * 1664525u + 1013904223u;
            uint16_t p = static_cast<uint16_t>(seed >> 16);
            // The models return 5-5-5 pixels with a clear top bit, so the input must not have it
            // set.
            if (is555)
                p &= 0x7FFF;
            img.at(x, y) = before.at(x, y) = p;
        }
    effect(img);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 37; ++x) {
            // This must match the rectangle 3, 1, 35, 5 that the callers hand to the effect. Its
            // 33 columns make four steps of eight and one left over; row 0, columns 0..2 and
            // column 36 must come through unchanged.
            bool inside = x >= 3 && x <= 35 && y >= 1;
            uint16_t want = inside ? rule(before.at(x, y)) : before.at(x, y);
            ASSERT_EQ(img.at(x, y), want) << x << "," << y << " " << what << (is555 ? " 555" : " 565");
        }
}

TEST(ColourEffects, WideRowsMatchThePerPixelRule)
{
    uint32_t seed = 99;
    for (bool is555 : {false, true}) {
        for (bool lighten : {false, true})
            for (int amount : {0, 1, 2, 7, 31, 40}) {
                // Amount 0 must change nothing. 31 darkens a full five-bit field to 0 but leaves 1
                // of a full six-bit green (63 - 62), and 40 overshoots both.
                auto effect = is555 ? (lighten ? Lighten555 : Darken555) : (lighten ? Lighten565 : Darken565);
                ExpectEffectMatchesRule(
                    seed, is555, [&](Image& img) { effect(img, 3, 1, 35, 5, amount); },
                    [&](uint16_t p) { return ShadeModel(p, amount, is555, lighten); },
                    (lighten ? "lighten " : "darken ") + std::to_string(amount));
            }
        // Components beyond 0..255 too: the callers pass what the scripts give them.
        const int colours[][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 128}, {17, 200, 3}, {300, -5, 70000}};
        for (const auto& c : colours) {
            auto tint = is555 ? Tint555 : Tint565;
            ExpectEffectMatchesRule(
                seed, is555, [&](Image& img) { tint(img, 3, 1, 35, 5, c[0], c[1], c[2]); },
                [&](uint16_t p) { return TintModel(p, c[0], c[1], c[2], is555); },
                "tint " + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]));
        }
    }
}

} // namespace

} // namespace tarvek
