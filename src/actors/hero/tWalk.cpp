/*
 * Moves the hero by his speed on each step, shows the walking or carrying picture for his facing,
 * and hands over to waiting when he stops outside a leap.
 */
#include "actors/hero/tWalk.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

tWalk::tWalk(tPlayer& o, const TFrameOffsets& off, std::string_view name)
    : tPlayerAction(o, off, name), walk_(name, 30), carry_("t-hold", 30)
{
}

void tWalk::setup()
{
    counter = 0;
    const SpriteSet& set = owner.Carrying ? carry_ : walk_;
    Show(set, set.PerFacing() * owner.Facing);
    RoundUpToEven(owner);
}

void tWalk::Stand() { Show(walk_, walk_.PerFacing() * owner.Facing); }

void tWalk::call()
{
    Move(owner.Speed);
    const SpriteSet& set = owner.Carrying ? carry_ : walk_;
    if (owner.Moving) {
        counter = Cycle(counter + 1, set.PerFacing() * 3);
        // Each picture lasts three steps. A finished round resumes at 3, which is picture 1, so
        // picture 0 shows only at the start.
        if (counter == 0)
            counter = 3;
    } else if (!owner.Leaping) {
        owner.changeaction(owner.WaitAction);
    }
    Show(set, counter / 3 + owner.Facing * set.PerFacing());
    owner.FrameCopy = owner.BodyFrame;
}

} // namespace tarvek
