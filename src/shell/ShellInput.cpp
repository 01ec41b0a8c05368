/*
 * Compares each joystick reading with the one kept in gShell from the last poll, so a second poll
 * in the same frame reports no press for a button that stayed down.
 */
#include "shell/ShellInput.h"

#include "media/Input.h"
#include "media/Resources.h"
#include "shell/Screens.h"

namespace tarvek {

JoyEdges PollShellJoystick()
{
    JoyEdges e;
    if (!gRes.joystick)
        return e;
    gRes.joystick->PollJoystick();
    if (!gRes.joystick->error) {
        e.buttons = gRes.joystick->buttons;
        e.direction = gRes.joystick->direction;
    }
    // With 0x01 held before and 0x05 now, this leaves 0x04.
    e.pressed = static_cast<uint16_t>(e.buttons & ~gShell.joyButtons);
    e.directionPressed = static_cast<uint16_t>(e.direction & ~gShell.joyDirection);
    gShell.joyButtons = e.buttons;
    gShell.joyDirection = e.direction;
    return e;
}

bool SequenceSkipped(const JoyEdges& joy)
{
    return KeyDown(gKeyReader, 27) || KeyDown(gKeyReader, 32) || (joy.pressed & kJoyButton1To4) != 0;
}

} // namespace tarvek
