#pragma once
// An RGBA picture the generator draws into. Alpha is either 0 (the colour key) or 255: the game's
// sprites know no partial transparency, so nothing here blends.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarvek {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
    bool opaque() const { return a != 0; }
};

inline constexpr Rgba Clear{0, 0, 0, 0};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = Clear);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgba get(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : Clear; }
    void set(int x, int y, Rgba c) {
        if (!inside(x, y)) return;
        pixels_[index(x, y)] = c;
        touch(x, y, x, y);
    }
    // The rectangle that every write so far fell in (empty when nothing was written): lets the
    // painters scan a part's mask without walking the whole picture.
    bool touched() const { return minX_ <= maxX_; }
    int minX() const { return minX_; }
    int minY() const { return minY_; }
    int maxX() const { return maxX_; }
    int maxY() const { return maxY_; }
    const std::vector<Rgba>& pixels() const { return pixels_; }

    void fillRect(int x, int y, int w, int h, Rgba c);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    // A thick segment with round ends, the rig's limbs and the painter's strokes.
    void fillCapsule(double x1, double y1, double x2, double y2, double radius, Rgba c);
    void line(int x1, int y1, int x2, int y2, Rgba c);
    // Copies the opaque pixels of `source` with its top-left at (x, y).
    void draw(const Canvas& source, int x, int y);
    // Copies a window of `source` (opaque pixels only).
    void drawPart(const Canvas& source, int sx, int sy, int w, int h, int x, int y);
    // Draws a dark ring around every opaque pixel (4-neighbourhood): the characters' outline.
    void outline(Rgba ink);
    Canvas mirrored() const;
    Canvas scaled(int factor) const;
    Canvas crop(int x, int y, int w, int h) const;
    // Rotates a quarter turn clockwise.
    Canvas rotated() const;

private:
    void touch(int x1, int y1, int x2, int y2) {
        minX_ = std::min(minX_, x1);
        minY_ = std::min(minY_, y1);
        maxX_ = std::max(maxX_, x2);
        maxY_ = std::max(maxY_, y2);
    }
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
    int minX_ = 1 << 30, minY_ = 1 << 30, maxX_ = -1, maxY_ = -1;
};

} // namespace tarvek
