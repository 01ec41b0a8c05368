#pragma once
// What the hero's weapon, tool, spell and item actions read of an equipped item. The inventory
// entry owns the record; the actions share it, so used charges show in the inventory and in a
// saved game.

#include <array>
#include <cstdint>
#include <string>

namespace tarvek {

struct TItemPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// Item kinds the item action knows.
enum : int32_t {
    kItemText = 21,
    kItemHealing = 22,
    kItemMagic = 23,
    kItemBook = 29,
    kItemAmmunition = 30,
};

struct TItemRecord {
    std::string ActionSprite;
    int32_t Id = 0;
    int32_t Category = 0;
    int32_t Count = 0;   // charges left
    bool Casting = false; // fires a projectile
    int32_t Cutting = 0;  // 1: cuts bushes
    int32_t FrameMultiplier = 1;
    int32_t Ammo = 0;        // magic cost; amount added by ammunition
    int32_t Power = 0;       // base damage; value restored by potions
    int32_t DamageRange = 0; // random damage range; the refilled item's Id for ammunition
    int32_t HitLifetime = 0;
    std::array<TItemPoint, 4> HitOffset{};
    std::array<TItemPoint, 4> HitSize{};
    std::array<TItemPoint, 24> HeldOffset{};
    std::string UseSound;
    std::string FailSound;
    std::string ProjectileSprite;
    int32_t ProjectileKind = 0;
    TItemPoint ProjectileSize{};
    std::string Text;
    std::string Book;
    int32_t PropX = 0;
    int32_t PropY = 0;
};

} // namespace tarvek
