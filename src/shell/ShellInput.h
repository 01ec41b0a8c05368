#pragma once
// Joystick reading for the shell's screens. The menus act on presses: a button or direction
// counts once when it goes down, so holding a button does not run through several menus.

#include <cstdint>

namespace tarvek {

struct JoyEdges {
    uint16_t buttons = 0;          // held now
    uint16_t pressed = 0;          // went down since the last poll
    uint16_t direction = 0;        // direction code now (up adds 0x80, down 0x02)
    uint16_t directionPressed = 0; // direction bits that appeared since the last poll
};

constexpr uint16_t kJoyUp = 0x80;
constexpr uint16_t kJoyDown = 0x02;
constexpr uint16_t kJoyButton1To4 = 0x0F;
constexpr uint16_t kJoyButton3 = 0x04;

// Polls the shell's joystick reader; nothing pressed without one.
JoyEdges PollShellJoystick();
// Escape or Space held, or a first to fourth joystick button pressed: the sequences' skip.
bool SequenceSkipped(const JoyEdges& joy);

} // namespace tarvek
