/*
 * Tests two objects for contact by looking for a gap between their rectangles on either axis.
 */
#include "world/tobj.h"

#include <cstdlib>

namespace tarvek {

namespace {

struct Rect {
    int64_t left, top, right, bottom;
};

Rect RectOf(const tobj& o)
{
    // Halves round down: width 15 reaches 7 pixels to each side, just as 14 does.
    const int64_t hw = std::llabs(int64_t{o.width}) / 2;
    const int64_t hh = std::llabs(int64_t{o.height}) / 2;
    return {int64_t{o.x} - hw, int64_t{o.y} - hh, int64_t{o.x} + hw, int64_t{o.y} + hh};
}

} // namespace

bool tobj::overlaps(const tobj& other) const
{
    const Rect a = RectOf(*this);
    const Rect b = RectOf(other);
    return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

} // namespace tarvek
