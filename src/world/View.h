#pragma once
// What the screen shows of the map: the view origin (the map pixel at the screen's top-left
// corner, which every drawing subtracts), the camera that follows the hero, and the frame counter
// that drives tile and sprite animation. The camera leads: the hero's follow copies it into the
// origin, while a level switch moves the camera alone and the origin catches up a step later.

#include <cstdint>

namespace tarvek {

struct View {
    int32_t x = 0;
    int32_t y = 60;
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    int32_t frameCounter = 0; // drawn game frames
    // The origin follows the camera.
    void ShowCamera()
    {
        x = cameraX;
        y = cameraY;
    }
};

extern View gView;

} // namespace tarvek
