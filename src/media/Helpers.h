#pragma once
// The integer helpers used throughout the game (32-bit signed, as the game's arithmetic is).

#include <cstdint>

namespace tarvek {

struct TRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

inline int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
inline int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t Min(int32_t a, int32_t b, int32_t c) { return Min(Min(a, b), c); }
inline int32_t Max(int32_t a, int32_t b, int32_t c) { return Max(Max(a, b), c); }
inline void Swap(int32_t& a, int32_t& b)
{
    int32_t t = a;
    a = b;
    b = t;
}
// Sets v to low when low >= v, else to high when v >= high.
inline void Clamp(int32_t& v, int32_t low, int32_t high)
{
    if (low >= v)
        v = low;
    else if (v >= high)
        v = high;
}
// Edges that touch count as overlapping.
inline bool RectsOverlap(const TRect& a, const TRect& b)
{
    return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

// Integer square root rounded down; 0 for values of 0 or less.
uint32_t ISqrt(int64_t n);
// Differences are squared in 64 bits, so far-apart points do not wrap into a negative root.
int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

} // namespace tarvek
