#pragma once
// What the screens on top of play need of the shell above them: the screen procedure running
// now, and a way to put another in its place. Modules.cpp fills them.

#include <functional>

namespace tarvek {

// A screen procedure draws and presents at most one frame, reads input and may install the next.
using ScreenProcedure = void (*)();

struct ScreenHooks {
    std::function<ScreenProcedure()> current;
    std::function<void(ScreenProcedure)> install;
};

ScreenHooks& gScreenHooks();

// The hooks' answers: no procedure while they are empty, and installing then does nothing.
ScreenProcedure CurrentProcedure();
void InstallProcedure(ScreenProcedure proc);

} // namespace tarvek
