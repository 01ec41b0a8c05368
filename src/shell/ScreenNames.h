#pragma once
// The names scripted runs and recordings know the screen procedures by ("title", "menu",
// "game"...).

#include "shell/GameState.h"

namespace tarvek {

void RegisterScreenName(ScreenProc proc, const char* name);
// nullptr for a procedure without a name.
const char* ScreenNameOf(ScreenProc proc);

} // namespace tarvek
