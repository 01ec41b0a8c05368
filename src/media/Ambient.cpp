/*
 * Counts timer ticks in gAmbient up to a threshold, then plays a random sound from the list and
 * draws the number that sets the next wait.
 */
#include "media/Ambient.h"

#include "media/SoundList.h"
#include "platform/Random.h"

namespace tarvek {

AmbientState gAmbient;

void AmbientTimerTick()
{
    if (!gAmbient.on)
        return;
    // With the defaults, random 0 gives (0 - 10) * 5 + 100 = 50 and random 9 gives 95.
    const int32_t threshold = (gAmbient.random - gAmbient.range) * gAmbient.step + gAmbient.base;
    if (threshold > gAmbient.counter) {
        ++gAmbient.counter;
        return;
    }
    if (gAmbient.list.empty())
        return;
    const auto pick = static_cast<size_t>(Random(static_cast<int32_t>(gAmbient.list.size())));
    PlaySound(gAmbient.list[pick], 0);
    gAmbient.counter = 0;
    gAmbient.random = Random(10);
    ++gAmbient.counter;
}

} // namespace tarvek
