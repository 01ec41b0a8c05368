/*
 * Keeps the one shared set of hooks, built empty on first use.
 */
#include "actors/saves/SaveHooks.h"

namespace tarvek {

SaveHooks& gSaveHooks()
{
    static SaveHooks hooks;
    return hooks;
}

} // namespace tarvek
