/*
 * Keeps one shared set of hooks, created on first use, and tests each before calling, since an
 * empty std::function throws.
 */
#include "harness/HarnessHooks.h"

namespace tarvek {

HarnessHooks& gHarnessHooks()
{
    static HarnessHooks hooks;
    return hooks;
}

std::string RunningScreenName()
{
    const auto& name = gHarnessHooks().screenName;
    return name ? name() : "none";
}

uint64_t WorldStepsTaken()
{
    const auto& steps = gHarnessHooks().worldSteps;
    return steps ? steps() : 0;
}

} // namespace tarvek
