/*
 * Builds repeating noise by blending random values on a square lattice whose indices wrap around;
 * TileFractal sums several such fields, each with twice the cells and half the weight of the one
 * before.
 */
#include "Noise.h"

#include "Random.h"

#include <cmath>

namespace tarvek {

TileNoise::TileNoise(uint64_t seed, double period, int cells) : period_(period), cells_(cells) {
    Rng rng(seed);
    values_.resize(static_cast<size_t>(cells) * cells);
    for (double& v : values_) v = rng.unit();
}

double TileNoise::lattice(int i, int j) const {
    // The remainder of a negative index is negative, hence the second step: with 4 cells, -1
    // becomes 3.
    i = ((i % cells_) + cells_) % cells_;
    j = ((j % cells_) + cells_) % cells_;
    return values_[static_cast<size_t>(j) * cells_ + i];
}

double TileNoise::at(double x, double y) const {
    double u = x / period_ * cells_, v = y / period_ * cells_;
    int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    double fu = u - i, fv = v - j;
    fu = fu * fu * (3 - 2 * fu);
    fv = fv * fv * (3 - 2 * fv);
    double a = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * fu;
    double b = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * fu;
    return a + (b - a) * fv;
}

TileFractal::TileFractal(uint64_t seed, double period, int baseCells, int octaves) {
    for (int o = 0; o < octaves; ++o) octaves_.emplace_back(seed + static_cast<uint32_t>(7919u * static_cast<unsigned>(o)), period, baseCells << o);
}

double TileFractal::at(double x, double y) const {
    double sum = 0, weight = 0, w = 1;
    for (const TileNoise& n : octaves_) {
        sum += n.at(x, y) * w;
        weight += w;
        w *= 0.5;
    }
    // Dividing by the total weight, 1.75 for three octaves, keeps the result within 0..1; no
    // octaves gives 0.
    return weight > 0 ? sum / weight : 0;
}

} // namespace tarvek
