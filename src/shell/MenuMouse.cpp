#include "shell/MenuMouse.h"

#include "media/Input.h"

namespace tarvek {

namespace {

constexpr int32_t kRowsLeft = 100;
constexpr int32_t kRowsRight = 620;
// Text sits a few pixels below its row's top, so the row starts above the line.
constexpr int32_t kRowLead = 6;

struct Pointer {
    int32_t x = -1;
    int32_t y = -1;
};
Pointer gLastPointer;

} // namespace

int32_t MenuRowAt(int32_t x, int32_t y, int32_t top, int32_t rowHeight, int32_t rows)
{
    if (rowHeight <= 0 || x < kRowsLeft || x >= kRowsRight || y < top - kRowLead)
        return -1;
    const int32_t row = (y - top + kRowLead) / rowHeight;
    return row < rows ? row : -1;
}

MenuMouse ReadMenuMouse(int32_t top, int32_t rowHeight, int32_t rows)
{
    MenuMouse m;
    const bool moved = gMouse.x != gLastPointer.x || gMouse.y != gLastPointer.y;
    if (moved && gLastPointer.x >= 0)
        m.hover = MenuRowAt(gMouse.x, gMouse.y, top, rowHeight, rows);
    gLastPointer = {gMouse.x, gMouse.y};
    if (gMouse.clicked) {
        gMouse.clicked = false;
        m.clicked = MenuRowAt(gMouse.x, gMouse.y, top, rowHeight, rows);
    }
    return m;
}

} // namespace tarvek
