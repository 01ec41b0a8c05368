/*
 * Holds what the hero's actions share: putting a frame on him, stepping him by the direction flags
 * and choosing the action that follows. All of it works directly on the owner, so its effects
 * outlast the action.
 */
#include "actors/hero/tPlayerAction.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

tPlayerAction::tPlayerAction(tPlayer& actionOwner, const TFrameOffsets& frameOffsets, std::string_view name)
    : owner(actionOwner), spriteName(name), offsets(frameOffsets)
{
}

void tPlayerAction::Show(const SpriteSet& set, int32_t i)
{
    owner.BodyFrame = set.Frame(i);
    const TFrameOffset o = offsets[owner.Facing & 3];
    owner.FrameOffsetX = o.x;
    owner.FrameOffsetY = o.y;
}

void tPlayerAction::Move(int32_t step)
{
    // The flags are tested independently. Left and down with a step of 3 move x by -3 and y by +3,
    // yet StepX ends at 0, StepY at 1 and Facing at 0. Left and right together cancel out but face
    // him right.
    tPlayer& p = owner;
    if (p.MoveLeft) {
        p.x -= step;
        p.StepX = -1;
        p.StepY = 0;
        p.Facing = 3;
    }
    if (p.MoveRight) {
        p.x += step;
        p.StepX = 1;
        p.StepY = 0;
        p.Facing = 1;
    }
    if (p.MoveUp) {
        p.y -= step;
        p.StepX = 0;
        p.StepY = -1;
        p.Facing = 2;
    }
    if (p.MoveDown) {
        p.y += step;
        p.StepX = 0;
        p.StepY = 1;
        p.Facing = 0;
    }
}

void tPlayerAction::Finish() { owner.changeaction(owner.RunMode ? owner.RunAction : owner.DefaultAction); }

} // namespace tarvek
