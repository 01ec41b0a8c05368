/*
 * Carries a monster through one leap at its enemy. setup fixes the step from the distance at
 * take-off, so the leap does not follow an enemy that moves. call steps once per picture and asks
 * for the default action after the last; close ends the attacking state.
 */
#include "actors/monsters/behaviours/tJumpAttack.h"

#include "actors/WorldAccess.h"
#include "actors/monsters/behaviours/Directions.h"
#include "actors/monsters/tMonster.h"
#include "actors/tField.h"
#include "world/Kinds.h"
#include "world/tobjlist.h"

#include <algorithm>
#include <memory>

namespace tarvek {

namespace monsters {

void tJumpAttack::setup()
{
    owner.fleeingDone = false;
    Restart();
    owner.jumpHeight = 0;
    const tobj* enemy = owner.Enemy();
    const int32_t limit = owner.jumpSpeed;
    // With jumpSpeed 3, an enemy 60 pixels to the right gives 60 / 12 = 5, cut to 3; under 12
    // pixels gives 0.
    jumpX_ = enemy ? std::clamp((enemy->x - owner.x) / 12, -limit, limit) : 0;
    jumpY_ = enemy ? std::clamp((enemy->y - owner.y) / 12, -limit, limit) : 0;
    owner.facing = FacingToward(jumpX_, jumpY_);
    owner.attacking = true;
    owner.clip = true;
}

void tJumpAttack::call()
{
    if (Tick()) {
        ++picture;
        if (picture < perFacing) {
            ++owner.jumpHeight;
            // Placed before the step and on the first picture only, so later pictures add no
            // second hit field.
            if (picture == 0)
                if (tobjlist* objects = WorldObjects())
                    objects->Add(std::make_unique<tField>(kind::MonsterHit, owner.x, owner.y, owner.width,
                                                          owner.height, 1, owner.damage, &owner));
            owner.Step(jumpX_, jumpY_);
            owner.checkhitwithtalk();
            owner.clip = true;
            ShowPicture(picture);
        } else {
            owner.changeaction(owner.DefaultAction);
        }
    }
    if (FirstCall())
        PlayOneSound();
}

void tJumpAttack::close()
{
    owner.aggressive = true;
    owner.attacking = false;
    // A leap cut short must not leave the monster raised.
    owner.jumpHeight = 0;
    owner.clip = true;
}

} // namespace monsters

} // namespace tarvek
