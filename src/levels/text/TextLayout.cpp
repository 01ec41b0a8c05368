/*
 * Breaks text into lines by glyph width and draws them. FitLine alone decides where a line ends;
 * counting, listing and drawing a block all step through the text with it, so a scroll worked out
 * from the count matches the lines drawn. Each call with text left takes at least one character,
 * which is what ends those loops.
 */
#include "levels/text/TextLayout.h"

namespace tarvek {

namespace {

// Plain char may be signed, so codes from 128 up would otherwise turn negative and count as
// blanks.
uint8_t Code(char c) { return static_cast<uint8_t>(c); }

bool IsBlank(char c) { return Code(c) <= ' '; }

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

const Image* GlyphFont::Glyph(uint8_t code) const
{
    if (code >= glyphs_.size() || glyphs_[code].empty())
        return nullptr;
    return &glyphs_[code];
}

int32_t GlyphFont::Advance(uint8_t code) const
{
    const Image* g = Glyph(code);
    return g ? g->width : 0;
}

int32_t GlyphFont::LineHeight() const
{
    const Image* a = Glyph('A');
    return a && a->height > 0 ? a->height : 1;
}

size_t FitLine(std::string_view text, size_t start, int32_t width, const GlyphFont& font)
{
    // With a width of 0 or less the loop is skipped and the cut below starts from one character.
    int64_t room = width;
    size_t take = 0;
    size_t fitting = 0; // characters that fit whole, for a word wider than the line
    // With glyphs 10 wide and a width of 55, "ab cd efg" gives 6: the blank after "cd" overhangs
    // the edge but still ends the line, and "e" is not reached.
    for (size_t i = start; i < text.size() && room > 0; ++i) {
        const char c = text[i];
        const int32_t advance = font.Advance(Code(c));
        // A blank or a break mark past the edge still ends the line: neither draws anything.
        if (c == kLineBreakMark)
            return i - start + 1;
        if (advance > room && c != ' ')
            break;
        room -= advance;
        ++fitting;
        if (c == ' ' || i + 1 == text.size())
            take = i - start + 1;
    }
    if (take > 0)
        return take;
    if (start >= text.size())
        return 0;
    // A word wider than the line is cut; a blank right after the cut goes with it, so the next
    // line does not start with one.
    const size_t cut = fitting > 0 ? fitting : 1;
    const size_t after = start + cut;
    // With the same glyphs and a width of 30, "abc def" stops after "abc" with no blank seen; the
    // cut of 3 becomes 4 to take the blank along.
    return after < text.size() && (text[after] == ' ' || text[after] == kLineBreakMark) ? cut + 1 : cut;
}

std::vector<TextLine> LayoutLines(std::string_view text, int32_t width, const GlyphFont& font)
{
    std::vector<TextLine> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t n = FitLine(text, start, width, font);
        lines.push_back(TextLine{start, n});
        start += n;
    }
    return lines;
}

int32_t CountTextLines(std::string_view text, int32_t width, const GlyphFont& font)
{
    int32_t count = 0;
    for (size_t start = 0; start < text.size(); ++count)
        start += FitLine(text, start, width, font);
    return count;
}

int32_t DrawTextLine(Image& dest, int32_t x, int32_t y, std::string_view text, const GlyphFont& font)
{
    for (char c : text) {
        if (c == kLineBreakMark)
            continue;
        if (const Image* g = font.Glyph(Code(c))) {
            Blit(dest, x, y, *g, false, BlitKeyed);
            x += g->width;
        }
    }
    return x;
}

void DrawTextBlock(Image& dest, int32_t x, int32_t y, std::string_view text, const GlyphFont& font, int32_t bottom,
                   int32_t width)
{
    const int32_t step = font.LineHeight();
    // Lines scrolled above the image are still measured, since each line's start comes from the
    // one before.
    for (size_t start = 0; start < text.size() && y < bottom; y += step) {
        const size_t n = FitLine(text, start, width, font);
        DrawTextLine(dest, x, y, Trimmed(text.substr(start, n)), font);
        start += n;
    }
}

} // namespace tarvek
