/*
 * Moves the hero by Speed + 3 each call and shows each running frame for five counts; the step
 * comes before the run-mode test, so the call that leaves running still moves him.
 */
#include "actors/hero/tRun.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

tRun::tRun(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 47) {}

void tRun::setup()
{
    counter = 0;
    Show(frames_, frames_.PerFacing() * owner.Facing);
    RoundUpToEven(owner);
}

void tRun::call()
{
    Move(owner.Speed + 3);
    const int32_t cycle = frames_.PerFacing() * 5;
    // A counter equal to cycle would give frame PerFacing(), which is the first frame of the next
    // facing.
    if (counter == cycle)
        counter = 0;
    if (owner.RunMode) {
        counter = Cycle(counter + 1, cycle);
        Show(frames_, counter / 5 + owner.Facing * frames_.PerFacing());
    } else {
        owner.changeaction(owner.DefaultAction);
    }
}

} // namespace tarvek
