#pragma once
// The sprite-set cache: every user that asks for the same set name gets records that share one
// block of pixels per frame. A set stays cached while it has users.

#include "media/Image.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class Vsp16File;

class titemlist {
public:
    // Fills images[0..lastIndex] with the frames of "Art16\<name>.vsp" (names compared exactly)
    // and returns the set's frame count. Records past the loaded frames are emptied. A missing
    // file gives 0 frames and the "Graphics Warning: File ..." message.
    int32_t LoadSpriteSet(std::span<Image> images, int32_t lastIndex, std::string_view name);
    // The caller gives up its records images[0..lastIndex]; the set leaves the cache with its
    // last user. A name the cache does not hold only empties the records.
    void ReleaseSpriteSet(std::span<Image> images, int32_t lastIndex, std::string_view name);

    int32_t UserCount(std::string_view name) const;
    size_t SetCount() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        int32_t users = 0;
        std::vector<Image> frames;
    };
    std::vector<Entry>::iterator Find(std::string_view name);
    std::vector<Entry>::const_iterator Find(std::string_view name) const;

    std::vector<Entry> entries_;
};

// Reads frames into images[0..lastIndex], emptying all of them first; returns the frames read.
// broken says whether the file is no sprite file or a frame in reach did not fit (the reading
// stops there).
int32_t LoadFramesInto(Vsp16File& file, std::span<Image> images, int32_t lastIndex, bool* broken = nullptr);

} // namespace tarvek
