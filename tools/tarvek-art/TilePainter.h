#pragma once
// The tile painter: ground textures as periodic fields, so that every tile meets its neighbours;
// corner-based transitions between two grounds; walls cut to the collision shapes; and props
// outlined and lit like the characters.
//
// A tile's 32 pixel columns sample the field at 0..32 (both edges included), so a tile's last
// column equals the next tile's first when their shared corners agree: seams cannot show.

#include "Canvas.h"
#include "Noise.h"
#include "Palette.h"
#include "Random.h"

#include "world/Collision.h"

#include <cstdint>
#include <vector>

namespace tarvek {

enum class Ground { Grass, Path, Water, Flagstone, Brick, Cliff, Wood, Lava };

// Corner terrains of a transition tile: bit 3 upper left, 2 upper right, 1 lower left, 0 lower
// right; a set bit is the second ground.
using Corners = int;

class TilePainter {
public:
    TilePainter(const Palette& palette, Rng& rng);

    static int Virtual(int i) { return (i * 32 + 15) / 31; }

    Rgba ground(Ground g, int vx, int vy, int frame) const;
    // A whole 32 x 32 ground cell at (x, y) of `canvas`.
    void fill(Canvas& canvas, int x, int y, Ground g, int frame = 0) const;
    // A transition cell from ground `a` to ground `b` with the given corners.
    void transition(Canvas& canvas, int x, int y, Ground a, Ground b, Corners corners, int frame = 0) const;
    // Ground `floor` where the shape passes, wall `wall` where it blocks.
    void shape(Canvas& canvas, int x, int y, int shape, Ground floor, Ground wall) const;

    // A dithered shadow on what is already painted.
    void shadow(Canvas& canvas, double cx, double cy, double rx, double ry) const;

    const Palette& palette() const { return palette_; }
    uint32_t hash(int vx, int vy, int salt) const;

private:
    const Palette& palette_;
    TileFractal grassNoise_, pathNoise_, waterNoise_, edgeNoise_, stoneNoise_;
    uint64_t salt_;
    Rgba grass_[5], sand_[3], teal_[4], stone_[4], wood_[3], white_, ink_, orange_[2], gold_[2], red_[3];
};

} // namespace tarvek
