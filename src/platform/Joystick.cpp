/*
 * Reads device 0 through SDL and reports its state as a JoyReading. JoystickOpen prefers SDL's
 * game controller interface and falls back to the raw joystick one, so at most one of the two
 * handles is set, and JoystickRead branches on which. While the virtual pad is on, opening and
 * reading bypass SDL and use the stored reading.
 */
#include "platform/Joystick.h"

#include <SDL.h>

namespace tarvek {

namespace {
SDL_GameController* gController = nullptr;
SDL_Joystick* gJoystick = nullptr;
bool gVirtual = false;
JoyReading gVirtualReading;

// Shifts SDL's signed range to start at zero: -32768 becomes 0, a centred 0 becomes 32768 and
// 32767 becomes 65535.
int32_t AxisToRange(int16_t v) { return static_cast<int32_t>(v) + 32768; }
}

bool JoystickOpen()
{
    if (gVirtual)
        return true;
    if (gController || gJoystick)
        return true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
        return false;
    if (SDL_NumJoysticks() < 1)
        return false;
    if (SDL_IsGameController(0))
        gController = SDL_GameControllerOpen(0);
    // Also reached when device 0 is a known controller but opening it as one failed.
    if (!gController)
        gJoystick = SDL_JoystickOpen(0);
    return gController || gJoystick;
}

void JoystickClose()
{
    if (gController)
        SDL_GameControllerClose(gController);
    if (gJoystick)
        SDL_JoystickClose(gJoystick);
    // Cleared handles make a second close harmless and let JoystickOpen look for a device again.
    gController = nullptr;
    gJoystick = nullptr;
}

bool JoystickRead(JoyReading& r)
{
    if (gVirtual) {
        r = gVirtualReading;
        return true;
    }
    if (gController) {
        // An unplugged pad leaves r untouched and its handle set, so JoystickOpen looks for
        // another device only after JoystickClose.
        if (!SDL_GameControllerGetAttached(gController))
            return false;
        SDL_GameControllerUpdate();
        r.x = AxisToRange(SDL_GameControllerGetAxis(gController, SDL_CONTROLLER_AXIS_LEFTX));
        r.y = AxisToRange(SDL_GameControllerGetAxis(gController, SDL_CONTROLLER_AXIS_LEFTY));
        r.z = AxisToRange(SDL_GameControllerGetAxis(gController, SDL_CONTROLLER_AXIS_RIGHTY));
        // The pad's cross steers like the stick while the stick is left alone.
        auto pressed = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(gController, b) != 0; };
        // The cross counts only within about half the stick's travel from centre; left wins if
        // both directions are down.
        if (r.x > 16384 && r.x < 49150) {
            if (pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT))
                r.x = 0;
            else if (pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
                r.x = 65535;
        }
        if (r.y > 16384 && r.y < 49150) {
            if (pressed(SDL_CONTROLLER_BUTTON_DPAD_UP))
                r.y = 0;
            else if (pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
                r.y = 65535;
        }
        const SDL_GameControllerButton order[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                                                   SDL_CONTROLLER_BUTTON_Y};
        r.buttons = 0;
        for (int i = 0; i < 4; ++i)
            if (pressed(order[i]))
                r.buttons |= 1u << i;
        // Button numbers start at 1 and bits at 0, so button 9 sets bit 8 (256).
        if (pressed(SDL_CONTROLLER_BUTTON_BACK))
            r.buttons |= 1u << (kPadBackButton - 1);
        if (pressed(SDL_CONTROLLER_BUTTON_START))
            r.buttons |= 1u << (kPadStartButton - 1);
        return true;
    }
    if (gJoystick) {
        if (!SDL_JoystickGetAttached(gJoystick))
            return false;
        SDL_JoystickUpdate();
        r.x = AxisToRange(SDL_JoystickGetAxis(gJoystick, 0));
        r.y = AxisToRange(SDL_JoystickGetAxis(gJoystick, 1));
        // Without a third axis z is 0, not the centre value 32768.
        r.z = SDL_JoystickNumAxes(gJoystick) > 2 ? AxisToRange(SDL_JoystickGetAxis(gJoystick, 2)) : 0;
        r.buttons = 0;
        for (int i = 0; i < 4 && i < SDL_JoystickNumButtons(gJoystick); ++i)
            if (SDL_JoystickGetButton(gJoystick, i))
                r.buttons |= 1u << i;
        return true;
    }
    return false;
}

void JoystickRanges(AxisRange& x, AxisRange& y)
{
    x = AxisRange{};
    y = AxisRange{};
}

void UseVirtualJoystick(bool on) { gVirtual = on; }
void SetVirtualJoystick(const JoyReading& reading) { gVirtualReading = reading; }

} // namespace tarvek
