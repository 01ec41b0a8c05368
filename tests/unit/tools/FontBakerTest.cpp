/*
 * Bakes fonts with BakeFont into lists of 256 frames, indexed by character code, and checks the
 * ink, the sizes and the errors that come back. The fixture's SetUp fills a set of options, a test
 * changes some of them, and Bake() uses whatever they hold at that moment, so changes add up from
 * one bake to the next within a test. Tests that need a system font are skipped where it is not
 * installed. The last test leaves fonts aside and checks the table from Windows-1252 codes to
 * Unicode.
 */
#include "FontBaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tarvek {

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontBaker : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kDejaVu))
            GTEST_SKIP() << kDejaVu << " is missing (Debian package fonts-dejavu-core)";
        options.fontFile = kDejaVu;
        options.pixelSize = 14;
    }
    // A failed bake is recorded as a test failure and gives an empty list, so check for 256 frames
    // before indexing.
    std::vector<Vsp16Frame> Bake()
    {
        std::string error;
        auto frames = BakeFont(options, error);
        EXPECT_TRUE(frames) << error;
        return frames ? *frames : std::vector<Vsp16Frame>{};
    }
    // Counts pixels of exactly this 5-6-5 value; 0 is the transparent key and 0xFFFF the white ink
    // of the default options.
    static size_t Count(const Vsp16Frame& f, uint16_t value) { return static_cast<size_t>(std::count(f.pixels.begin(), f.pixels.end(), value)); }

    FontBakeOptions options;
};

TEST_F(FontBaker, TwoHundredFiftySixFramesOfOneHeight)
{
    const auto frames = Bake();
    ASSERT_EQ(frames.size(), 256u);
    int height = 0, withGlyph = 0;
    for (const Vsp16Frame& f : frames) {
        if (f.empty())
            continue;
        ++withGlyph;
        // The first frame that is not empty sets the height the others must share.
        if (height == 0)
            height = f.height;
        EXPECT_EQ(f.height, height);
        EXPECT_EQ(f.pixels.size(), static_cast<size_t>(f.width) * f.height);
    }
    EXPECT_GE(height, 14);
    EXPECT_GT(withGlyph, 180); // printable ASCII, the Windows-1252 extras and Latin-1

    EXPECT_FALSE(frames['A'].empty());
    EXPECT_GT(Count(frames['A'], 0xFFFF), 10u);
    // Ink and key together make up every pixel, so there are no shades between them.
    EXPECT_EQ(Count(frames['A'], 0xFFFF) + Count(frames['A'], 0), frames['A'].pixels.size());
    for (int code : {0, 1, 31, 127, 0x81})
        EXPECT_TRUE(frames[static_cast<size_t>(code)].empty()) << code;
    EXPECT_FALSE(frames[0x80].empty()); // the euro sign
    EXPECT_FALSE(frames[0xE9].empty());
    // The space advances the text but draws nothing.
    EXPECT_GT(frames[' '].width, 0);
    EXPECT_EQ(Count(frames[' '], 0), frames[' '].pixels.size());
    // A descender reaches below a capital's baseline row.
    const auto lowestInk = [](const Vsp16Frame& f) {
        for (int y = f.height - 1; y >= 0; --y)
            for (int x = 0; x < f.width; ++x)
                if (f.pixels[static_cast<size_t>(y) * f.width + x] != 0)
                    return y;
        return -1;
    };
    EXPECT_GT(lowestInk(frames['g']), lowestInk(frames['A']));
}

TEST_F(FontBaker, CodesOutsideTheRangeStayEmpty)
{
    // Both ends belong to the range. The list keeps its 256 entries all the same, so a code is
    // still its own index.
    options.first = 'A';
    options.last = 'Z';
    const auto frames = Bake();
    ASSERT_EQ(frames.size(), 256u);
    EXPECT_FALSE(frames['A'].empty());
    EXPECT_FALSE(frames['Z'].empty());
    EXPECT_TRUE(frames['@'].empty());
    EXPECT_TRUE(frames['a'].empty());
    EXPECT_TRUE(frames[' '].empty());
}

TEST_F(FontBaker, OutlineRingsTheGlyphAndBlackInkIsNeverTheKey)
{
    // Baked before the options change, as the measure for the ringed frames.
    const auto plain = Bake();
    options.outline = true;
    // Black ink would pack to 0, the key, and vanish; it is expected as kNudgedBlack instead.
    options.colour[0] = options.colour[1] = options.colour[2] = 0;
    options.outlineColour[0] = 255;
    options.outlineColour[1] = options.outlineColour[2] = 0;
    const auto ringed = Bake();
    ASSERT_EQ(ringed.size(), 256u);
    const Vsp16Frame& a = ringed['A'];
    // The ring adds one pixel on each side, hence 2 in both directions.
    EXPECT_EQ(a.height, plain['A'].height + 2);
    EXPECT_EQ(a.width, plain['A'].width + 2);
    // The ring lies around the glyph and takes no ink away from it.
    EXPECT_EQ(Count(a, kNudgedBlack), Count(plain['A'], 0xFFFF));
    // 0xF800 is full red in 5-6-5, 31 << 11, the outline colour set above.
    EXPECT_GT(Count(a, 0xF800), 0u);
    // Every ink pixel has ring or ink around it, and the frame's border row is never ink.
    for (int x = 0; x < a.width; ++x) {
        EXPECT_NE(a.pixels[static_cast<size_t>(x)], kNudgedBlack);
        EXPECT_NE(a.pixels[static_cast<size_t>(a.height - 1) * a.width + x], kNudgedBlack);
    }
    // The outermost rows and columns are left out, so all eight neighbours of a pixel lie inside
    // the frame.
    for (int y = 1; y + 1 < a.height; ++y)
        for (int x = 1; x + 1 < a.width; ++x) {
            if (a.pixels[static_cast<size_t>(y) * a.width + x] != kNudgedBlack)
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_NE(a.pixels[static_cast<size_t>(y + dy) * a.width + x + dx], 0) << x << "," << y;
        }
}

TEST_F(FontBaker, MonochromeAndThresholdChangeTheInk)
{
    // A low threshold lets faintly covered pixels count as ink, a high one only nearly full ones,
    // so the O gets thicker at 1 than at 250.
    options.threshold = 1;
    const auto generous = Bake();
    options.threshold = 250;
    const auto strict = Bake();
    options.monochrome = true;
    const auto mono = Bake();
    ASSERT_EQ(mono.size(), 256u);
    EXPECT_GT(Count(generous['O'], 0xFFFF), Count(strict['O'], 0xFFFF));
    EXPECT_GT(Count(mono['O'], 0xFFFF), 0u);
}

TEST_F(FontBaker, RefusesBadFontsAndOptions)
{
    std::string error;
    options.fontFile = "/nonexistent/font.ttf";
    EXPECT_FALSE(BakeFont(options, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;

    options.fontFile = kDejaVu;
    options.pixelSize = 0;
    EXPECT_FALSE(BakeFont(options, error));
    // Back to a valid size, so that the reversed range is the only thing left to refuse.
    options.pixelSize = 12;
    options.first = 200;
    options.last = 100;
    EXPECT_FALSE(BakeFont(options, error));
    // Only control codes: a font that would draw nothing at all.
    options.first = 0;
    // The range is in order this time; it is refused because none of its codes has a glyph, and
    // the message names both ends.
    options.last = 9;
    EXPECT_FALSE(BakeFont(options, error));
    EXPECT_NE(error.find("no glyph for any code from 0 to 9"), std::string::npos) << error;
}

TEST(FontBakerBitmap, FixedSizeFontTakesItsNearestStrike)
{
    const char* kFixed = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";
    if (!std::filesystem::exists(kFixed))
        GTEST_SKIP() << kFixed << " is missing (Debian package xfonts-base)";
    FontBakeOptions options;
    options.fontFile = kFixed;
    options.pixelSize = 20; // no such strike: the 13-pixel one is used
    std::string error;
    const auto frames = BakeFont(options, error);
    ASSERT_TRUE(frames) << error;
    ASSERT_EQ(frames->size(), 256u);
    // In this fixed-width font each of these frames is the full 6 by 13 cell, even for the space.
    for (int code : std::initializer_list<int>{'A', 'g', ' ', 0xE9}) {
        EXPECT_EQ((*frames)[static_cast<size_t>(code)].width, 6) << code;
        EXPECT_EQ((*frames)[static_cast<size_t>(code)].height, 13) << code;
    }
    EXPECT_TRUE((*frames)[0x80].empty()); // an ISO 8859-1 font has no euro sign
}

TEST(Cp1252, MapsTheHighControlsAndLeavesTheRest)
{
    EXPECT_EQ(Cp1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(Cp1252ToUnicode(0x9F), U'\u0178');
    EXPECT_EQ(Cp1252ToUnicode(0x92), U'\u2019');
    // 0 means no character: the five codes Windows-1252 leaves open, control codes, and numbers
    // outside 0 to 255.
    for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x00, 0x01, 0x1F, 0x7F, 256, -1})
        EXPECT_EQ(Cp1252ToUnicode(undefined), 0u) << undefined;
    for (int same : {0x20, 0x41, 0x7E, 0xA0, 0xE9, 0xFF})
        EXPECT_EQ(Cp1252ToUnicode(same), static_cast<char32_t>(same)) << same;
}

} // namespace

} // namespace tarvek
