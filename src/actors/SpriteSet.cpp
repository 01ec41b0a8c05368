/*
 * Borrows a named frame set from the shared sprite cache at construction and hands it back at
 * destruction, both times with the same vector, highest index and name.
 */
#include "actors/SpriteSet.h"

#include "media/SpriteCache.h"
#include "media/Resources.h"

#include <algorithm>

namespace tarvek {

namespace {
const Image kNoFrame;
}

SpriteSet::SpriteSet(std::string_view name, int32_t maxFrames) : name_(name)
{
    if (maxFrames <= 0 || name.empty() || !gRes.spriteCache)
        return;
    frames_.resize(static_cast<size_t>(maxFrames));
    const int32_t loaded = gRes.spriteCache->LoadSpriteSet(frames_, maxFrames - 1, name_);
    // A cached set may report more frames than this holder took.
    count_ = std::clamp(loaded, 0, maxFrames);
}

SpriteSet::~SpriteSet()
{
    if (!frames_.empty() && gRes.spriteCache)
        gRes.spriteCache->ReleaseSpriteSet(frames_, static_cast<int32_t>(frames_.size()) - 1, name_);
}

const Image& SpriteSet::Frame(int32_t i) const
{
    // Bounded by count_, not by the vector's size, so a slot past the loaded frames also answers
    // with the shared empty image.
    if (i < 0 || i >= count_)
        return kNoFrame;
    return frames_[static_cast<size_t>(i)];
}

} // namespace tarvek
