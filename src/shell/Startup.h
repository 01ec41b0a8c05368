#pragma once
// The start-up sequence: the display, the window's handlers and timers, the shared resources,
// then the first screen procedure.

#include "shell/Options.h"

bool InitGame(const ProgramOptions& options);
