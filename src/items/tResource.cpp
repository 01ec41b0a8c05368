/*
 * Puts items into the world: a factory function checks the kind and fills in a copy of the record,
 * the constructor takes position and kind from it and loads a sprite set, drawing animates that
 * set and the destructor gives it back. Without a sprite cache the object has no frames and draws
 * nothing.
 */
#include "items/tResource.h"

#include "media/Display.h"
#include "media/Resources.h"
#include "media/SpriteCache.h"
#include "platform/Log.h"
#include "world/View.h"

#include <algorithm>

namespace tarvek {

namespace {

titemlist* Cache() { return gRes.spriteCache.get(); }

} // namespace

tResource::tResource(const TItemRecord& record, std::string talkFile, int32_t talkLine)
    : Item(record), TalkFile(std::move(talkFile)), TalkLine(talkLine)
{
    x = Item.WorldX;
    y = Item.WorldY;
    kind = static_cast<uint16_t>(Item.Category);
    frames_.resize(kMaxFrames);
    if (titemlist* cache = Cache()) {
        // The icon stands in when the world sprite has no name or loads no frames.
        for (const std::string* name : {&Item.WorldSprite, &Item.Icon}) {
            if (name->empty())
                continue;
            const int32_t loaded = cache->LoadSpriteSet(frames_, kMaxFrames - 1, *name);
            setName_ = *name;
            // Held to the size of frames_, which draw indexes up to this count; a negative result
            // must become 0 before the unsigned cast.
            frameCount_ = static_cast<size_t>(std::clamp(loaded, 0, kMaxFrames));
            if (frameCount_ > 0)
                break;
            // Released before the next name is tried, because setName_ remembers only one set for
            // the destructor.
            cache->ReleaseSpriteSet(frames_, kMaxFrames - 1, setName_);
            setName_.clear();
        }
    }
    Item.WorldFrames = static_cast<int32_t>(frameCount_);
    if (frameCount_ > 0) {
        width = frames_[0].width;
        height = frames_[0].height;
    }
}

tResource::~tResource()
{
    if (titemlist* cache = Cache(); cache && !setName_.empty())
        cache->ReleaseSpriteSet(frames_, kMaxFrames - 1, setName_);
}

void tResource::draw()
{
    if (frameCount_ == 0)
        return;
    // Advances before the visibility test, so the animation keeps running off screen. With 3
    // frames, 1 goes to 2 and 2 goes back to 0.
    frame_ = frame_ + 1 >= static_cast<int32_t>(frameCount_) ? 0 : frame_ + 1;
    Image& screen = ScreenImage();
    const int32_t sx = x - gView.x;
    const int32_t sy = y - gView.y;
    const int32_t w = frames_[0].width;
    const int32_t h = frames_[0].height;
    if (sx < -w || sx > screen.width + w || sy < -h || sy > screen.height + h)
        return;
    Blit(screen, sx, sy, frames_[static_cast<size_t>(frame_)], true, BlitKeyed);
}

bool CanLieInWorld(const TItemRecord& record) { return IsItemKind(record.Category) && record.Category != kItemBlocker; }

std::unique_ptr<tResource> MakeResource(const TItemRecord& record, int32_t x, int32_t y, std::string_view script,
                                        std::string talkFile, int32_t talkLine)
{
    if (!CanLieInWorld(record)) {
        LogLine("item %s of kind %d cannot lie in the world", record.Key.c_str(), record.Category);
        return nullptr;
    }
    TItemRecord placed = record;
    // The position must be in the record before construction, since the constructor reads it from
    // there.
    placed.WorldX = x;
    placed.WorldY = y;
    // "chest" becomes "chest.iteminfo"; an empty script stays empty instead of becoming a bare
    // suffix.
    placed.PickupScript = script.empty() ? std::string() : std::string(script) + ".iteminfo";
    return std::make_unique<tResource>(placed, std::move(talkFile), talkLine);
}

} // namespace tarvek
