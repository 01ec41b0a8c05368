/*
 * Asks the hero for the item screen while being constructed, then removes itself at its first
 * step.
 */
#include "scenery/TBellInv.h"

#include "actors/BellChoice.h"
#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "world/Kinds.h"
#include "world/tobjlist.h"

namespace tarvek {

TBellInv::TBellInv()
{
    kind = kind::BellChoice;
    gBellChoice.item = 0;
    // A script run with no hero (init.lvl) asks nothing.
    tPlayer* hero = FindHero();
    if (hero && hero->ItemRequestArmed) {
        hero->ItemScreenRequest = true;
        // TBell::calc counts this down and arms the hero again at zero.
        gBellChoice.rearmCountdown = kRearmSteps;
    }
}

void TBellInv::calc()
{
    if (tobjlist* objects = WorldObjects())
        objects->RemoveLater(this);
}

} // namespace tarvek
