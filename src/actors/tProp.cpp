/*
 * Ties an equipped item's record to its projectile frames: a casting item with a named sprite
 * loads them on construction, and the destructor hands them back to the cache.
 */
#include "actors/tProp.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "media/Display.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/SpriteCache.h"
#include "world/Collision.h"
#include "world/Kinds.h"
#include "world/TMapp.h"
#include "world/View.h"
#include "world/tobjlist.h"

namespace tarvek {

namespace {
constexpr int32_t kLastFrame = 15;
} // namespace

tProp::tProp(std::shared_ptr<TItemRecord> record) : Item(std::move(record))
{
    if (!Item)
        return;
    x = Item->PropX;
    y = Item->PropY;
    if (Item->Casting && gRes.spriteCache && !Item->ProjectileSprite.empty())
        // All sixteen: a bolt flying left shows frames 12 to 15.
        FrameCount = gRes.spriteCache->LoadSpriteSet(Frames, kLastFrame, Item->ProjectileSprite);
}

tProp::~tProp()
{
    // The name is read again from the shared record, so it must still be the one used for loading;
    // a count of 0 skips the release.
    if (FrameCount > 0 && Item && gRes.spriteCache)
        gRes.spriteCache->ReleaseSpriteSet(Frames, kLastFrame, Item->ProjectileSprite);
}

} // namespace tarvek
