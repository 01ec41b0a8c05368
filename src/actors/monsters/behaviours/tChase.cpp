/*
 * Drives a monster toward its enemy, one step of twice its speed per call. The step comes first,
 * so the distance that decides between attacking, giving up and going on is measured from the new
 * place. Without an enemy a call does nothing.
 */
#include "actors/monsters/behaviours/tChase.h"

#include "actors/monsters/behaviours/Directions.h"
#include "actors/monsters/tMonster.h"
#include "media/Helpers.h"

namespace tarvek {

namespace monsters {

void tChase::setup()
{
    Restart();
    owner.fleeingDone = false;
}

void tChase::call()
{
    const tobj* enemy = owner.Enemy();
    if (!enemy)
        return;
    const int32_t e = 2 * owner.speed;
    // GreedyDirection weighs ways relative to the current one, so there must be one.
    if (owner.direction == dir::None)
        owner.direction = dir::Up;
    owner.direction = GreedyDirection(owner, *enemy, e, false);
    const DirStep move = StepOf(owner.direction, e);
    owner.Step(move.dx, move.dy);
    if (Tick()) {
        ++picture;
        owner.facing = FacingToward(enemy->x - owner.x, enemy->y - owner.y);
        ShowPicture(picture);
    }
    const int32_t d = Distance(owner.x, owner.y, enemy->x, enemy->y);
    if (owner.aggressive && d <= owner.attackRange)
        owner.changeaction(owner.AttackAction);
    if (d > owner.sightRange && !owner.lostTrack)
        owner.changeaction(owner.DefaultAction);
    owner.checkhitwithtalk();
    if (FirstCall())
        PlayOneSound();
}

} // namespace monsters

} // namespace tarvek
