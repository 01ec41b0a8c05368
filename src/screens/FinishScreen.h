#pragma once
// The finish screen after the ending: EXIT ends the program, CREDITS shows the credits and comes
// back. Escape runs EXIT. What EXIT and CREDITS do is the shell's; the screen only tells it,
// after its update, so neither runs in the middle of one.

#include <functional>

namespace tarvek {

class TGUI;

struct FinishActions {
    std::function<void()> exit;
    std::function<void()> credits;
};

void SetFinishScreen(TGUI* screen, FinishActions actions);
TGUI* FinishScreen();

// Starts the screen over what the display shows; false without a screen.
bool StartFinishScreen();
// One update of a started screen, then what the player chose; false when it is not running.
bool UpdateFinishScreen();

} // namespace tarvek
