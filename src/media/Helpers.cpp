#include "media/Helpers.h"

namespace tarvek {

uint32_t ISqrt(int64_t n)
{
    if (n <= 0)
        return 0;
    // Bit-by-bit method: one result bit per step, from the highest even power of two down.
    uint64_t value = static_cast<uint64_t>(n);
    uint64_t result = 0;
    uint64_t bit = uint64_t{1} << 62;
    while (bit > value)
        bit >>= 2;
    while (bit != 0) {
        if (value >= result + bit) {
            value -= result + bit;
            result = (result >> 1) + bit;
        } else {
            result >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<uint32_t>(result);
}

int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int64_t dx = static_cast<int64_t>(x2) - x1;
    int64_t dy = static_cast<int64_t>(y2) - y1;
    return static_cast<int32_t>(ISqrt(dx * dx + dy * dy));
}

} // namespace tarvek
