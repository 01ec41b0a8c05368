#pragma once
// The window and its presentation: a 640 x 480 16-bit picture shown in a window (times a scale)
// or on the whole desktop with aspect-correct integer scaling and letterbox bars.

#include <cstdint>

struct SDL_Window;

namespace tarvek {

struct VideoOptions {
    int width = 640;
    int height = 480;
    bool fullScreen = true;
    int scale = 1;
    bool rgb555 = false;  // a 5-5-5 texture, so the 5-5-5 paths run for real
    const char* title = "Mox 2";
};

bool VideoOpen(const VideoOptions& options);
void VideoClose();
bool VideoIsOpen();
// Shows a frame and paces to the display's refresh (with vertical sync, or counted off the clock
// without it; in headless runs the virtual clock moves to the next refresh instead). With the
// dummy video driver nothing is shown: only the count and the pacing remain.
void VideoPresent(const uint16_t* pixels, int pitchBytes);
// Milliseconds until the display's next refresh is near enough for a present to wait only a
// moment (one ms on the virtual clock, two on the real one); 0 then. The main loop waits these
// out itself so work that falls due meanwhile is not held up.
uint32_t VideoMsUntilReady();
// The refresh rate presents are paced to: the display's own, or 60 in headless runs; tests set
// others.
void VideoSetRefreshRate(int hz);
int VideoRefreshRate();
void VideoToggleFullScreen();
bool VideoIsRgb555();
uint64_t VideoPresentCount();
// Window pixels to game pixels, clamped to the picture.
void VideoWindowToGame(int& x, int& y);
void VideoWarpMouse(int x, int y);
SDL_Window* VideoWindowHandle();

} // namespace tarvek
