#pragma once
// How the text displays break text into lines and draw it with a frame-array font (256 images
// by character code): a character advances by its image's width, a line by the height of "A".
// A line breaks after the last blank that fits; "^" forces a break and is never drawn; a word
// wider than the line is cut where it stops fitting. Every line takes at least one character,
// so laying out any text ends.

#include "media/Image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tarvek {

inline constexpr char kLineBreakMark = '^';

class GlyphFont {
public:
    explicit GlyphFont(std::span<const Image> glyphs) : glyphs_(glyphs) {}

    // The image of the code, nullptr when the font has none.
    const Image* Glyph(uint8_t code) const;
    int32_t Advance(uint8_t code) const;
    // The height of "A"; never below 1, so lines always move on.
    int32_t LineHeight() const;

private:
    std::span<const Image> glyphs_;
};

struct TextLine {
    size_t start = 0;
    size_t count = 0; // characters taken, with the blank or "^" that ends the line
};

// The characters the line from start takes within width pixels; 0 only at the end of the text.
size_t FitLine(std::string_view text, size_t start, int32_t width, const GlyphFont& font);
// The whole text as lines of that width.
std::vector<TextLine> LayoutLines(std::string_view text, int32_t width, const GlyphFont& font);
int32_t CountTextLines(std::string_view text, int32_t width, const GlyphFont& font);

// Draws the characters colour-keyed from (x, y) on; "^" draws nothing and does not advance.
// Returns the x after the last character.
int32_t DrawTextLine(Image& dest, int32_t x, int32_t y, std::string_view text, const GlyphFont& font);

// Draws the text as lines of width pixels from (x, y) down, each without its outer blanks, while
// a line's top is above bottom.
void DrawTextBlock(Image& dest, int32_t x, int32_t y, std::string_view text, const GlyphFont& font, int32_t bottom,
                   int32_t width);

} // namespace tarvek
