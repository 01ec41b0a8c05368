#include "platform/System.h"

#include "platform/Audio.h"
#include "platform/Video.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace tarvek {

namespace {
bool gHeadless = false;
}

bool PlatformHeadless() { return gHeadless; }
void SetPlatformHeadless(bool headless) { gHeadless = headless; }

bool PlatformStart(bool headless)
{
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SetPlatformHeadless(headless);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "tarvek: no display can be opened (%s).\n"
                             "Run it on a desktop, or without a window: tarvek --headless --script FILE\n",
                     SDL_GetError());
        return false;
    }
    // Without a desktop SDL falls back to drivers that show nothing: the game would run unseen
    // at full speed. Only scripted runs ask for that.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!headless && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "tarvek: there is no display to show the game on (SDL's \"%s\" driver; is DISPLAY "
                             "or WAYLAND_DISPLAY set?).\nRun it on a desktop, or without a window: tarvek "
                             "--headless --script FILE\n", driver);
        SDL_Quit();
        return false;
    }
    // The sound font takes longer to load than the rest of the start-up takes to reach the title.
    PrepareSynth();
    return true;
}

void PlatformStop()
{
    DropPreparedSynth();
    SDL_Quit();
}

void ShowMessageBox(const std::string& title, const std::string& text)
{
    // A box that SDL fails to show also ends up on stderr, so the text is not lost.
    if (gHeadless || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), VideoWindowHandle()) != 0)
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

void ShowMousePointer(bool show)
{
    if (!gHeadless)
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SetMousePosition(int x, int y)
{
    if (!gHeadless)
        VideoWarpMouse(x, y);
}

void AllowScreenSaver(bool allow)
{
    if (gHeadless)
        return;
    if (allow)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

} // namespace tarvek
