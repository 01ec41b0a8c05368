/*
 * Picks a heading away from the enemy and steps along it on every call, while pictures follow the
 * slower Tick; the default behaviour it finally asks for takes over at the end of that step.
 */
#include "actors/monsters/behaviours/tRunAway.h"

#include "actors/monsters/behaviours/Directions.h"
#include "actors/monsters/tMonster.h"
#include "media/Helpers.h"

namespace tarvek {

namespace monsters {

void tRunAway::setup()
{
    Restart();
    // With aggressive off, checkhits asks for no chase and calc asks for nothing when fleeTimer
    // runs out, so call decides when the flight ends.
    owner.aggressive = false;
    owner.fleeingDone = false;
    owner.reeling = false;
}

void tRunAway::call()
{
    const tobj* enemy = owner.Enemy();
    const int32_t s = owner.speed;
    if (owner.direction == dir::None)
        owner.direction = dir::Up;
    if (enemy) {
        owner.direction = GreedyDirection(owner, *enemy, s, true);
    }
    const DirStep move = StepOf(owner.direction, s);
    owner.Step(move.dx, move.dy);
    if (Tick()) {
        ++picture;
        owner.facing = FacingOf(owner.direction);
        ShowPicture(picture);
        if (FirstCall())
            PlayOneSound();
    }
    // Without a hero to flee from there is nothing left to run from.
    const bool farEnough = !enemy || Distance(owner.x, owner.y, enemy->x, enemy->y) > owner.fleeDistance;
    if (farEnough && owner.fleeTimer < 1) {
        owner.aggressive = true;
        owner.changeaction(owner.DefaultAction);
    }
}

} // namespace monsters

} // namespace tarvek
