#pragma once
// Small services of the desktop: message boxes, the mouse pointer, the screen saver and the
// desktop's size.

#include <string>

// A modal message box; on stderr when there is no window system.

namespace tarvek {

void ShowMessageBox(const std::string& title, const std::string& text);
void ShowMousePointer(bool show);
void SetMousePosition(int x, int y);
void AllowScreenSaver(bool allow);
// True when the platform runs without a window system (tests, --headless).
bool PlatformHeadless();
void SetPlatformHeadless(bool headless);

// Starts the platform's video, events and timers; headless selects the dummy drivers (a real
// event queue and renderer, but no window system or device). False, with the reason on stderr,
// when it cannot start.
bool PlatformStart(bool headless);
// The last step of the program's shutdown.
void PlatformStop();

} // namespace tarvek
