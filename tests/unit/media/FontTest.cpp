/*
 * Tests fonts read from sprite files: loading and measuring glyphs, finding them by character,
 * laying text out in equal cells and finding a font by name. GlyphFile builds files in memory
 * whose glyph sizes and colours follow from the index, so a pixel value tells which glyph was
 * drawn. The last test needs no TFont, because DrawText takes plain images indexed by character
 * code and advances by their own widths.
 */
#include "media/Font.h"

#include "media/MediaFixtures.h"
#include "media/PixelFormat.h"
#include "media/Vsp16.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvek {

namespace {

using fixtures::Solid;
using fixtures::Vsp;

// Glyph i is (2 + i % 3) x (4 + i % 2), all of colour 100 + i.
std::vector<uint8_t> GlyphFile(int count)
{
    // Width peaks at 4 when i % 3 is 2 and height at 5 when i is odd. Glyph 1 is 3 x 5 and glyph 2
    // is 4 x 4, so three glyphs are enough to measure 4 by 5, from two different glyphs.
    std::vector<fixtures::VspFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(Solid(2 + i % 3, 4 + i % 2, static_cast<uint16_t>(100 + i)));
    return Vsp(frames);
}

TEST(Font, LoadsAsManyCharactersAsItHoldsAndMeasuresThem)
{
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    TFont font(3);
    // The file has five glyphs but the font has room for three, so loading must stop at glyph 2.
    Vsp16File file(GlyphFile(5));
    ASSERT_TRUE(font.LoadVsp16(file));
    EXPECT_EQ(font.Widest(), 4);
    EXPECT_EQ(font.Tallest(), 5);
    font.SetFirstChar('A');
    EXPECT_EQ(font.GetChar('B').at(0, 0), 101);
    EXPECT_EQ(font.GetChar('C').width, 4);
    EXPECT_EQ(font.GetChar('B').pixels, font.GetSprite(1).pixels);
    // With 'A' as glyph 0, '@' is one before the font and 'D' one past it. Codes 0 and 255 check
    // that the subtraction does not wrap round to a valid index.
    for (uint8_t outside : {uint8_t{'@'}, uint8_t{'D'}, uint8_t{255}, uint8_t{0}})
        EXPECT_TRUE(font.GetChar(outside).empty()) << int{outside};
    EXPECT_TRUE(font.GetSprite(-1).empty());

    Vsp16File wrong({'V', 'S', 'P', 0x00});
    EXPECT_FALSE(font.LoadVsp16(wrong));
    EXPECT_EQ(font.Widest(), 4) << "a wrong magic leaves the font as it was";
    TFont none(-5);
    EXPECT_EQ(none.CharCount(), 0);
}

TEST(Font, CodesWithoutAGlyphStayEmpty)
{
    // Glyphs 0 and 2 have no size. The widest and tallest then come from different glyphs, 3 x 2
    // and 2 x 4.
    std::vector<fixtures::VspFrame> frames = {{0, 0, {}}, Solid(3, 2, 1), {0, 0, {}}, Solid(2, 4, 2)};
    Vsp16File file(Vsp(frames));
    TFont font(4);
    ASSERT_TRUE(font.LoadVsp16(file));
    EXPECT_TRUE(font.GetSprite(0).empty());
    EXPECT_TRUE(font.GetSprite(2).empty());
    EXPECT_EQ(font.GetSprite(3).at(0, 0), 2) << "an empty glyph does not end the font";
    EXPECT_EQ(font.Widest(), 3);
    EXPECT_EQ(font.Tallest(), 4);
}

TEST(Font, GetStringLaysTextOutInCells)
{
    TFont font(26);
    Vsp16File file(GlyphFile(26));
    ASSERT_TRUE(font.LoadVsp16(file));
    font.SetFirstChar('a');
    ASSERT_EQ(font.Widest(), 4);
    ASSERT_EQ(font.Tallest(), 5);

    Image text;
    // Cells are as large as the widest and tallest glyph, 4 x 5, and character n goes to column n
    // % 10 of row n / 10. For y, n is 24: column 4, row 2, so its cell starts at (16, 10).
    font.GetString("abcdefghijklmnopqrstuvwxy", text, 10, 7);
    EXPECT_EQ(text.width, 40);
    EXPECT_EQ(text.height, 15) << "25 characters at 10 a line make 3 rows";
    EXPECT_EQ(text.at(0, 0), 100);           // a
    EXPECT_EQ(text.at(3, 0), 7) << "a is 2 wide: the rest of its cell is background";
    EXPECT_EQ(text.at(4 * 9, 0), 109);       // j ends the first row
    EXPECT_EQ(text.at(0, 5), 110);           // k starts the second
    EXPECT_EQ(text.at(4 * 4, 10), 124);      // y, the fifth of the last row
    EXPECT_EQ(text.at(4 * 5, 10), 7) << "the last row holds 5";

    Image column;
    font.GetString("abc", column, 0, 7);
    EXPECT_EQ(column.width, 4) << "fewer than one character a line counts as one";
    EXPECT_EQ(column.height, 15);

    Image unknown;
    font.GetString("A~", unknown, 5, 3);
    // The width follows from the 5 characters a line that were asked for, 5 * 4, although the text
    // has just two.
    EXPECT_EQ(unknown.width, 20);
    EXPECT_EQ(unknown.at(0, 0), 3) << "characters outside the font leave their cell blank";

    Image untouched;
    CreateImage(untouched, 1, 1);
    const auto before = untouched.pixels;
    font.GetString("", untouched, 10, 7);
    EXPECT_EQ(untouched.pixels, before);
    // 2000 cells of 4 pixels would be 8000 wide, so the call must leave the target as it is.
    font.GetString("abc", untouched, 2000, 7);
    EXPECT_EQ(untouched.pixels, before) << "no picture wider than 4096 is made";
}

TEST(Font, ListFindsFontsIgnoringCase)
{
    TFontList list;
    auto small = std::make_shared<TFont>(1);
    small->SetName("Small");
    auto big = std::make_shared<TFont>(1);
    big->SetName("big");
    list.AddEnd(small);
    list.AddEnd(big);
    list.AddEnd(nullptr);
    EXPECT_EQ(list.FindFont("SMALL"), small.get());
    EXPECT_EQ(list.FindFont("Big"), big.get());
    // The whole name has to match: neither a longer name nor the beginning of one is accepted.
    EXPECT_EQ(list.FindFont("bigger"), nullptr);
    EXPECT_EQ(list.FindFont("bi"), nullptr);
    list.RemoveEnd();
    list.RemoveEnd();
    EXPECT_EQ(list.FindFont("big"), nullptr);
    EXPECT_EQ(big->Name(), "big") << "removing the node leaves the font to its holder";
    ASSERT_NE(list.FindEnd(), nullptr);
    EXPECT_EQ(list.FindEnd()->font, small);
}

TEST(Font, DrawTextAdvancesByWidthTimesSpacing)
{
    std::array<Image, 256> font;
    CreateImage(font['A'], 2, 1);
    FillImage(font['A'], 5);
    CreateImage(font['B'], 3, 1);
    FillImage(font['B'], 6);
    // The last column of B holds the colour key. Keyed drawing leaves the screen's 9 there and
    // opaque drawing writes the 0.
    font['B'].at(2, 0) = 0;
    struct Case {
        const char* what;
        int32_t spacing;
        int mode;
        std::vector<uint16_t> row;
    };
    // Spacing multiplies the width of the picture: with 2, A is 2 wide and advances by 4, so B
    // starts at column 4.
    const Case cases[] = {
        {"spacing 1", 1, BlitKeyed, {5, 5, 6, 6, 9, 9, 9, 9, 9, 9}},
        {"spacing 0 counts as 1", 0, BlitKeyed, {5, 5, 6, 6, 9, 9, 9, 9, 9, 9}},
        {"spacing 2", 2, BlitKeyed, {5, 5, 9, 9, 6, 6, 9, 9, 9, 9}},
        {"opaque", 1, BlitOpaque, {5, 5, 6, 6, 0, 9, 9, 9, 9, 9}},
    };
    for (const auto& c : cases) {
        Image screen;
        CreateImage(screen, 10, 1);
        FillImage(screen, 9);
        // The space has no picture: it draws nothing and advances by 0.
        DrawText(screen, font, 0, 0, c.spacing, "A B", c.mode);
        std::vector<uint16_t> row(screen.row(0), screen.row(0) + 10);
        EXPECT_EQ(row, c.row) << c.what;
    }
    Image screen;
    CreateImage(screen, 4, 1);
    // With 66 entries, 'A' (65) is the last valid index.
    std::array<Image, 66> shortFont;
    shortFont[65] = font['A'];
    // The literal is in two parts because "\xffA" would read A as another hex digit. Code 255 must
    // be taken as unsigned and skipped without moving the position, so A still lands at column 0.
    DrawText(screen, shortFont, 0, 0, 1, "\xff" "A", BlitKeyed);
    EXPECT_EQ(screen.at(0, 0), 5) << "codes past a short font are skipped";
}

} // namespace

} // namespace tarvek
