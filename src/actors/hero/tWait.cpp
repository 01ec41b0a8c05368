/*
 * Keeps the hero on a standing frame until he moves, then returns to the default action, or starts
 * the wait again while space is held; in run mode it asks for no change.
 */
#include "actors/hero/tWait.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

tWait::tWait(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 29) {}

void tWait::setup() { counter = 0; }

void tWait::call()
{
    if (counter >= frames_.PerFacing() * 4 || owner.Moving) {
        if (!HeroKeyHeld(vk::Space) && !owner.RunMode)
            owner.changeaction(owner.DefaultAction);
        else if (!owner.RunMode)
            owner.changeaction(owner.WaitAction);
        counter = 0;
    } else if (!owner.Carrying) {
        // While he carries something, the body frame already set is left as it is.
        Show(frames_, owner.Facing);
    }
}

} // namespace tarvek
