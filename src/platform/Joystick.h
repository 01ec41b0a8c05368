#pragma once
// The first joystick or gamepad, read the way the game always read a joystick: two axes in
// 0..65535 (up and left low), a z axis and a mask of the first four buttons.

#include <cstdint>

namespace tarvek {

struct JoyReading {
    int32_t x = 32767;
    int32_t y = 32767;
    int32_t z = 0;
    uint32_t buttons = 0; // bit 0 is button 1 (A), bit 1 button 2 (B), bit 2 button 3 (X), bit 3 button 4 (Y)
};

// A gamepad's Back and Start, as buttons 9 and 10 of the reading: Start opens the main menu and
// Back the inventory. A plain joystick has neither.
constexpr int32_t kPadBackButton = 9;
constexpr int32_t kPadStartButton = 10;

// Opens the first device when none is open; false when there is none.
bool JoystickOpen();
void JoystickClose();
// False when there is no device or it was unplugged.
bool JoystickRead(JoyReading& reading);
struct AxisRange {
    int32_t minimum = 0;
    int32_t maximum = 65535;
};
// The ranges the device reports for its x and y axes: always 0..65535 here.
void JoystickRanges(AxisRange& x, AxisRange& y);

// The harness's stand-in pad: while on, it is the first joystick.
void UseVirtualJoystick(bool on);
void SetVirtualJoystick(const JoyReading& reading);

} // namespace tarvek
