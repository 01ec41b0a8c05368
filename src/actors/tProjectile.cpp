/*
 * Moves a missile by its speed once per calc, burns what it passes and queues its own removal when
 * something stops it. Burning goes first, because the checks that follow look the tiles up again
 * and see the map as the fire left it. The hero is involved only through its fields: a burnt cell
 * is recorded there, and draw takes the facing from it.
 */
#include "actors/tProjectile.h"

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

tProjectile::tProjectile(int32_t px, int32_t py, int32_t speedX, int32_t speedY, int32_t damage,
                         const std::array<Image, 16>& images, std::string_view spriteName, bool burns)
    : Damage(damage), SpeedX(speedX), SpeedY(speedY), Images(images), SpriteName(spriteName), Burns(burns)
{
    kind = kind::Missile;
    x = px;
    y = py;
}

bool tProjectile::BurnCell(int32_t px, int32_t py)
{
    TMapp* map = WorldMap();
    const TTile* tile = TileRecordAt(px, py);
    if (!map || !tile || !tile->Burnable || !Burns)
        return false;
    // Cells are 32 pixels wide: px 70 gives col 2, whose centre is 2 * 32 + 16 = 80. The hero
    // holds one burnt cell, so a second burn in the same step overwrites the first.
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
    BurnCell(x, y + 32);
    BurnCell(x, y);
    tobjlist* objects = WorldObjects();
    const TMapp* map = WorldMap();
    if (!objects)
        return;
    const TTile* below = TileRecordAt(x, y + 32);
    const TTile* own = TileRecordAt(x, y);
    const bool offMap = !map || x < 0 || y < 0 || x > map->PixelWidth() || y > map->PixelHeight();
    const bool blocked = TestBox(x, y + 32, kMissileBox, map, kNoGroundNeeded) != kBoxFree && !(below && below->FlyOver);
    // A tile that is burnable even after BurnCell ran stops the missile; for one with Burns off
    // that is any burnable tile it reaches.
    const bool stillBurning = (below && below->Burnable) || (own && own->Burnable);
    if (offMap || blocked || HitFlag || stillBurning)
        objects->RemoveLater(this);
}

void tProjectile::draw()
{
    const tPlayer* hero = FindHero();
    const int32_t facing = hero ? hero->Facing : 0;
    // Four frames per facing: facing 2 with AnimFrame 3 picks image 11. The mask keeps the index
    // within the 16 images.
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

} // namespace tarvek
