#pragma once
// A frame set the hero and its actions hold from the sprite-set cache for their whole life.

#include "media/Image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class SpriteSet {
public:
    SpriteSet() = default;
    // Takes frames 0..maxFrames - 1 of the named set; an empty name or no cache gives no frames.
    SpriteSet(std::string_view name, int32_t maxFrames);
    ~SpriteSet();
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;

    // The frames loaded (at most the maximum asked for).
    int32_t Count() const { return count_; }
    // Frames per facing block of the four-facing layout.
    int32_t PerFacing() const { return count_ / 4; }
    // Frame i, or an empty image outside the loaded frames.
    const Image& Frame(int32_t i) const;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::vector<Image> frames_;
    int32_t count_ = 0;
};

} // namespace tarvek
