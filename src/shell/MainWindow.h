#pragma once
// The game window's handlers: keys into the key buffer, the mouse, activation and the key timer.

// Installs the handlers on the platform's event pump.

namespace tarvek {

void InstallMainWindowHandlers();
// The key timer: while keys are polled and no menu screen runs, 50 unread keys are thrown away.
void KeyTimerTimer();
// One idle pass: the current screen procedure runs while the window is active. It never waits.
void GameIdle();

} // namespace tarvek
