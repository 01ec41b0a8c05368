/*
 * Plays the reel at ten calls a frame, then either resumes what the hero was doing or sends him to
 * the death action, depending on the hit points left.
 */
#include "actors/hero/tHit.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

tHit::tHit(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 7) {}

void tHit::setup()
{
    counter = 0;
    owner.ClipEnabled = true;
    owner.canBeHit = false;
    owner.ActionsEnabled = false;
}

void tHit::call()
{
    Show(frames_, counter / 10 + owner.Facing * frames_.PerFacing());
    ++counter;
    if (counter == 3)
        owner.PlayPanned("tarvekhit.wav");
    if (counter < frames_.PerFacing() * 10)
        return;
    owner.ActionsEnabled = true;
    if (owner.HitPoints > 0) {
        // LastAction can be this very action, and going back to it would keep the hero reeling, so
        // the default is used then. The pointer is assigned without calling setup here, so the
        // resumed action's counter goes on from its old value.
        tPlayerAction* back = owner.LastAction && owner.LastAction != this ? owner.LastAction : owner.DefaultAction;
        owner.action = back;
    } else {
        owner.HitPoints = 0;
        owner.changeaction(owner.DeathAction);
    }
    owner.InvulnerableTimer = 100;
}

} // namespace tarvek
