#include "scenery/TMagicPuzzle.h"

#include "actors/WorldAccess.h"
#include "media/Display.h"
#include "world/Kinds.h"
#include "world/View.h"
#include "world/tobjlist.h"

namespace tarvek {

MagicPuzzleHooks& gMagicPuzzleHooks()
{
    static MagicPuzzleHooks hooks;
    return hooks;
}

TMagicPuzzle::TMagicPuzzle(std::string_view sprite, int32_t centreX, int32_t centreY, int32_t w, int32_t h,
                           std::string statement)
    : Images(sprite.substr(0, kMaxNameLength), kMaxFrames), Statement(std::move(statement))
{
    kind = kind::MagicPuzzle;
    width = w;
    height = h;
    x = centreX - w / 2;
    y = centreY - h / 2;
    ImageCount = Images.Count();
}

void TMagicPuzzle::calc()
{
    ++TouchCount;
    if (++AnimCounter > FrameDelay * ImageCount)
        AnimCounter = 0;
    if (TouchCount <= 1)
        return;
    const MagicPuzzleHooks& hooks = gMagicPuzzleHooks();
    if (!hooks.openPuzzle || !hooks.startHeld || !hooks.startHeld())
        return;
    tobjlist* objects = WorldObjects();
    if (!objects)
        return;
    bool touched = false;
    objects->ForEach([&](tobj& o) {
        if (o.kind == kind::Hero && o.overlaps(*this))
            touched = true;
    });
    if (touched) {
        TouchCount = 0;
        hooks.openPuzzle();
    }
}

void TMagicPuzzle::draw()
{
    if (ImageCount <= 0)
        return;
    const Image& frame = Images.Frame((AnimCounter / FrameDelay) % ImageCount);
    // The picture is centred on the box's corner, not on the box: levels place the box (the
    // part the hero must touch) down and right of the picture's middle.
    Blit(ScreenImage(), x - gView.x, y - gView.y, frame, true, BlitKeyed);
}

} // namespace tarvek
