/*
 * Reaches the shell's running screen procedure through one shared pair of callbacks, built on
 * first use.
 */
#include "screens/ScreenHooks.h"

namespace tarvek {

ScreenHooks& gScreenHooks()
{
    static ScreenHooks hooks;
    return hooks;
}

ScreenProcedure CurrentProcedure() { return gScreenHooks().current ? gScreenHooks().current() : nullptr; }

void InstallProcedure(ScreenProcedure proc)
{
    if (gScreenHooks().install)
        gScreenHooks().install(proc);
}

} // namespace tarvek
