/*
 * Keeps one screen image, hands it to the platform window on each flip and remembers what was
 * shown. SetupDisplay opens the window and allocates the images, so it has to succeed before
 * anything draws, and options count only when set before it. Flip presents the screen, copies it
 * as the last frame and pumps events; ScreenShake is a timed loop over Flip.
 */
#include "media/Display.h"

#include "media/PixelFormat.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Video.h"

#include <cstring>

namespace tarvek {

DisplayState gDisplay;

void RequestShake(int32_t duration, int32_t amplitude)
{
    gDisplay.shakeRequest = true;
    gDisplay.shakeDuration = duration;
    gDisplay.shakeAmplitude = amplitude;
}

namespace {
DisplayOptions gOptions;
bool gActive = false;
Image gScreen;
Image gLastFrame;
}

void SetDisplayOptions(const DisplayOptions& options) { gOptions = options; }

bool SetupDisplay(int32_t width, int32_t height, bool fullScreen, int32_t /*backBuffers*/, int32_t bitsPerPixel)
{
    // A second call while the display is open succeeds without looking at its arguments, so the
    // first size and pixel format stay.
    if (gActive)
        return true;
    if (bitsPerPixel != 16)
        return false;
    VideoOptions video;
    video.width = width;
    video.height = height;
    video.fullScreen = fullScreen;
    video.scale = gOptions.scale;
    video.rgb555 = gOptions.force555;
    if (!VideoOpen(video))
        return false;
    CreateImage(gScreen, width, height);
    CreateImage(gLastFrame, width, height);
    // The format is decided once, here, and holds for the run.
    SetDisplayPixelFormat(VideoIsRgb555() ? PixelFormat::Rgb555 : PixelFormat::Rgb565);
    gActive = true;
    return true;
}

namespace {
uint64_t gFlips = 0;
}

uint64_t FlipCount() { return gFlips; }

void Flip()
{
    ++gFlips;
    if (gActive) {
        VideoPresent(gScreen.pixels.get(), gScreen.pitchBytes);
        // One memcpy is enough because SetupDisplay gives both images the same size, hence the
        // same pitch.
        std::memcpy(gLastFrame.pixels.get(), gScreen.pixels.get(),
                    static_cast<size_t>(gScreen.pitchBytes) * static_cast<size_t>(gScreen.height));
    }
    PumpEvents();
}

void ReleaseDisplay()
{
    if (!gActive)
        return;
    gActive = false;
    VideoClose();
}

Image& ScreenImage() { return gScreen; }
const Image& LastPresentedFrame() { return gLastFrame; }

void ScreenShake(int32_t duration, int32_t amplitude, const std::function<void()>& drawStatus)
{
    // Each shifted blit overwrites the screen, so all of them start from this untouched copy:
    // amplitude 10 puts it at -10, 10, -10 and so on.
    Image copy;
    CreateImage(copy, gScreen.width, gScreen.height);
    Blit(copy, 0, 0, gScreen, false, BlitOpaque);
    uint32_t start = TickCount();
    for (int i = 0; static_cast<int64_t>(TickCount() - start) < duration; ++i) {
        Blit(gScreen, (i % 2 == 0) ? -amplitude : amplitude, 0, copy, false, BlitOpaque);
        if (drawStatus)
            drawStatus();
        Flip();
    }
    Blit(gScreen, 0, 0, copy, false, BlitOpaque);
}

} // namespace tarvek
