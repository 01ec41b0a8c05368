#pragma once
// A book page: one picture over the screen until Space, Escape or joystick button 3 is pressed
// (after being let go, so the key that opened the book does not close it).

#include <cstdint>
#include <string_view>

namespace tarvek {

// The texts and the last two numbers are taken for the callers' sake: a book page is a
// picture. Frame 0 of the sprite set goes with its top-left corner at (x, y). A set without
// frames shows nothing (logged).
void ShowBook(std::string_view text, std::string_view picture, std::string_view secondText, int32_t x, int32_t y,
              int32_t n1, int32_t n2);

} // namespace tarvek
