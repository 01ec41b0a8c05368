#pragma once
// The display: the screen image every frame is composed in, and its presentation.

#include "media/Image.h"

#include <functional>

namespace tarvek {

// The screen's size and a shake asked for by the game; the frame draws the shake once and clears
// the request.
struct DisplayState {
    int32_t screenWidth = 640;
    int32_t screenHeight = 480;
    bool shakeRequest = false;
    int32_t shakeDuration = 1;
    int32_t shakeAmplitude = 10;
};

extern DisplayState gDisplay;

// Asks the next drawn frame to shake the screen for duration ms by amplitude pixels.
void RequestShake(int32_t duration, int32_t amplitude);

struct DisplayOptions {
    int scale = 1;
    bool force555 = false;
};

// Taken before SetupDisplay: the window scale and the pixel format asked for on the command line.
void SetDisplayOptions(const DisplayOptions& options);

bool SetupDisplay(int32_t width, int32_t height, bool fullScreen, int32_t backBuffers, int32_t bitsPerPixel);
// Presents the screen image; a pump point.
void Flip();
// Flips since the start, shown or not: a screen can tell whether it ran on the frame before.
uint64_t FlipCount();
void ReleaseDisplay();
Image& ScreenImage();
// The picture presented last (the harness captures it).
const Image& LastPresentedFrame();

// Shakes the screen image sideways for duration ms: shifted copies of it, the status drawn over
// each, flipped. The copy keeps the status bar from tearing. Ends early on a quit request.
void ScreenShake(int32_t duration, int32_t amplitude, const std::function<void()>& drawStatus);

} // namespace tarvek
