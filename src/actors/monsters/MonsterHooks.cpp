/*
 * Creates the program's one set of hooks at first use.
 */
#include "actors/monsters/MonsterHooks.h"

namespace tarvek {

MonsterHooks& gMonsterHooks()
{
    static MonsterHooks hooks;
    return hooks;
}

} // namespace tarvek
