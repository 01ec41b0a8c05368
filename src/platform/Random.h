#pragma once
// The game's random numbers: uniform integers from 0 to n - 1 from one seeded generator, so a
// fixed --seed repeats a run.

#include <cstdint>

namespace tarvek {

void SeedRandom(uint64_t seed);
// 0..n-1; 0 when n <= 0.
int32_t Random(int32_t n);

} // namespace tarvek
