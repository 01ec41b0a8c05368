#pragma once
// The shell's own state: the window's mode and activity, the pacing of drawn frames, the world
// steps taken and the current screen procedure. Whether a menu screen runs is the GUI's own
// answer (GuiRunning() in gui/TGUI.h), so the two can never disagree. What other modules
// share lives with its owner: the session (levels/Session.h), the view (world/View.h), the
// display, sound, music, ambience and mouse (media).

#include <cstdint>

namespace tarvek {

// A screen procedure draws and presents at most one frame, reads input and may install the next.
using ScreenProc = void (*)();

struct GameState {
    bool fullScreen = true;
    bool applicationActive = true;
    int32_t lastDrawDuration = 30; // ms the last drawing of a game frame took
    uint64_t worldSteps = 0;       // world steps since the start: recordings time play by them
    ScreenProc screenProc = nullptr;
};

extern GameState gGame;

} // namespace tarvek
