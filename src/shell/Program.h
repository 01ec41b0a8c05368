#pragma once
// The program: options, the platform's set-up, the start-up, the main loop and the one orderly
// shutdown that Quit, EXIT and closing the window all end in.

#include "shell/Options.h"

#include <functional>

namespace tarvek {

int RunProgram(int argc, char** argv);
// Runs the game with these options; startup installs the first screen procedure and returns
// false when the game cannot start. Returns the process's exit status.
int RunGame(const ProgramOptions& options, const std::function<bool()>& startup);

} // namespace tarvek
