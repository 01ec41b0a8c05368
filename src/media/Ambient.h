#pragma once
// Ambient sounds: while they are on, a random name from the level's ambient list plays at the
// centre every 50 to 95 ticks of the ambient timer.

// One tick of the ambient timer. The main loop calls it about every 16 ms while the window is
// active, which puts an ambient sound every 0.8 to 1.5 seconds.

namespace tarvek {

void AmbientTimerTick();

} // namespace tarvek
