#include "media/Ambient.h"

#include "media/SoundList.h"
#include "platform/Random.h"
#include "shell/GameState.h"

namespace tarvek {

void AmbientTimerTick()
{
    if (!gGame.ambientOn)
        return;
    const int32_t threshold = (gGame.ambientRandom - gGame.ambientRange) * gGame.ambientStep + gGame.ambientBase;
    if (threshold > gGame.ambientCounter) {
        ++gGame.ambientCounter;
        return;
    }
    if (gGame.ambientList.empty())
        return;
    const auto pick = static_cast<size_t>(Random(static_cast<int32_t>(gGame.ambientList.size())));
    PlaySound(gGame.ambientList[pick], 0);
    gGame.ambientCounter = 0;
    gGame.ambientRandom = Random(10);
    ++gGame.ambientCounter;
}

} // namespace tarvek
