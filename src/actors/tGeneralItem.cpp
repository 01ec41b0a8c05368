/*
 * Loads the item's pictures through the sprite cache and gives them back on destruction. In
 * between, calc sizes the contact box from the first picture, and draw advances the animation and
 * shows it.
 */
#include "actors/tGeneralItem.h"

#include "media/Display.h"
#include "media/Resources.h"
#include "media/SpriteCache.h"
#include "world/View.h"

#include <algorithm>

namespace tarvek {

tGeneralItem::tGeneralItem(uint16_t itemKind, int32_t cx, int32_t cy, int32_t value, int32_t amount,
                           std::string_view sprite)
    : SpriteName(sprite), ItemValue(value)
{
    kind = itemKind;
    x = cx;
    y = cy;
    Amount = amount;
    // The count is held to 0 to 16 because draw takes its index from it and must stay inside
    // Images.
    if (gRes.spriteCache && !SpriteName.empty())
        ImageCount = std::clamp(gRes.spriteCache->LoadSpriteSet(Images, kMaxImages - 1, SpriteName), 0, kMaxImages);
    width = Images[0].width / 2;
    height = Images[0].height / 2;
}

tGeneralItem::~tGeneralItem()
{
    if (gRes.spriteCache && !SpriteName.empty())
        gRes.spriteCache->ReleaseSpriteSet(Images, kMaxImages - 1, SpriteName);
}

void tGeneralItem::calc()
{
    if (++StepCount > ImageCount)
        StepCount = 0;
    // A set that did not load still leaves a small box the hero can walk into.
    width = Images[0].width - 10;
    height = Images[0].height - 10;
}

void tGeneralItem::draw()
{
    if (ImageCount <= 0)
        return;
    // The animation advances by draws, not by steps, and before the screen test, so it runs on
    // while the item is out of view.
    AnimFrame = AnimFrame + 1 >= ImageCount - 1 ? 0 : AnimFrame + 1;
    const Image& picture = Images[static_cast<size_t>(AnimFrame)];
    if (picture.empty())
        return;
    Image& screen = ScreenImage();
    const int32_t sx = x - gView.x;
    const int32_t sy = y - gView.y;
    if (sx < -picture.width || sx > screen.width + picture.width || sy < -picture.height ||
        sy > screen.height + picture.height)
        return;
    Blit(screen, sx, sy, picture, true, BlitKeyed);
}

} // namespace tarvek
