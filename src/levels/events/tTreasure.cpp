/*
 * Holds a sprite set from the shared cache for the object's lifetime, sizes the box by its first
 * picture and cycles the pictures while drawing. The destructor gives back the same range under
 * the same name.
 */
#include "levels/events/tTreasure.h"

#include "media/Display.h"
#include "media/Resources.h"
#include "media/SpriteCache.h"
#include "world/View.h"

#include <algorithm>

namespace tarvek {

namespace {
constexpr int32_t kBareSize = 16;
constexpr int32_t kStepsPerFrame = 4; // drawn frames per picture of the glitter
} // namespace

tTreasure::tTreasure(uint16_t treasureKind, int32_t px, int32_t py, int32_t amount, std::string spriteSet)
    : Amount(amount), setName_(std::move(spriteSet))
{
    kind = treasureKind;
    x = px;
    y = py;
    width = height = kBareSize;
    levelObject = true;
    canBeHit = false;
    frames_.resize(kMaxFrames);
    titemlist* cache = gRes.spriteCache.get();
    // When nothing is loaded the name is emptied, which tells the destructor there is nothing to
    // release.
    if (cache && !setName_.empty())
        frameCount_ = std::clamp(cache->LoadSpriteSet(frames_, kMaxFrames - 1, setName_), 0, kMaxFrames);
    else
        setName_.clear();
    if (frameCount_ > 0 && frames_[0].width > 0) {
        width = frames_[0].width;
        height = frames_[0].height;
    }
}

tTreasure::~tTreasure()
{
    if (titemlist* cache = gRes.spriteCache.get(); cache && !setName_.empty())
        cache->ReleaseSpriteSet(frames_, kMaxFrames - 1, setName_);
}

void tTreasure::draw()
{
    if (frameCount_ <= 0 || !Active)
        return;
    // Steps before the screen test, so the glitter runs on while out of view; with 3 pictures it
    // counts 0 to 11, and 4 to 7 show picture 1.
    frame_ = (frame_ + 1) % (frameCount_ * kStepsPerFrame);
    Image& screen = ScreenImage();
    const int32_t sx = x - gView.x;
    const int32_t sy = y - gView.y;
    if (sx < -width || sx > screen.width + width || sy < -height || sy > screen.height + height)
        return;
    Blit(screen, sx, sy, frames_[static_cast<size_t>(frame_ / kStepsPerFrame)], true, BlitKeyed);
}

} // namespace tarvek
