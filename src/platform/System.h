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
// The desktop's size in pixels; 640 x 480 when it cannot be read.
void DesktopSize(int& width, int& height);
// True when the platform runs without a window system (tests, --headless).
bool PlatformHeadless();
void SetPlatformHeadless(bool headless);

} // namespace tarvek
