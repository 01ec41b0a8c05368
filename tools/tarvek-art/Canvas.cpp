/*
 * Fills shapes, draws lines and copies between pictures one pixel at a time, and makes changed
 * copies of a picture. Apart from the constructor, fillRect and outline, writing goes through set,
 * which drops points outside the picture and widens the touched rectangle; those three do both
 * jobs themselves. Shapes may therefore hang over an edge. The copying transforms leave their
 * source as it was.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace tarvek {

// Negative sizes become 0 before the pixels are allocated; this relies on width_ and height_ being
// declared ahead of pixels_.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {
    // A clear fill does not count as a write, so a new mask starts untouched.
    if (fill.opaque() && width_ > 0 && height_ > 0) touch(0, 0, width_ - 1, height_ - 1);
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    int x1 = std::max(x, 0), x2 = std::min(x + w, width_), y1 = std::max(y, 0), y2 = std::min(y + h, height_);
    if (x1 >= x2 || y1 >= y2) return;
    for (int j = y1; j < y2; ++j)
        for (int i = x1; i < x2; ++i) pixels_[index(i, j)] = c;
    // x2 and y2 are one past the end, while touch takes the last pixel itself.
    touch(x1, y1, x2 - 1, y2 - 1);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Tests the middle of each pixel, which keeps shapes even around a whole-number
            // centre: centre 16 with radius 5 covers columns 11 to 20.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x, y, c);
        }
}

void Canvas::fillCapsule(double x1, double y1, double x2, double y2, double radius, Rgba c) {
    int xa = static_cast<int>(std::floor(std::min(x1, x2) - radius)) - 1;
    int xb = static_cast<int>(std::ceil(std::max(x1, x2) + radius)) + 1;
    int ya = static_cast<int>(std::floor(std::min(y1, y2) - radius)) - 1;
    int yb = static_cast<int>(std::ceil(std::max(y1, y2) + radius)) + 1;
    double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            double px = x + 0.5 - x1, py = y + 0.5 - y1;
            // How far along the segment the nearest point lies. The clamp to 0..1 makes the round
            // ends; a segment of no length becomes a disc and avoids a division by zero.
            double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            double ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey <= radius * radius) set(x, y, c);
        }
}

void Canvas::line(int x1, int y1, int x2, int y2, Rgba c) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
    for (;;) {
        set(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        // Bresenham's method. Both tests use the error from before the step, so x and y can move
        // together: (0, 0) to (2, 1) sets (0, 0), (1, 1), (2, 1).
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

void Canvas::draw(const Canvas& source, int x, int y) { drawPart(source, 0, 0, source.width(), source.height(), x, y); }

void Canvas::drawPart(const Canvas& source, int sx, int sy, int w, int h, int x, int y) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // get gives Clear outside the source, so a window that sticks out adds nothing.
            Rgba c = source.get(sx + i, sy + j);
            if (c.opaque()) set(x + i, y + j, c);
        }
}

void Canvas::outline(Rgba ink) {
    // Ink goes into a copy while the tests read the old pixels; otherwise fresh ink would count as
    // opaque and the ring would spread.
    std::vector<Rgba> out = pixels_;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (pixels_[index(x, y)].opaque()) continue;
            if (get(x - 1, y).opaque() || get(x + 1, y).opaque() || get(x, y - 1).opaque() || get(x, y + 1).opaque())
                out[index(x, y)] = ink;
        }
    pixels_ = std::move(out);
    // The ring can reach one pixel beyond the old rectangle on each side.
    if (touched()) touch(std::max(minX_ - 1, 0), std::max(minY_ - 1, 0), std::min(maxX_ + 1, width_ - 1), std::min(maxY_ + 1, height_ - 1));
}

// Clear pixels are written too, here and in scaled, crop and rotated, so the touched rectangle of
// the result is its whole area and not just the drawn part.
Canvas Canvas::mirrored() const {
    Canvas m(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) m.set(x, y, pixels_[index(width_ - 1 - x, y)]);
    return m;
}

Canvas Canvas::scaled(int factor) const {
    Canvas s(width_ * factor, height_ * factor);
    for (int y = 0; y < s.height_; ++y)
        for (int x = 0; x < s.width_; ++x) s.set(x, y, pixels_[index(x / factor, y / factor)]);
    return s;
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas c(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) c.set(i, j, get(x + i, y + j));
    return c;
}

Canvas Canvas::rotated() const {
    Canvas r(height_, width_);
    // Rows become columns from the right: in a picture 3 wide and 2 high, (0, 0) moves to (1, 0),
    // the top right of the result.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) r.set(height_ - 1 - y, x, pixels_[index(x, y)]);
    return r;
}

} // namespace tarvek
