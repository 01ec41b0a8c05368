#pragma once
// Ambient sounds: while they are on, a random name from the level's ambient list plays at the
// centre every 50 to 95 ticks of the ambient timer.

#include <cstdint>
#include <string>
#include <vector>

// One tick of the ambient timer. The main loop calls it about every 16 ms while the window is
// active, which puts an ambient sound every 0.8 to 1.5 seconds.

namespace tarvek {

// Every level script starts with the ambience off and the list empty; "randomsound" and
// "ambientsound" fill them. A refused level puts back what was there before it.
struct AmbientState {
    bool on = false;
    std::vector<std::string> list;
    int32_t counter = 0;
    int32_t random = 0;
    int32_t base = 100;
    int32_t range = 10;
    int32_t step = 5;
};

extern AmbientState gAmbient;

void AmbientTimerTick();

} // namespace tarvek
