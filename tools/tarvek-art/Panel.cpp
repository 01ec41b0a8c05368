/*
 * Both painters walk a rectangle pixel by pixel and choose a colour from the distance to the
 * nearest side. Pixels they skip keep what the canvas held. Noise and blending use coordinates
 * inside the rectangle, so moving a panel or sheet doesn't change its pattern.
 */
#include "Panel.h"

#include "Noise.h"

#include <algorithm>

namespace tarvek {

void DrawPanel(Canvas& canvas, int x, int y, int w, int h, const Palette& p, int frame) {
    Rgba ink = p["ink"], g0 = p["gold0"], g1 = p["gold1"], g2 = p["gold2"];
    Rgba deep = p["night1"], mid = p["night0"], glow = p["blue3"];
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int edge = std::min({i, j, w - 1 - i, h - 1 - j});
            // Rounded corners: the colour key shows through.
            int cx = std::min(i, w - 1 - i), cy = std::min(j, h - 1 - j);
            if (cx + cy < 2) continue;
            Rgba c;
            // With frame 3, distance 0 is ink, 1 to 3 gold, 4 ink again, and the field starts at
            // 5. The diagonal where cx + cy is 2 closes the outline around the cut corner.
            if (edge == 0 || (cx + cy == 2) || edge == frame + 1) c = ink;
            else if (edge <= frame) {
                // The upper right and lower left corners are in neither group and take the middle
                // gold.
                bool upperLeft = (i <= frame || j <= frame) && !(w - 1 - i <= frame) && !(h - 1 - j <= frame);
                bool lowerRight = (w - 1 - i <= frame || h - 1 - j <= frame) && !(i <= frame) && !(j <= frame);
                c = edge == 1 ? (upperLeft ? g0 : lowerRight ? g2 : g1) : edge == frame ? g2 : g1;
            } else {
                double t = static_cast<double>(j) / std::max(1, h - 1);
                c = t < 0.5 ? Mix(glow, mid, i, j, t * 2) : Mix(mid, deep, i, j, (t - 0.5) * 2);
            }
            canvas.set(x + i, y + j, c);
        }
    // Gilt studs in the corners.
    for (auto [sx, sy] : {std::pair{x + 2, y + 2}, {x + w - 4, y + 2}, {x + 2, y + h - 4}, {x + w - 4, y + h - 4}}) {
        // A stud covers distances 2 and 3, so a thinner frame would put it on the inner ink line.
        if (frame < 3) break;
        canvas.set(sx, sy, g0);
        canvas.set(sx + 1, sy, g1);
        canvas.set(sx, sy + 1, g1);
        canvas.set(sx + 1, sy + 1, g2);
    }
}

void DrawParchment(Canvas& canvas, int x, int y, int w, int h, const Palette& p, uint64_t seed) {
    TileNoise grain(seed, 64, 8);
    Rgba ink = p["ink"], light = p["cream"], mid = p["sand0"], rim = p["sand1"], dark = p["sand2"];
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int edge = std::min({i, j, w - 1 - i, h - 1 - j});
            double n = grain.at(i, j);
            // A wavy torn rim.
            int wobble = static_cast<int>(grain.at(i * 3.0, j * 3.0) * 3);
            // A wobble of 1 leaves distance 0 bare, inks 1, and gives 2 and 3 the rim colours.
            if (edge < wobble) continue;
            Rgba c;
            if (edge == wobble) c = ink;
            else if (edge < wobble + 3) c = n > 0.5 ? rim : dark;
            else c = Mix(light, mid, i, j, std::clamp((n - 0.3) * 1.5 + edge * 0.0, 0.0, 1.0));
            canvas.set(x + i, y + j, c);
        }
}

} // namespace tarvek
