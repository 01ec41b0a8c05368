/*
 * Moves the short-lived things the hero sends into the world and holds the frames of an equipped
 * item. calc moves an object and tests the map, draw places its picture relative to gView, and a
 * spent object asks the list for its removal through RemoveLater. Burning and landing both write
 * the hero's LiftAnim fields, which hold one animation at a time. A thrown item shares the global
 * gFallCounter with the hero's leap.
 */
#include "actors/HeroObjects.h"

#include "actors/Player.h"
#include "actors/WorldAccess.h"
#include "media/Display.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/SpriteCache.h"
#include "world/TMapp.h"
#include "world/View.h"
#include "world/tobjlist.h"

namespace tarvek {



namespace {
// Missiles test the four corners of a 2 x 2 box round their point (an empty box would sample
// nothing and never meet a wall).
constexpr TBox kMissileBox{-1, 1, 1, -1};
}

tField::tField(uint16_t fieldKind, int32_t cx, int32_t cy, int32_t w, int32_t h, int32_t lifetime, int32_t damage,
               tobj* fieldOwner)
    : Lifetime(lifetime), Damage(damage), owner(fieldOwner)
{
    kind = fieldKind;
    x = cx;
    y = cy;
    width = w;
    height = h;
}

void tField::calc()
{
    // Removal waits until the value is below 0: a lifetime of 2 passes through 1 and 0, and the
    // third call asks for it.
    --Lifetime;
    if (Lifetime < 0)
        if (tobjlist* objects = WorldObjects())
            objects->RemoveLater(this);
}

tProjectile::tProjectile(int32_t px, int32_t py, int32_t speedX, int32_t speedY, int32_t damage,
                         const std::array<Image, 16>& images, std::string_view spriteName, bool burns)
    : Damage(damage), SpeedX(speedX), SpeedY(speedY), Images(images), SpriteName(spriteName), Burns(burns)
{
    kind = kProjectileKind;
    x = px;
    y = py;
}

// Puts the first CutList entry in place of a burnable cell, with or without a hero. He gets the
// old tile number, the cell's centre in LiftAnim and its corner in Burn: px 70 gives col 2,
// LiftAnimX 80 and BurnX 64.
bool tProjectile::BurnCell(int32_t px, int32_t py)
{
    TMapp* map = WorldMap();
    const TTile* tile = TileRecordAt(px, py);
    if (!map || !tile || !tile->Burnable || !Burns)
        return false;
    const int32_t col = px >> 5, row = py >> 5;
    if (tPlayer* hero = FindHero()) {
        hero->LiftAnimX = col * 32 + 16;
        hero->LiftAnimY = row * 32 + 16;
        hero->LiftTile = tile->TileNumber;
        hero->LiftAnimating = true;
        hero->LiftFrame = 4;
        hero->BurnX = col * 32;
        hero->BurnY = row * 32;
        hero->BurnTile = tile->TileNumber;
    }
    map->SetCell(col, row, tile->CutList[0]);
    return true;
}

void tProjectile::calc()
{
    ++StepCount;
    x += SpeedX;
    y += SpeedY;
    // Burning comes before the tile lookups below, so stillBurning judges what is left in the
    // cells. If both burn in one step, the hero keeps the record of the second. With Burns false,
    // a burnable tile stays and ends the flight.
    BurnCell(x, y + 32);
    BurnCell(x, y);
    tobjlist* objects = WorldObjects();
    const TMapp* map = WorldMap();
    if (!objects)
        return;
    const TTile* below = TileRecordAt(x, y + 32);
    const TTile* own = TileRecordAt(x, y);
    const bool offMap = !map || x < 0 || y < 0 || x > map->PixelWidth() || y > map->PixelHeight();
    const bool blocked = TestBox(x, y + 32, kMissileBox, map, kMissileTerrain) != kBoxFree && !(below && below->FlyOver);
    const bool stillBurning = (below && below->Burnable) || (own && own->Burnable);
    if (offMap || blocked || HitFlag || stillBurning)
        objects->RemoveLater(this);
}

void tProjectile::draw()
{
    const tPlayer* hero = FindHero();
    const int32_t facing = hero ? hero->Facing : 0;
    // Four pictures for each facing: facing 3 with AnimFrame 2 gives picture 14. AnimFrame
    // advances with draw calls, not with world steps.
    const Image& picture = Images[static_cast<size_t>((facing * 4 + AnimFrame) & 15)];
    Blit(ScreenImage(), x - gView.x, y - gView.y, picture, true, BlitKeyed);
    AnimFrame = static_cast<uint8_t>((AnimFrame + 1) % 4);
}

tGenericProjectile::tGenericProjectile(int32_t px, int32_t py, int32_t speedX, int32_t speedY,
                                       const std::array<Image, 16>& images, std::string_view spriteName, bool burns,
                                       int32_t damage, int32_t w, int32_t h)
    : tProjectile(px, py, speedX, speedY, damage, images, spriteName, burns)
{
    width = w;
    height = h;
    canBeHit = false;
}

tThrowItem::tThrowItem(int32_t px, int32_t py, int32_t speedX, int32_t speedY, Image image)
    : Picture(std::move(image)), SpeedX(speedX), SpeedY(speedY)
{
    x = px;
    y = py;
}

bool tThrowItem::ShouldLand() const
{
    const TTile* under = TileRecordAt(x, y);
    if (under && under->FlyOver)
        return false;
    if (TestBox(x, y, kMissileBox, WorldMap(), kMissileTerrain) != kBoxFree)
        return true;
    // Exactly one of the two must hold. With gFallCounter starting at 0 the height runs -63, -61,
    // -58 and reaches -19 in step 9, which lands the item. With SpeedX 666 the height stays at -64
    // and the counter lands it at 10.
    return (gFallCounter == 10) != (HeightOffset >= -20);
}

void tThrowItem::calc()
{
    tobjlist* objects = WorldObjects();
    if (Landed || !objects)
        return;
    x += SpeedX * 2;
    y += SpeedY * 2;
    ++gFallCounter;
    if (SpeedX != 666)
        HeightOffset += gFallCounter;
    objects->Add(std::make_unique<tField>(kHeroHitKind, x, y, Picture.width, Picture.height, 2, 5, this));
    if (!ShouldLand())
        return;
    tPlayer* hero = FindHero();
    if (hero && hero->PotionCarried) {
        if (gHeroHooks().makeExplosion)
            objects->Add(gHeroHooks().makeExplosion(x, y));
    } else if (!hero || hero->PickUpSoundOn) {
        PlaySound("Throwrock.wav", PanFromX(x - gView.x));
    } else {
        PlaySound("pottery.wav", PanFromX(x - gView.x));
    }
    // Landed makes a further calc return at once. The global counter must go back to 0, or the
    // next throw would fall too fast.
    Landed = true;
    objects->RemoveLater(this);
    gFallCounter = 0;
    HeightOffset = -64;
    if (hero) {
        hero->ItemLanded = true;
        hero->LandedX = x;
        hero->LandedY = y;
        hero->LiftAnimX = x;
        hero->LiftAnimY = y;
        hero->LiftAnimating = true;
        hero->LiftFrame = 4;
        hero->PotionCarried = false;
    }
}

void tThrowItem::draw()
{
    Blit(ScreenImage(), x - gView.x, y + HeightOffset - gView.y, Picture, true, BlitKeyed);
}

tProp::tProp(std::shared_ptr<TItemRecord> record) : Item(std::move(record))
{
    if (!Item)
        return;
    x = Item->PropX;
    y = Item->PropY;
    // The destructor releases the set under the same name, so ProjectileSprite in the shared
    // record must not change while the prop lives.
    if (Item->Casting && gRes.spriteCache && !Item->ProjectileSprite.empty())
        FrameCount = gRes.spriteCache->LoadSpriteSet(Frames, 14, Item->ProjectileSprite);
}

tProp::~tProp()
{
    if (FrameCount > 0 && Item && gRes.spriteCache)
        gRes.spriteCache->ReleaseSpriteSet(Frames, 14, Item->ProjectileSprite);
}

} // namespace tarvek
