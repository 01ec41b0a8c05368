#pragma once
// The mouse in the shell's own menus (main, options, settings, keys): pointing at an entry moves
// the cursor there, a click chooses it. The entries are rows of text from a top line at a fixed
// spacing.

#include <cstdint>

namespace tarvek {

struct MenuMouse {
    int32_t hover = -1;   // the row the pointer moved onto since the last read, or -1
    int32_t clicked = -1; // the row a click landed on, or -1
};

// A resting pointer does not pin the cursor: only a move counts as pointing, and only a press
// made while the menu is up counts as a click. The hero's pending click is left to the game's
// own rules (a new game drops it).
MenuMouse ReadMenuMouse(int32_t top, int32_t rowHeight, int32_t rows);
// The row under a point, or -1: rows start a little above their text line.
int32_t MenuRowAt(int32_t x, int32_t y, int32_t top, int32_t rowHeight, int32_t rows);

} // namespace tarvek
