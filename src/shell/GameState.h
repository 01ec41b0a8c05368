#pragma once
// The program-wide values that nearly every module reads or writes: screen size, flags, the
// frame counter that drives animation, the view origin, the start configuration and the current
// screen procedure.

#include "media/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvek {

class tworld;

// A screen procedure draws and presents at most one frame, reads input and may install the next.
using ScreenProc = void (*)();

struct GameState {
    int32_t screenWidth = 640;
    int32_t screenHeight = 480;
    bool fullScreen = true;
    bool applicationActive = true;
    bool soundAvailable = true;
    bool musicOn = true;
    bool soundOn = true;
    bool softwareFix = true;
    int32_t frameCounter = 0;      // drawn game frames; tile and sprite animation read it
    uint64_t worldSteps = 0;       // world steps since the start: recordings time play by them
    int32_t lastDrawDuration = 30; // ms the last drawing of a game frame took
    tworld* world = nullptr;       // owned by the screen chain
    int32_t viewX = 0;
    int32_t viewY = 60;
    bool ciderFlag = false; // the hero drank the cider; every level switch clears it
    int32_t startX = 0;
    int32_t startY = 0;
    std::string startLevel;
    bool gameInProgress = false;
    bool heroDead = false;
    bool shakeRequest = false;
    int32_t shakeDuration = 1;
    int32_t shakeAmplitude = 10;
    bool mouseClicked = false;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    bool guiRunning = false;
    bool ambientOn = false;
    std::vector<std::string> ambientList;
    int32_t ambientCounter = 0;
    int32_t ambientRandom = 0;
    int32_t ambientBase = 100;
    int32_t ambientRange = 10;
    int32_t ambientStep = 5;
    ScreenProc screenProc = nullptr;
    // Two spare full-screen images for snapshots of the screen (dialogue display, hero).
    Image spare1;
    Image spare2;
};

extern GameState gGame;

} // namespace tarvek
