#pragma once
// The game's millisecond clock. The real form reads the system; the virtual form (headless runs)
// moves only when the game pumps, presents or sleeps, by fixed amounts, so runs repeat exactly.

#include <cstdint>

namespace tarvek {

uint32_t TickCount();
void SleepMs(uint32_t ms);

void UseVirtualClock(bool on);
bool VirtualClockInUse();
// Moves the virtual clock forward; does nothing on the real clock.
void AdvanceVirtualClock(uint32_t ms);

} // namespace tarvek
