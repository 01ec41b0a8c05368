#pragma once
// The in-game frame procedure: the world steps at most every 25 ms, whatever the frame rate, and
// a frame is drawn only when at least as many milliseconds have passed since the last one as
// that one took to draw.

#include <cstdint>

namespace tarvek {

constexpr uint32_t kWorldStepMs = 25;

struct FramePacing {
    uint32_t lastStep = 0;
    uint32_t lastDraw = 0;
};

void GameFrame();
// Level switching, draw order, every object's calc, then the removals of this step.
void WorldStep();
FramePacing& GameFramePacing();

} // namespace tarvek
