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
// The frame's step gate alone: the main loop runs it while it waits for the display to take the
// next frame, so a refresh rate that does not divide into 25 ms does not hold the world back.
void StepWorldIfDue();
// Level switching, draw order, every object's calc, then the removals of this step.
void WorldStep();
FramePacing& GameFramePacing();

} // namespace tarvek
