#pragma once
// The virtual-key codes the game and its scripts use. Typed characters share the code space
// (Enter 13, Escape 27, Space 32, letters as their character codes), as they always did: menu
// scripts rely on UPKEY being 38.

namespace tarvek {

namespace vk {
constexpr int Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, LWin = 91, RWin = 92, Apps = 93,
              Numpad0 = 96, Numpad9 = 105, Multiply = 106, Add = 107, Separator = 108, Subtract = 109,
              Decimal = 110, Divide = 111, F1 = 112, F12 = 123, NumLock = 144, Scroll = 145;
} // namespace vk

} // namespace tarvek
