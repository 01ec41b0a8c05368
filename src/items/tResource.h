#pragma once
// An item lying in the world, made by the object factory from a database record. Its world
// kind code is the item's kind (20 to 33), which is how the hero's contact test knows it; the
// hero takes the item, plays its pick-up sound, runs its script and shows its talk line.

#include "items/ItemRecord.h"
#include "media/Image.h"
#include "world/tobj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {


class tResource : public tobj {
public:
    static constexpr int32_t kMaxFrames = 15;

    // Centred on (WorldX, WorldY) of the record, which also carries the pick-up script. The
    // pictures are the world sprite's frames, or the icon when the item has no world sprite.
    tResource(const TItemRecord& record, std::string talkFile, int32_t talkLine);
    ~tResource() override;

    void calc() override {}
    // Steps to the next picture and draws it centred, if it can be seen.
    void draw() override;

    int32_t FrameCount() const { return static_cast<int32_t>(frameCount_); }
    int32_t FrameIndex() const { return frame_; }

    TItemRecord Item;
    std::string TalkFile; // the status message shown on pick-up: this talk file's line
    int32_t TalkLine = 0;
    bool Active = true; // cleared when taken

private:
    std::vector<Image> frames_;
    size_t frameCount_ = 0;
    std::string setName_;
    int32_t frame_ = 0;
};

// Whether the record may lie in the world: an item kind, but not 32, which the hero would take
// for a wall and never pick up.
bool CanLieInWorld(const TItemRecord& record);
// The lying item at (x, y) with the pick-up script (a name without ".iteminfo"; empty for
// none), or none when the record may not lie in the world.
std::unique_ptr<tResource> MakeResource(const TItemRecord& record, int32_t x, int32_t y, std::string_view script,
                                        std::string talkFile, int32_t talkLine);

} // namespace tarvek
