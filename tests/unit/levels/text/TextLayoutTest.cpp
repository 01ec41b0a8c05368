/*
 * Cuts text into lines, pages and scroll ranges and compares the results with numbers worked out
 * by hand. The fixture font supplies the measurements: its ordinary characters advance 8 pixels
 * and its lines are 16 apart. Single-line fitting is checked first, then whole texts, then the two
 * boxes that show them. Lines are ranges of the source string, so the tests follow positions and
 * counts and do not compare copied text.
 */
#include "levels/text/TalkBox.h"
#include "levels/text/TextLayout.h"
#include "levels/text/Typewriter.h"
#include "TextFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvek {

namespace {

using namespace textfix;

// The take field counts the characters consumed, including the blank or ^ that ends the line, so
// start + take is where the next line begins. In "hello world" the first line takes 6, and the
// case starting at 6 takes the remaining 5.
struct FitCase {
    const char* name;
    std::string text;
    size_t start;
    int32_t width;
    size_t take;
};

// Ten characters of the test font fit in 80 pixels.
TEST(TextLayout, FitLineBreaksAfterTheLastBlankThatFits)
{
    const auto glyphs = Font();
    const GlyphFont font(glyphs);
    const FitCase cases[] = {
        {"breaks after the blank", "hello world", 0, 80, 6},
        {"the rest of the text fits", "hello world", 6, 80, 5},
        {"a text that fits exactly", "abcdefghij", 0, 80, 10},
        {"a blank that fills the line", "abcdefghi jk", 0, 80, 10},
        {"a word wider than the line is cut", "abcdefghijklmno", 0, 80, 10},
        {"the blank after a cut goes with it", "abcdefghij klm", 0, 80, 11},
        {"a last character past the edge is not taken", "abcd efghij", 0, 84, 5},
        {"^ breaks the line", "ab^cd", 0, 80, 3},
        {"^ at the start is a line of its own", "^abc", 0, 80, 1},
        {"a line narrower than one character still moves on", "abc", 0, 4, 1},
        {"no room at all still moves on", "abc", 1, -50, 1},
        {"zero-width characters all fit", "\xC8\xC8\xC8", 0, 8, 3},
        {"nothing at the end", "abc", 3, 80, 0},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(FitLine(c.text, c.start, c.width, font), c.take) << c.name;
}

// Each line must start where the previous one ended, so no character is skipped or laid out twice,
// and the last one must end at the text's size. The empty string passes with no lines at all.
TEST(TextLayout, LinesCoverTheTextOnceAndStayInTheirWidth)
{
    const auto glyphs = Font();
    const GlyphFont font(glyphs);
    const std::string texts[] = {"", "one", "a^^b", std::string(95, 'x'), "word " + std::string(30, 'y') + " z^",
                                 "two words and some more words to wrap around the edge"};
    for (const std::string& text : texts) {
        size_t next = 0;
        for (const TextLine& line : LayoutLines(text, 80, font)) {
            EXPECT_EQ(line.start, next) << text;
            ASSERT_GE(line.count, 1u) << text;
            // Blanks and ^ are left out of the sum because a line may own a blank that lies past
            // the edge: ten letters and a blank are 88 pixels of characters, yet only 80 are
            // drawn.
            int32_t drawn = 0;
            for (size_t i = line.start; i < line.start + line.count; ++i)
                if (text[i] != ' ' && text[i] != '^')
                    drawn += font.Advance(static_cast<uint8_t>(text[i]));
            EXPECT_LE(drawn, 80) << text;
            next += line.count;
        }
        EXPECT_EQ(next, text.size()) << text;
        EXPECT_EQ(CountTextLines(text, 80, font), static_cast<int32_t>(LayoutLines(text, 80, font).size()));
    }
    // "^^" is two breaks: an empty line between a and b.
    EXPECT_EQ(CountTextLines("a^^b", 80, font), 3);
}

TEST(TextLayout, FontWithoutAHasLinesOnePixelApart)
{
    std::array<Image, 256> glyphs = Font();
    // The line height comes from the glyph of A, so emptying that one image brings it from 16 down
    // to 1.
    glyphs['A'] = Image{};
    EXPECT_EQ(GlyphFont(glyphs).LineHeight(), 1);
    EXPECT_EQ(GlyphFont(std::span<const Image>()).Advance('a'), 0);
}

// The game's box: 600 x 120 at (20, 360) on a 640 x 480 screen; lines of 566 pixels (70
// characters) from (37, 380), six a page (the last one from 460 to 476, inside the box).
TEST(TextLayout, TypewriterPagesHoldTheLinesThatFitInTheBox)
{
    const auto glyphs = Font();
    const GlyphFont font(glyphs);
    const Image box = Box();
    std::string text;
    // Every line ends in ^, including the last, and that final break adds no empty ninth line: the
    // pages below hold 6 + 2.
    for (int i = 0; i < 8; ++i)
        text += "line" + std::to_string(i) + "^";
    TypewriterLayout layout = LayoutTypewriter(text, kScreenW, 20, 360, box, font);
    EXPECT_EQ(layout.textX, 37);
    EXPECT_EQ(layout.firstLineY, 380);
    EXPECT_EQ(layout.lineHeight, 16);
    ASSERT_EQ(layout.pages.size(), 2u);
    EXPECT_EQ(layout.pages[0].lines.size(), 6u);
    EXPECT_EQ(layout.pages[1].lines.size(), 2u);
    EXPECT_EQ(text.substr(layout.pages[1].lines[0].start, layout.pages[1].lines[0].count), "line6^");

    // A 112-pixel box holds five lines; one narrower than three line heights still holds one.
    EXPECT_EQ(LayoutTypewriter(text, kScreenW, 20, 368, Box(600, 112), font).pages[0].lines.size(), 5u);
    // Three line heights are 48 pixels and this box has 40, so each of the eight lines gets a page
    // to itself.
    EXPECT_EQ(LayoutTypewriter(text, kScreenW, 20, 440, Box(600, 40), font).pages.size(), 8u);

    // A line of 100 characters wraps at 70.
    layout = LayoutTypewriter(std::string(100, 'q'), kScreenW, 20, 360, box, font);
    ASSERT_EQ(layout.pages.size(), 1u);
    ASSERT_EQ(layout.pages[0].lines.size(), 2u);
    EXPECT_EQ(layout.pages[0].lines[0].count, 70u);
}

TEST(TextLayout, TalkBoxScrollsPastTheThirdLine)
{
    const auto glyphs = Font();
    const GlyphFont font(glyphs);
    // The talk box's lines are 640 - 2 x 40 = 560 pixels: 70 characters.
    EXPECT_EQ(TalkMaxScroll("one^two", kScreenW, 20, font), 0);
    EXPECT_EQ(TalkMaxScroll("1^2^3", kScreenW, 20, font), 0);
    // Three lines are visible at once, so five lines leave two to scroll past, 32 pixels.
    EXPECT_EQ(TalkMaxScroll("1^2^3^4^5", kScreenW, 20, font), 2 * 16);
    // The 71st character wraps to a second line, which still fits without scrolling.
    EXPECT_EQ(TalkMaxScroll(std::string(71, 'w'), kScreenW, 20, font), 0);
}

} // namespace

} // namespace tarvek
