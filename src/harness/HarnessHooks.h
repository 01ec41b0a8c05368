#pragma once
// What the harness asks of the shell above it: the name of the running screen ("none" once the
// game has ended) and the world steps taken since the start. Modules.cpp fills them.

#include <cstdint>
#include <functional>
#include <string>

namespace tarvek {

struct HarnessHooks {
    std::function<std::string()> screenName;
    std::function<uint64_t()> worldSteps;
};

HarnessHooks& gHarnessHooks();

// The hooks' answers; "none" and 0 while they are empty.
std::string RunningScreenName();
uint64_t WorldStepsTaken();

} // namespace tarvek
