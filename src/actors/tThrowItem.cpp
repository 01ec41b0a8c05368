#include "actors/tThrowItem.h"

#include "actors/TExplosion.h"
#include "actors/tField.h"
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

// Missiles test the four corners of a 2 x 2 box round their point (an empty box would sample
// nothing and never meet a wall).
constexpr TBox kMissileBox{-1, 1, 1, -1};

} // namespace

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
    if (TestBox(x, y, kMissileBox, WorldMap(), kNoGroundNeeded) != kBoxFree)
        return true;
    return (FallCounter == 10) != (HeightOffset >= -20);
}

void tThrowItem::calc()
{
    tobjlist* objects = WorldObjects();
    if (Landed || !objects)
        return;
    // Inside the step's walk this only marks what waits for removal; it is freed when the walk ends.
    objects->FlushRemovals();
    x += SpeedX * 2;
    y += SpeedY * 2;
    ++FallCounter;
    if (SpeedX != 666)
        HeightOffset += FallCounter;
    objects->Add(std::make_unique<tField>(kind::HeroHit, x, y, Picture.width, Picture.height, 2, 5, this));
    if (!ShouldLand())
        return;
    tPlayer* hero = FindHero();
    if (hero && hero->PotionCarried) {
        AddExplosion(x, y);
    } else if (!hero || hero->PickUpSoundOn) {
        PlaySound("Throwrock.wav", PanFromX(x - gView.x));
    } else {
        PlaySound("pottery.wav", PanFromX(x - gView.x));
    }
    Landed = true;
    objects->RemoveLater(this);
    FallCounter = 0;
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

} // namespace tarvek
