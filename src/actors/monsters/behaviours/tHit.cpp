/*
 * Reels a struck monster, then decides what it does next. setup makes it unhittable and fixes the
 * knock. call applies the knock with each new picture and, after the last, picks chase, last
 * action, default or flight.
 */
#include "actors/monsters/behaviours/tHit.h"

#include "actors/monsters/tMonster.h"
#include "media/Helpers.h"

namespace tarvek {

namespace monsters {

namespace {
constexpr int32_t kGuardAfterHit = 50;
constexpr int32_t kGuardOnLeave = 10;
} // namespace

void tHit::setup()
{
    owner.fleeingDone = false;
    Restart();
    owner.reeling = true;
    owner.canBeHit = false;
    owner.aggressive = false;
    const tobj* enemy = owner.Enemy();
    // Away from the enemy: at x 100 with the enemy at 80 the knock is +2.
    knockX_ = enemy ? Sign(owner.x - enemy->x) * 2 : 0;
    knockY_ = enemy ? Sign(owner.y - enemy->y) * 2 : 0;
}

void tHit::call()
{
    const bool first = FirstCall();
    if (Tick()) {
        ++picture;
        ShowPicture(picture);
        owner.Step(knockX_, knockY_);
        // A set without pictures ends the reel at once rather than never.
        if (picture >= perFacing) {
            owner.aggressive = true;
            tMonsterAction* back = owner.LastAction ? owner.LastAction : owner.DefaultAction;
            owner.changeaction(owner.lostTrack ? owner.ChaseAction : back);
            // Set after changeaction, so that the 10 from close cannot replace it.
            owner.guardTimer = kGuardAfterHit;
            owner.reeling = false;
            // With fleeThreshold 3, a hitsTaken of 4 replaces the action just chosen by flight.
            if (owner.hitsTaken > owner.fleeThreshold) {
                owner.hitsTaken = 0;
                owner.changeaction(owner.RunAwayAction);
                owner.aggressive = false;
                owner.fleeTimer = owner.fleeDistance;
            }
        }
    }
    if (first)
        owner.PlayPanned("hit.wav");
}

void tHit::close()
{
    owner.aggressive = true;
    owner.guardTimer = kGuardOnLeave;
}

} // namespace monsters

} // namespace tarvek
