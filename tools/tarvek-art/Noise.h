#pragma once
// Smooth value noise that repeats with a given period, so ground textures continue across tile
// edges: any two tiles sampled from the same field meet without a seam.

#include <cstdint>
#include <vector>

namespace tarvek {

class TileNoise {
public:
    // `period` pixels per repeat, split into `cells` lattice cells per repeat.
    TileNoise(uint64_t seed, double period, int cells);
    double at(double x, double y) const; // 0..1
private:
    double lattice(int i, int j) const;
    double period_;
    int cells_;
    std::vector<double> values_;
};

// Several octaves of periodic noise mixed (periods all divide the base period).
class TileFractal {
public:
    TileFractal(uint64_t seed, double period, int baseCells, int octaves);
    double at(double x, double y) const;
private:
    std::vector<TileNoise> octaves_;
};

} // namespace tarvek
