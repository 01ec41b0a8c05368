#include "shell/MenuMouse.h"

#include "media/Input.h"
#include "media/Display.h"

namespace tarvek {

namespace {

constexpr int32_t kRowsLeft = 100;
constexpr int32_t kRowsRight = 620;
// Text sits a few pixels below its row's top, so the row starts above the line.
constexpr int32_t kRowLead = 6;

struct Pointer {
    int32_t x = -1;
    int32_t y = -1;
    uint32_t presses = 0;
    uint64_t frame = 0;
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
    // A menu presents once between reads. A read after anything else (the title, the game) only
    // learns where the pointer is and how many presses there were: a click made before the
    // menu was on the screen must not choose in it.
    const uint64_t frame = FlipCount();
    const bool running = gLastPointer.x >= 0 && frame == gLastPointer.frame + 1;
    if (running) {
        if (gMouse.x != gLastPointer.x || gMouse.y != gLastPointer.y)
            m.hover = MenuRowAt(gMouse.x, gMouse.y, top, rowHeight, rows);
        if (gMouse.presses != gLastPointer.presses)
            m.clicked = MenuRowAt(gMouse.x, gMouse.y, top, rowHeight, rows);
    }
    gLastPointer = {gMouse.x, gMouse.y, gMouse.presses, frame};
    return m;
}

} // namespace tarvek
