#pragma once
// The loop in place of the idle handler: pump events, run the window's timers, call the current
// screen procedure while the window is active. It ends only through QuitRequested.

#include <functional>

// The window's two timers (key timer, ambient timer) fire about every 16 ms, as the system's
// 1 ms timers really did, and only from the main loop: never inside modal loops.

namespace tarvek {

constexpr unsigned kWindowTimerPeriodMs = 16;

void SetWindowTimers(std::function<void()> keyTimer, std::function<void()> ambientTimer);
// Work done on every pass of the loop, after the timers and before the screen procedure.
void AddLoopHook(std::function<void()> hook);
void ClearLoopHooks();
// One pass of the loop; RunMainLoop runs them for ever.
void MainLoopPass();
[[noreturn]] void RunMainLoop();

} // namespace tarvek
