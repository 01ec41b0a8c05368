#pragma once
// The event pump: window events reach the main window's handlers as game codes. Every pump
// point (the main loop, Flip, Sleep, key polls, joystick polls) comes through here, so modal
// draw loops keep the window alive. Closing the window throws QuitRequested from the pump.

#include <functional>
#include <string>

namespace tarvek {

struct QuitRequested {};

struct WindowHandlers {
    std::function<void(int code)> keyDown;  // virtual-key code, on every key-down including repeats
    std::function<void(int code)> keyPress; // a typed character (8-bit code)
    std::function<void(int code)> keyUp;
    std::function<void(int x, int y, int button)> mouseDown; // game pixels; button 1 left, 2 right
    std::function<void(int x, int y)> mouseMove;
    std::function<void(int x, int y, int button)> mouseUp;
    std::function<void(bool active)> activate;
};

void SetWindowHandlers(WindowHandlers handlers);
// Runs before the events of each pump are read (the harness injects its input there).
void SetPumpHook(std::function<void()> hook);

// Work for every pump point, run after the pump hook and before the events are read: what must
// go on inside the modal loops as well as in the main loop. Kept for the life of the process.
void AddPumpTask(std::function<void()> task);

void PumpEvents();
// A pump point for polling loops: pumps when the clock has moved since the last pump.
void PumpIfDue();
// The key's state right now, from the key events seen so far.
bool PlatformKeyHeld(int code);
void RequestQuit();
// True once the window was closed (or the system asked the program to end), not the game.
bool WindowAskedToQuit();
// A fresh start for a new run in the same process: no quit asked, no key held.
void ResetEventState();

// Sees every input event as a line of the harness language ("down Return", "type a",
// "mousedown 10 20"), for --record.
void SetInputRecorder(std::function<void(const std::string& line)> recorder);

// Input the harness feeds in as if it came from the devices. A key is named as the harness
// language names it ("Return", "LShift", "a", "F5"); KeyFromHarnessName gives the number
// InjectKey takes, 0 for an unknown name.
int KeyFromHarnessName(const std::string& name);
void InjectKey(int key, bool down);
void InjectText(const char* utf8);
void InjectMouseButton(int x, int y, int button, bool down);
void InjectMouseMove(int x, int y);

} // namespace tarvek
