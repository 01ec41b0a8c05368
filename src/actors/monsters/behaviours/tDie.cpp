/*
 * Plays a monster's death and asks for its removal. setup pays out money and experience, so
 * entering this action twice would pay twice. call advances the pictures up to the last, then sets
 * remove and runs the death statement; finished_ keeps later calls from running it again.
 */
#include "actors/monsters/behaviours/tDie.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "actors/monsters/MonsterDrop.h"
#include "actors/monsters/tMonster.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "platform/Log.h"

namespace tarvek {

namespace monsters {

void tDie::setup()
{
    DropMoney(owner);
    owner.fleeingDone = true;
    Restart();
    finished_ = false;
    owner.canBeHit = false;
    owner.aggressive = false;
    owner.clip = false;
    owner.reeling = true;
    tPlayer* hero = FindHero();
    // The room left is tested before adding, so the sum stops at INT32_MAX instead of overflowing.
    if (hero && owner.Enemy() == hero)
        hero->Experience = hero->Experience > INT32_MAX - owner.experience ? INT32_MAX
                                                                           : hero->Experience + owner.experience;
}

void tDie::call()
{
    owner.aggressive = false;
    const bool first = FirstCall();
    ++stepCounter;
    // With perFacing 4, picture 3 is shown in one call and the removal follows in the next.
    if (picture >= perFacing - 1) {
        owner.remove = true;
        owner.reeling = false;
        if (!finished_) {
            finished_ = true;
            if (!owner.deathStatement.empty()) {
                if (tworld* world = ActiveWorld())
                    world->Vars.Assign(owner.deathStatement);
                else
                    LogLine("monster %s: no level for its death statement", owner.name.c_str());
            }
        }
    } else if (stepCounter % delay == 0) {
        ++picture;
        ShowPicture(picture);
    }
    if (first)
        PlayOneSound();
}

} // namespace monsters

} // namespace tarvek
