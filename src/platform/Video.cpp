#include "platform/Video.h"

#include "platform/Clock.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tarvek {

namespace {

struct VideoState {
    VideoOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool open = false;
    bool headless = false; // the dummy driver: nothing to show, so no renderer is made
    bool vsync = false;
    bool fullScreen = false;
    uint64_t presents = 0;
    uint64_t nextFrameUs = 0;   // pacing target when there is no vertical sync
    uint64_t presentedAtUs = 0; // when the last present with vertical sync returned (a retrace)
    int refreshHz = 60;
};
VideoState gVideo;

// The main loop calls the screen procedure this long before the display's next refresh, so the
// flip waits no more than this and work that falls due meanwhile is not held up.
constexpr uint64_t kEarlyRealMicros = 2000;

uint64_t FrameMicros() { return 1000000 / static_cast<uint64_t>(gVideo.refreshHz); }

uint64_t RealMicros()
{
    static const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t count = SDL_GetPerformanceCounter();
    return count / freq * 1000000 + count % freq * 1000000 / freq;
}

bool CreateTexture()
{
    if (gVideo.texture)
        SDL_DestroyTexture(gVideo.texture);
    uint32_t format = gVideo.options.rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    gVideo.texture = SDL_CreateTexture(gVideo.renderer, format, SDL_TEXTUREACCESS_STREAMING, gVideo.options.width,
                                       gVideo.options.height);
    return gVideo.texture != nullptr;
}

void PaceRealFrame()
{
    if (gVideo.vsync) {
        gVideo.presentedAtUs = RealMicros();
        return;
    }
    const uint64_t period = FrameMicros();
    uint64_t now = RealMicros();
    if (gVideo.nextFrameUs == 0 || now > gVideo.nextFrameUs + period * 4)
        gVideo.nextFrameUs = now;
    if (now < gVideo.nextFrameUs) {
        uint64_t waitMs = (gVideo.nextFrameUs - now) / 1000;
        if (waitMs > 0)
            SDL_Delay(static_cast<uint32_t>(waitMs));
        while (RealMicros() < gVideo.nextFrameUs) {
        }
    }
    gVideo.nextFrameUs += period;
}

// Milliseconds from now to the virtual clock's next refresh after now (at least one).
uint32_t VirtualMsToRefresh()
{
    const uint64_t period = FrameMicros();
    uint64_t nowUs = static_cast<uint64_t>(TickCount()) * 1000;
    uint64_t next = (nowUs / period + 1) * period;
    uint64_t stepMs = (next + 999) / 1000 - TickCount();
    return static_cast<uint32_t>(std::max<uint64_t>(stepMs, 1));
}

void PaceVirtualFrame()
{
    // Moves to the next refresh of the virtual clock, as a flip waiting for the vertical retrace
    // would; never less than one millisecond so a flip loop always makes progress.
    AdvanceVirtualClock(VirtualMsToRefresh());
}

void RefreshFromDisplay()
{
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(gVideo.window, &mode) == 0 && mode.refresh_rate > 0)
        gVideo.refreshHz = mode.refresh_rate;
}

void PaceVirtualFrameOrReal()
{
    if (VirtualClockInUse())
        PaceVirtualFrame();
    else
        PaceRealFrame();
}

} // namespace

bool VideoOpen(const VideoOptions& options)
{
    gVideo.options = options;
    gVideo.presents = 0;
    gVideo.nextFrameUs = 0;
    gVideo.presentedAtUs = 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tarvek: no display: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    int scale = std::max(1, options.scale);
    SDL_DisplayMode desktop;
    if (!options.fullScreen && scale > 1 && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // A window larger than the desktop could not be seen whole: the largest scale that fits.
        const int fits = std::max(1, std::min(desktop.w / options.width, desktop.h / options.height));
        if (fits < scale) {
            std::fprintf(stderr, "tarvek: a window %d times 640 x 480 does not fit the desktop; using %d\n", scale, fits);
            scale = fits;
        }
    }
    gVideo.options.scale = scale;
    int width = options.width * scale;
    int height = options.height * scale;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    uint32_t flags = 0;
    if (options.fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // The window is made the desktop's size from the start, so the picture fills the screen
        // even where no window manager carries out the full-screen request.
        width = desktop.w;
        height = desktop.h;
        x = 0;
        y = 0;
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    }
    gVideo.window = SDL_CreateWindow(options.title, x, y, width, height, flags);
    if (!gVideo.window) {
        std::fprintf(stderr, "tarvek: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // Nobody sees a headless frame: the display keeps its own copy for captures, so SDL's
    // software renderer would only spend time converting and scaling it.
    const char* driver = SDL_GetCurrentVideoDriver();
    gVideo.headless = driver && std::strcmp(driver, "dummy") == 0;
    if (gVideo.headless) {
        gVideo.fullScreen = options.fullScreen;
        gVideo.open = true;
        return true;
    }
    gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!gVideo.renderer)
        gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, SDL_RENDERER_SOFTWARE);
    if (!gVideo.renderer) {
        std::fprintf(stderr, "tarvek: no renderer: %s\n", SDL_GetError());
        VideoClose();
        return false;
    }
    SDL_RendererInfo info;
    gVideo.vsync = SDL_GetRendererInfo(gVideo.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    if (!VirtualClockInUse())
        RefreshFromDisplay();
    SDL_RenderSetLogicalSize(gVideo.renderer, options.width, options.height);
    SDL_RenderSetIntegerScale(gVideo.renderer, SDL_TRUE);
    if (!CreateTexture()) {
        std::fprintf(stderr, "tarvek: no %s texture: %s\n", options.rgb555 ? "5-5-5" : "5-6-5", SDL_GetError());
        VideoClose();
        return false;
    }
    gVideo.fullScreen = options.fullScreen;
    gVideo.open = true;
    return true;
}

void VideoClose()
{
    if (gVideo.texture)
        SDL_DestroyTexture(gVideo.texture);
    if (gVideo.renderer)
        SDL_DestroyRenderer(gVideo.renderer);
    if (gVideo.window)
        SDL_DestroyWindow(gVideo.window);
    gVideo.texture = nullptr;
    gVideo.renderer = nullptr;
    gVideo.window = nullptr;
    gVideo.open = false;
    gVideo.headless = false;
    gVideo.refreshHz = 60;
}

bool VideoIsOpen() { return gVideo.open; }
bool VideoIsRgb555() { return gVideo.options.rgb555; }
uint64_t VideoPresentCount() { return gVideo.presents; }

uint32_t VideoMsUntilReady()
{
    if (!gVideo.open)
        return 0;
    if (VirtualClockInUse())
        return VirtualMsToRefresh() - 1;
    uint64_t next = gVideo.vsync ? gVideo.presentedAtUs + FrameMicros() : gVideo.nextFrameUs;
    const uint64_t now = RealMicros();
    if (gVideo.vsync && gVideo.presentedAtUs == 0)
        return 0;
    next = next > kEarlyRealMicros ? next - kEarlyRealMicros : 0;
    return now >= next ? 0 : static_cast<uint32_t>((next - now + 999) / 1000);
}

void VideoSetRefreshRate(int hz) { gVideo.refreshHz = std::clamp(hz, 24, 1000); }
int VideoRefreshRate() { return gVideo.refreshHz; }
SDL_Window* VideoWindowHandle() { return gVideo.window; }

void VideoPresent(const uint16_t* pixels, int pitchBytes)
{
    if (!gVideo.open)
        return;
    ++gVideo.presents;
    if (gVideo.headless) {
        PaceVirtualFrameOrReal();
        return;
    }
    if (SDL_UpdateTexture(gVideo.texture, nullptr, pixels, pitchBytes) != 0) {
        // A lost texture (device reset) is made anew; this frame is skipped.
        CreateTexture();
        return;
    }
    SDL_SetRenderDrawColor(gVideo.renderer, 0, 0, 0, 255);
    SDL_RenderClear(gVideo.renderer);
    SDL_RenderCopy(gVideo.renderer, gVideo.texture, nullptr, nullptr);
    SDL_RenderPresent(gVideo.renderer);
    PaceVirtualFrameOrReal();
}

void VideoToggleFullScreen()
{
    if (!gVideo.window)
        return;
    gVideo.fullScreen = !gVideo.fullScreen;
    SDL_SetWindowFullscreen(gVideo.window, gVideo.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!gVideo.fullScreen) {
        int scale = std::max(1, gVideo.options.scale);
        SDL_SetWindowSize(gVideo.window, gVideo.options.width * scale, gVideo.options.height * scale);
    }
}

void VideoWindowToGame(int& x, int& y)
{
    if (gVideo.open) {
        // Mouse events already arrive in logical coordinates when a logical size is set, and in
        // game pixels when there is no renderer.
        x = std::clamp(x, 0, gVideo.options.width - 1);
        y = std::clamp(y, 0, gVideo.options.height - 1);
    }
}

void VideoWarpMouse(int x, int y)
{
    if (!gVideo.window)
        return;
    // Game pixels to window pixels through the renderer's scale and letterbox offset.
    SDL_Rect viewport{0, 0, gVideo.options.width, gVideo.options.height};
    float sx = 1, sy = 1;
    if (!gVideo.renderer) {
        SDL_WarpMouseInWindow(gVideo.window, x, y);
        return;
    }
    SDL_RenderGetViewport(gVideo.renderer, &viewport);
    SDL_RenderGetScale(gVideo.renderer, &sx, &sy);
    SDL_WarpMouseInWindow(gVideo.window, static_cast<int>(static_cast<float>(x + viewport.x) * sx),
                          static_cast<int>(static_cast<float>(y + viewport.y) * sy));
}

} // namespace tarvek
