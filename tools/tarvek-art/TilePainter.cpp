/*
 * Paints 32 x 32 ground tiles pixel by pixel, from plain fills to blends between two grounds and
 * walls standing on a floor. These three painters take their textures from ground(), which picks a
 * palette colour from noise, a hash and the position within the tile. The constructor sets up the
 * colours, noise and salt, and the const painters only read them, so the same pixel and frame give
 * the same colour in any call order. shadow() differs: it darkens pixels already on the canvas, so
 * it must run after the ground is painted.
 */
#include "TilePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvek {

// Six values are drawn from rng, in the order the members are declared in the class rather than
// the order of this list. Reordering those members, or adding a draw, changes the tiles a given
// seed produces.
TilePainter::TilePainter(const Palette& p, Rng& rng)
    : palette_(p), grassNoise_(rng.next(), 32, 2, 3), pathNoise_(rng.next(), 32, 2, 3), waterNoise_(rng.next(), 32, 2, 2),
      edgeNoise_(rng.next(), 32, 4, 2), stoneNoise_(rng.next(), 32, 4, 2), salt_(rng.next()) {
    for (int i = 0; i < 5; ++i) grass_[i] = p["grass" + std::to_string(i)];
    for (int i = 0; i < 3; ++i) sand_[i] = p["sand" + std::to_string(i)];
    for (int i = 0; i < 4; ++i) teal_[i] = p["teal" + std::to_string(i)];
    for (int i = 0; i < 4; ++i) stone_[i] = p["stone" + std::to_string(i)];
    for (int i = 0; i < 3; ++i) wood_[i] = p["wood" + std::to_string(i)];
    for (int i = 0; i < 3; ++i) red_[i] = p["red" + std::to_string(i)];
    white_ = p["white"];
    ink_ = p["ink"];
    orange_[0] = p["orange0"];
    orange_[1] = p["orange1"];
    gold_[0] = p["gold0"];
    gold_[1] = p["gold1"];
}

// Coordinates wrap to 0..31, negatives included (-1 becomes 31), so a lookup one pixel over the
// edge reads the opposite side and speckles carry on across repeated tiles. A different salt gives
// each ground its own scatter.
uint32_t TilePainter::hash(int vx, int vy, int salt) const {
    uint64_t h = salt_ ^ (static_cast<uint64_t>((vx % 32 + 32) % 32) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>((vy % 32 + 32) % 32) * 0xC2B2AE3D27D4EB4Full) ^ (static_cast<uint64_t>(salt) << 32);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<uint32_t>(h);
}

Rgba TilePainter::ground(Ground g, int vx, int vy, int frame) const {
    // The mask folds the position into the tile for dithering and joints, while the noise gets the
    // unfolded coordinates.
    int dx = vx & 31, dy = vy & 31;
    switch (g) {
    case Ground::Grass: {
        double n = grassNoise_.at(vx, vy);
        // Noise of 0.58 or more gives a mix amount of 0; 0.38 gives 0.48, leaning towards the
        // darker grass_[2].
        Rgba c = Mix(grass_[1], grass_[2], dx, dy, std::clamp((0.58 - n) * 2.4, 0.0, 1.0));
        if (n > 0.62 && DitherPick(dx, dy, (n - 0.62) * 2)) c = grass_[0];
        // About one pixel in 19 is a bright tip. The pixel below it finds the same hash through vy
        // - 1 and turns dark, unless it is a tip itself.
        if (hash(vx, vy, 1) % 19 == 0) c = grass_[0];
        else if (hash(vx, vy - 1, 1) % 19 == 0) c = grass_[3];
        return c;
    }
    case Ground::Path: {
        double n = pathNoise_.at(vx, vy);
        Rgba c = Mix(sand_[0], sand_[1], dx, dy, std::clamp((0.7 - n) * 2.0, 0.0, 1.0));
        // A dark pebble gets a light pixel at its upper left, found by looking one step down and
        // right with the same salt.
        if (hash(vx, vy, 2) % 29 == 0) c = sand_[2];
        else if (hash(vx + 1, vy + 1, 2) % 29 == 0) c = sand_[0];
        return c;
    }
    case Ground::Water: {
        // Three frames make one full turn of the phase, so frame 3 would equal frame 0.
        double ph = frame * 2 * std::numbers::pi / 3;
        double n = waterNoise_.at(vx, vy);
        // Both waves make whole numbers of cycles over 32 pixels, so they meet at tile edges.
        // Their phases run in opposite directions, and the noise bends the first one.
        double w = std::sin(2 * std::numbers::pi * (2 * vx + vy) / 32.0 + ph + 6 * n) +
                   0.6 * std::sin(2 * std::numbers::pi * (vx - 2 * vy) / 32.0 - ph);
        if (w > 1.25) return teal_[0];
        if (w > 0.9) return Mix(teal_[1], teal_[0], dx, dy, 0.5);
        if (w < -1.0) return teal_[2];
        return Mix(teal_[1], teal_[2], dx, dy, std::clamp(0.5 - n, 0.0, 0.5));
    }
    case Ground::Flagstone: {
        // Warm flagstones of 16 x 16 with staggered joints.
        int row = dy / 16;
        // Odd rows shift by half a stone: joints fall at x 15 and 31 in row 0, but at 7 and 23 in
        // row 1.
        int jx = (dx + (row % 2) * 8) % 16, jy = dy % 16;
        if (jy == 15 || jx == 15) return sand_[2];
        double n = stoneNoise_.at(vx, vy);
        Rgba c = Mix(sand_[0], sand_[1], dx, dy, std::clamp((0.62 - n) * 1.8, 0.0, 1.0));
        if (jy == 0 || jx == 0) c = white_;
        if (hash(vx, vy, 3) % 37 == 0) c = sand_[2];
        return c;
    }
    case Ground::Brick: {
        // Four courses fit in a tile, an even number, so the stagger continues into the tile
        // below.
        int row = dy / 8;
        int jx = (dx + (row % 2) * 8) % 16, jy = dy % 8;
        if (jy == 7 || jx == 15) return stone_[3];
        if (jy == 0) return stone_[1];
        return hash(vx, vy, 4) % 23 == 0 ? stone_[3] : stone_[2];
    }
    case Ground::Cliff: {
        double n = stoneNoise_.at(vx, vy);
        Rgba c = Mix(stone_[1], stone_[2], dx, dy, std::clamp((0.62 - n) * 2.2, 0.0, 1.0));
        // Later tests win: dark hollows replace the mix, light specks replace hollows, and moss
        // covers both.
        if (n < 0.32) c = stone_[3];
        if (hash(vx, vy, 5) % 17 == 0) c = stone_[0];
        // A little moss on the rock.
        if (grassNoise_.at(vx * 2.0, vy * 2.0) > 0.72) c = grass_[3];
        return c;
    }
    case Ground::Wood: {
        int plank = dy / 8, jy = dy % 8;
        // Gives the four planks end joints at x 0, 11, 22 and 1, so neighbouring planks don't
        // break in line.
        int joint = (plank * 11) % 32;
        if (jy == 7 || dx == joint) return wood_[2];
        if (jy == 0) return wood_[0];
        return hash(vx, vy, 6) % 13 == 0 ? wood_[2] : wood_[1];
    }
    case Ground::Lava: {
        double ph = frame * 2 * std::numbers::pi / 3;
        double n = waterNoise_.at(vx, vy);
        // Here both waves advance with the same phase sign, and their sum ranges from -2 to 2
        // across the four colour bands.
        double w = std::sin(2 * std::numbers::pi * (vx + vy) / 32.0 + ph + 5 * n) +
                   std::sin(2 * std::numbers::pi * (vx - vy) / 16.0 + ph);
        if (w > 1.3) return gold_[0];
        if (w > 0.5) return orange_[0];
        if (w > -0.8) return orange_[1];
        return red_[1];
    }
    }
    // Reached only by a value with no case above, as each case returns.
    return ink_;
}

void TilePainter::fill(Canvas& canvas, int x, int y, Ground g, int frame) const {
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) canvas.set(x + i, y + j, ground(g, Virtual(i), Virtual(j), frame));
}

// A set corner bit means ground b: 8 top left, 4 top right, 2 bottom left, 1 bottom right. Along a
// side the blend depends only on that side's two corners, so tiles that agree on them meet
// cleanly.
void TilePainter::transition(Canvas& canvas, int x, int y, Ground a, Ground b, Corners corners, int frame) const {
    double tl = (corners >> 3) & 1, tr = (corners >> 2) & 1, bl = (corners >> 1) & 1, br = corners & 1;
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            int vx = Virtual(i), vy = Virtual(j);
            double u = vx / 32.0, v = vy / 32.0;
            double value = tl * (1 - u) * (1 - v) + tr * u * (1 - v) + bl * (1 - u) * v + br * u * v;
            // The sign of d picks the ground, and its size serves as distance from the border.
            // With corners 12 and v = 0.25, value is 0.75, so neutral noise of 0.5 gives d = 0.25
            // and ground b.
            double d = value - 0.5 + (edgeNoise_.at(vx, vy) - 0.5) * 0.32;
            Rgba c;
            if (d < 0) {
                c = ground(a, vx, vy, frame);
                // Going away from the water, the bank is a dark sand line, a mixed sand strip down
                // to -0.13, then a dark grass line to -0.16. Other grounds get just a thin grass
                // line.
                if (b == Ground::Water && d > -0.13) c = d > -0.035 ? sand_[2] : Mix(sand_[0], sand_[1], vx, vy, 0.3);
                else if ((b == Ground::Water && d > -0.16) || (b != Ground::Water && d > -0.04)) c = grass_[3];
            } else {
                c = ground(b, vx, vy, frame);
                // The foam alternates two white and two teal pixels along the diagonals and shifts
                // by one each frame.
                if (b == Ground::Water && d < 0.05) c = ((vx + vy + frame) & 3) < 2 ? white_ : teal_[0];
                else if (b != Ground::Water && d < 0.04) c = sand_[2];
            }
            canvas.set(x + i, y + j, c);
        }
}

void TilePainter::shape(Canvas& canvas, int x, int y, int s, Ground floor, Ground wall) const {
    // Clamping makes a neighbour outside the tile read as the border pixel, so a wall reaching the
    // border gets no ink there and can run on into the next tile.
    auto blocked = [s](int i, int j) {
        i = std::clamp(i, 0, 31);
        j = std::clamp(j, 0, 31);
        return !ShapePassable(s, i, j);
    };
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            int vx = Virtual(i), vy = Virtual(j);
            Rgba c;
            if (blocked(i, j)) {
                bool edge = !blocked(i - 1, j) || !blocked(i + 1, j) || !blocked(i, j - 1) || !blocked(i, j + 1);
                // The edge test wins over this one, so the light shows just inside the ink. With
                // floor up to x 9, pixel 10 is ink, 11 is lit and 12 has the wall's texture.
                bool lit = !blocked(i - 1, j) || !blocked(i, j - 1) || !blocked(i - 2, j) || !blocked(i, j - 2);
                c = edge ? ink_ : lit ? (wall == Ground::Brick ? stone_[1] : stone_[0]) : ground(wall, vx, vy, 0);
            } else {
                c = ground(floor, vx, vy, 0);
                // The wall's shadow falls to the lower right.
                if ((blocked(i - 1, j) || blocked(i - 2, j - 1) || blocked(i, j - 1) || blocked(i - 1, j - 2)) &&
                    DitherPick(i, j, 0.5))
                    c = floor == Ground::Grass ? grass_[3] : floor == Ground::Flagstone ? sand_[2] : stone_[3];
            }
            canvas.set(x + i, y + j, c);
        }
}

void TilePainter::shadow(Canvas& canvas, double cx, double cy, double rx, double ry) const {
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            // Every other condition aside, only opaque pixels change, so a shadow never spills
            // onto empty canvas. Overlapping shadows darken the shared pixels again.
            if (dx * dx + dy * dy > 1 || !canvas.get(x, y).opaque() || !DitherPick(x, y, 0.5)) continue;
            Rgba c = canvas.get(x, y);
            // One step darker along whichever ramp the pixel belongs to.
            Rgba dark = c == grass_[0] || c == grass_[1] ? grass_[2] : c == grass_[2] ? grass_[3] : c == grass_[3] ? grass_[4]
                      : c == sand_[0] ? sand_[1] : c == sand_[1] ? sand_[2] : c == stone_[0] ? stone_[1]
                      : c == stone_[1] ? stone_[2] : c == stone_[2] ? stone_[3] : c;
            // Colours are matched exactly, and one outside the listed grass, sand and stone steps
            // is written back unchanged.
            canvas.set(x, y, dark);
        }
}

} // namespace tarvek
