#include "platform/Random.h"

namespace tarvek {

namespace {
// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
uint64_t gState = 0x9E3779B97F4A7C15ull;

uint64_t Next()
{
    uint64_t z = (gState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}

void SeedRandom(uint64_t seed) { gState = seed; }

int32_t Random(int32_t n)
{
    if (n <= 0)
        return 0;
    // Multiply-shift keeps the spread even without a division.
    return static_cast<int32_t>(((Next() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

} // namespace tarvek
