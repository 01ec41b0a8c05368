#include "shell/MainLoop.h"

#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Log.h"
#include "platform/Video.h"
#include "shell/GameFrame.h"
#include "shell/GameState.h"
#include "shell/MainWindow.h"

#include <vector>

namespace tarvek {

namespace {
std::function<void()> gKeyTimer;
std::function<void()> gAmbientTimer;
std::vector<std::function<void()>> gHooks;
uint32_t gNextTimer = 0;
}

void SetWindowTimers(std::function<void()> keyTimer, std::function<void()> ambientTimer)
{
    gKeyTimer = std::move(keyTimer);
    gAmbientTimer = std::move(ambientTimer);
}

void AddLoopHook(std::function<void()> hook) { gHooks.push_back(std::move(hook)); }
void ClearLoopHooks() { gHooks.clear(); }

void MainLoopPass()
{
    const uint64_t presents = VideoPresentCount();
    PumpEvents();
    const uint32_t now = TickCount();
    if (static_cast<int32_t>(now - gNextTimer) >= 0) {
        // Missed ticks are not made up: a busy system delivered one timer message, not many.
        gNextTimer = now + kWindowTimerPeriodMs;
        if (gGame.applicationActive) {
            if (gKeyTimer)
                gKeyTimer();
            if (gAmbientTimer)
                gAmbientTimer();
        }
    }
    for (auto& hook : gHooks)
        hook();
    // What the start or the last level load could not find, in one box.
    FlushFileWarnings();
    // A screen procedure that flips would wait inside the flip for the display's next refresh.
    // It is called once the display is ready instead, and until then the game's world steps
    // whenever one is due: waiting inside the flip held every step back to a refresh, so at
    // 60 Hz the world stepped every 33 ms instead of every 25.
    if (VideoMsUntilReady() == 0)
        GameIdle();
    else if (gGame.applicationActive && gGame.screenProc == GameFrame)
        StepWorldIfDue();
    // The idle handler never waited; here a pass that presented nothing yields a moment.
    if (VirtualClockInUse())
        AdvanceVirtualClock(1);
    else if (VideoPresentCount() == presents)
        SleepMs(1);
}

void RunMainLoop()
{
    gNextTimer = TickCount() + kWindowTimerPeriodMs;
    for (;;)
        MainLoopPass();
}

} // namespace tarvek
