#pragma once
// The boulder's guard: an invisible box over the boulder of the map. A thrown potion's hit field
// starts it breaking; fifty steps of explosions later the story notes the boulder gone and the
// hero is taken to the holy room behind it.
//
// The position given is the box's centre, not its corner (level scripts place it so).

#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

class TBigRock : public tobj {
public:
    static constexpr int32_t kBreakSteps = 50;

    TBigRock(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void calc() override;

    bool Armed = true;
    bool Breaking = false;
    int32_t Countdown = kBreakSteps;

private:
    void Break();
};

} // namespace tarvek
