/*
 * Drops the hero at growing speed until Landed accepts his position, then holds him there while
 * the splash plays. Each call tries the next fall step first; once landed, it takes the step back
 * and moves landing_ on instead. ActionsEnabled stays off from setup until the splash is over.
 */
#include "actors/hero/tLeap.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

tLeap::tLeap(tPlayer& o, const TFrameOffsets& off, std::string_view name)
    : tPlayerAction(o, off, name), fall_(name, 24), splash_("splash", 8)
{
}

void tLeap::setup()
{
    counter = 0;
    gFallCounter = 0;
    landing_ = 0;
    owner.ActionsEnabled = false;
    owner.Leaping = true;
    if (owner.StepY <= 0)
        owner.StepY = 1;
}

bool tLeap::Landed() const
{
    const TMapp* map = WorldMap();
    // Falling past the bottom of the map ends the leap there instead of for ever.
    if (!map || owner.y + owner.box.lower >= map->PixelHeight())
        return true;
    const TBox& b = owner.box;
    const int32_t px = owner.x, py = owner.y;
    // The spot counts as landed only when all four probes around the body are free; one blocked
    // probe keeps him falling.
    const TItemPoint points[] = {
        {px + b.left + 20, py - b.lower}, {px + b.right - 10, py - b.lower},
        {px + b.right - 10, py + b.upper}, {px + b.left + 20, py + b.upper}};
    for (const TItemPoint& q : points)
        if (TestBox(q.x, q.y, b, map, kNoGroundNeeded) != kBoxFree)
            return false;
    return true;
}

void tLeap::call()
{
    ++counter;
    ++gFallCounter;
    // The first call raises StepY from 1 to 2, a fall of 4 pixels; the 17th raises it to 3, a fall
    // of 6. Growth stops once StepY is 17.
    if (owner.StepY <= 16 && gFallCounter % 16 == 1)
        ++owner.StepY;
    if (counter > fall_.Count() / 4)
        counter = 0;
    Show(fall_, counter);
    owner.y += 2 * owner.StepY;
    if (!Landed())
        return;
    owner.y -= 2 * owner.StepY;
    // Leaves the box one pixel inside the map: with a height of 640 and a lower edge of 20, y
    // becomes 619. The next trial step crosses the bottom again, so the splash continues.
    if (const TMapp* map = WorldMap(); map && owner.y + owner.box.lower >= map->PixelHeight())
        owner.y = map->PixelHeight() - owner.box.lower - 1;
    if (landing_ == 0)
        PlaySound("splash2.wav", 0);
    ++landing_;
    // With 8 splash frames, eight calls each show one after a pause, and the ninth ends the leap.
    if (landing_ > splash_.Count()) {
        owner.ActionsEnabled = true;
        Finish();
        owner.Leaping = false;
        return;
    }
    CurrentPresenter().Pause(kSplashMs);
    Show(splash_, landing_ - 1);
}

} // namespace tarvek
