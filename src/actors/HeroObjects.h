#pragma once
// The small world objects the hero's actions make: the hit field of a swing or a thrown thing,
// the fire bolt, the thrown rock, pot or potion, and the holder of an equipped item.

#include "items/ItemRecord.h"
#include "media/Image.h"
#include "world/tobj.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarvek {

class tPlayer;

constexpr uint16_t kHeroHitKind = 2;
constexpr uint16_t kMonsterHitKind = 3;
constexpr uint16_t kProjectileKind = 5;
// Box tests of missiles and thrown things ask for free ground of any kind but water.
constexpr uint32_t kMissileTerrain = 8;

// A box where something strikes: present for lifetime + 1 steps, then gone.
class tField : public tobj {
public:
    tField(uint16_t fieldKind, int32_t cx, int32_t cy, int32_t w, int32_t h, int32_t lifetime, int32_t damage,
           tobj* fieldOwner);
    void calc() override;

    int32_t Lifetime = 0;
    int32_t Damage = 0;
    tobj* owner = nullptr;
};

class tProjectile : public tobj {
public:
    tProjectile(int32_t px, int32_t py, int32_t speedX, int32_t speedY, int32_t damage,
                const std::array<Image, 16>& images, std::string_view spriteName, bool burns);
    void calc() override;
    void draw() override;

    int32_t Damage = 0;
    int32_t SpeedX = 0;
    int32_t SpeedY = 0;
    std::array<Image, 16> Images;
    std::string SpriteName;
    int32_t StepCount = 0;
    uint8_t AnimFrame = 0;
    bool Burns = false;
    bool HitFlag = false; // a monster or the bell took the hit

private:
    bool BurnCell(int32_t px, int32_t py);
};

class tGenericProjectile : public tProjectile {
public:
    tGenericProjectile(int32_t px, int32_t py, int32_t speedX, int32_t speedY, const std::array<Image, 16>& images,
                       std::string_view spriteName, bool burns, int32_t damage, int32_t w, int32_t h);
};

class tThrowItem : public tobj {
public:
    tThrowItem(int32_t px, int32_t py, int32_t speedX, int32_t speedY, Image image);
    void calc() override;
    void draw() override;

    Image Picture;
    int32_t SpeedX = 0;
    int32_t SpeedY = 0;
    int32_t HeightOffset = -64;
    bool Landed = false;

private:
    bool ShouldLand() const;
};

// An equipped item's data: the record (shared with the inventory entry), the projectile it fired
// last and, for a casting item, its projectile frames.
class tProp : public tobj {
public:
    explicit tProp(std::shared_ptr<TItemRecord> record);
    ~tProp() override;

    std::shared_ptr<TItemRecord> Item;
    tobj* LastProjectile = nullptr;
    std::array<Image, 16> Frames;
    int32_t FrameCount = 0;
};

// Makes an explosion at a map point (the machine's module installs it); nothing while unset.

} // namespace tarvek
