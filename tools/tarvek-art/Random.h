#pragma once
// The generator's own seeded random numbers (SplitMix64), so that a seed gives the same pictures
// on every machine and every library version.

#include <cstdint>
#include <string_view>

namespace tarvek {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // A stream of its own for each picture name, so `--only` draws exactly what a full run draws.
    static Rng forName(uint64_t seed, std::string_view name) {
        uint64_t h = 1469598103934665603ull;
        for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        return Rng(seed * 0x9E3779B97F4A7C15ull ^ h);
    }
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(double p) { return unit() < p; }

private:
    uint64_t state_;
};

} // namespace tarvek
