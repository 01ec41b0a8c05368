#pragma once
// The one place that wires the modules together: the world the session makes, the hero and its
// hooks, the script statement parts of every world, and the parts of the harness's probe.

#include <span>
#include <string>

namespace tarvek {

class GameProbe;

// Fills the hooks of every floor for a run with the command line's script parameters.
void InstallModules(std::span<const std::string> params);
// Empties them again (shutdown, tests).
void UninstallModules();
// What the harness reads of the shell (the running screen, the world steps) and the parts of its
// probe: the world's and the hero's. Every run installs these, whatever starts it.
void InstallHarnessHooks();
void AddProbeParts(GameProbe& probe);

} // namespace tarvek
