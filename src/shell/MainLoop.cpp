#include "shell/MainLoop.h"

#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Video.h"
#include "shell/GameState.h"
#include "shell/MainWindow.h"

#include <vector>

namespace tarvek {

namespace {
std::function<void()> gKeyTimer;
std::function<void()> gAmbientTimer;
std::vector<std::function<void()>> gHooks;
}

void SetWindowTimers(std::function<void()> keyTimer, std::function<void()> ambientTimer)
{
    gKeyTimer = std::move(keyTimer);
    gAmbientTimer = std::move(ambientTimer);
}

void AddLoopHook(std::function<void()> hook) { gHooks.push_back(std::move(hook)); }
void ClearLoopHooks() { gHooks.clear(); }

void RunMainLoop()
{
    uint32_t nextTimer = TickCount() + kWindowTimerPeriodMs;
    for (;;) {
        uint64_t presents = VideoPresentCount();
        PumpEvents();
        uint32_t now = TickCount();
        if (static_cast<int32_t>(now - nextTimer) >= 0) {
            // Missed ticks are not made up: a busy system delivered one timer message, not many.
            nextTimer = now + kWindowTimerPeriodMs;
            if (gGame.applicationActive) {
                if (gKeyTimer)
                    gKeyTimer();
                if (gAmbientTimer)
                    gAmbientTimer();
            }
        }
        for (auto& hook : gHooks)
            hook();
        GameIdle();
        // The idle handler never waited; here a pass that presented nothing yields a moment.
        if (VirtualClockInUse())
            AdvanceVirtualClock(1);
        else if (VideoPresentCount() == presents)
            SleepMs(1);
    }
}

} // namespace tarvek
