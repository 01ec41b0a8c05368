/*
 * Counts milliseconds from one of two sources picked by gVirtual: SDL's ticks, or a counter that
 * AdvanceVirtualClock and SleepMs move.
 */
#include "platform/Clock.h"

#include <SDL.h>

namespace tarvek {

namespace {
bool gVirtual = false;
uint64_t gVirtualNow = 0;
uint64_t gRealStart = 0;
}

void UseVirtualClock(bool on)
{
    gVirtual = on;
    gVirtualNow = 0;
}

bool VirtualClockInUse() { return gVirtual; }

void AdvanceVirtualClock(uint32_t ms)
{
    if (gVirtual)
        gVirtualNow += ms;
}

uint32_t TickCount()
{
    if (gVirtual)
        return static_cast<uint32_t>(gVirtualNow);
    // The base lies one tick back, so the first real reading is at least 1.
    if (gRealStart == 0)
        gRealStart = SDL_GetTicks64() - 1;
    return static_cast<uint32_t>(SDL_GetTicks64() - gRealStart);
}

void SleepMs(uint32_t ms)
{
    if (gVirtual)
        gVirtualNow += ms;
    else
        SDL_Delay(ms);
}

} // namespace tarvek
