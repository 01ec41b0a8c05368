#pragma once
// Small pictures drawn by hand as text: a legend maps characters to palette colours, then each
// `grid NAME` block holds one picture, one text line per pixel row, closed by `end`.

#include "Canvas.h"
#include "Palette.h"

#include <map>
#include <string>
#include <string_view>

namespace tarvek {

class GridBook {
public:
    static GridBook load(const std::string& path, const Palette& palette);
    const Canvas& operator[](std::string_view name) const;
    bool has(std::string_view name) const { return grids_.find(name) != grids_.end(); }

private:
    std::map<std::string, Canvas, std::less<>> grids_;
};

// Capital letters, digits and a little punctuation from a grid book whose pictures are named by
// the character they show; drawn in one colour with an optional shadow, scaled by whole pixels.
class PixelFont {
public:
    explicit PixelFont(const GridBook& glyphs) : glyphs_(glyphs) {}
    int measure(std::string_view text, int scale) const;
    void draw(Canvas& canvas, int x, int y, std::string_view text, int scale, Rgba colour) const;
    // Text with a dark ring and a drop shadow, readable over any picture.
    void drawOutlined(Canvas& canvas, int x, int y, std::string_view text, int scale, Rgba colour, Rgba ink) const;
    void drawCentred(Canvas& canvas, int cx, int y, std::string_view text, int scale, Rgba colour, Rgba ink) const;
    int height(int scale) const { return 7 * scale; }

private:
    const GridBook& glyphs_;
};

} // namespace tarvek
