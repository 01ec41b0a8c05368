/*
 * Animates a pick-up and keeps its contact box in step with its first frame, while draw advances
 * the animation on its own counter.
 */
#include "scenery/tGeneralItem.h"

#include "scenery/SceneryAccess.h"

#include <algorithm>

namespace tarvek {

tGeneralItem::tGeneralItem(uint16_t itemKind, int32_t px, int32_t py, int32_t value, int32_t amount,
                           std::string_view spriteName)
    : Images(spriteName, kMaxFrames), SpriteName(spriteName), ItemValue(value)
{
    kind = itemKind;
    x = px;
    y = py;
    Amount = amount;
    Active = true;
    ImageCount = Images.Count();
    LogShortSet("pick-up", Images, 1);
    const Image& first = Images.Frame(0);
    // Half the frame serves only until the first calc, which sets the frame less 10: a 40 pixel
    // frame gives 20 here, then 30.
    width = first.width / 2;
    height = first.height / 2;
}

void tGeneralItem::calc()
{
    ++StepCount;
    if (StepCount > ImageCount)
        StepCount = 0;
    const Image& first = Images.Frame(0);
    // A set that is missing or tiny leaves no box rather than one of negative size.
    width = std::max(first.width - 10, 0);
    height = std::max(first.height - 10, 0);
}

void tGeneralItem::draw()
{
    ++AnimFrame;
    // With one image or none the limit is 0 or less, so the frame stays 0.
    if (AnimFrame >= ImageCount - 1)
        AnimFrame = 0;
    DrawCentred(Images.Frame(AnimFrame), x, y);
}

} // namespace tarvek
