/*
 * Plays the throw and lets the carried picture go as an object of its own, once. setup clears
 * Carrying but not CarriedImage, because the thrown object is built from that picture several
 * calls later; the images are emptied only when the action ends.
 */
#include "actors/hero/tThrow.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

tThrow::tThrow(tPlayer& o, const TFrameOffsets& off, std::string_view name) : tPlayerAction(o, off, name), frames_(name, 26) {}

void tThrow::setup()
{
    counter = 0;
    thrown_ = false;
    owner.ActionsEnabled = false;
    owner.Carrying = false;
}

void tThrow::call()
{
    ++counter;
    Show(frames_, counter / 5 + owner.Facing * frames_.PerFacing());
    if (counter == 1)
        owner.PlayPanned("rockthrow.wav");
    // With one frame a facing the end comes at count 3, before kReleaseStep, so the throw happens
    // there; with six it happens at 5 and the end is at 18. thrown_ prevents a second object.
    const bool ending = counter >= frames_.PerFacing() * 3;
    // A short throwing set still lets go of what was carried.
    if (!thrown_ && (counter == kReleaseStep || ending)) {
        thrown_ = true;
        if (tobjlist* objects = WorldObjects()) {
            auto item = std::make_unique<tThrowItem>(owner.x, owner.y + 32, 8 * owner.StepX, 8 * owner.StepY,
                                                     owner.CarriedImage);
            item->HeightOffset = -64;
            objects->Add(std::move(item));
        }
    }
    if (ending) {
        owner.CarriedImage = Image{};
        owner.HeldFrame = Image{};
        owner.ActionsEnabled = true;
        owner.changeaction(owner.DefaultAction);
    }
}

} // namespace tarvek
