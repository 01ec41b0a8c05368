#pragma once
// One item: what its item file says, plus the few values the game fills in at run time (the
// count an inventory holds, where a lying item is and what picking it up runs). Lists copy
// records whole; the hero's actions share the inventory's copy, so used charges show in the
// inventory and in a saved game.

#include <array>
#include <cstdint>
#include <string>

namespace tarvek {

struct TItemPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// Item kinds (Category). A lying item's world kind code is its kind, so only these may come
// from a file: anything else would pose as the hero, a monster or money.
enum : int32_t {
    kItemArmour = 20,
    kItemText = 21,
    kItemHealing = 22,
    kItemMagic = 23, // a magic potion: restores magic points
    kItemShield = 24,
    kItemQuest = 25,
    kItemTool = 26,
    kItemSpell = 27,
    kItemSword = 28,
    kItemBook = 29,
    kItemAmmunition = 30,
    kItemToolSlot = 31, // used from the tool slot
    kItemBlocker = 32,  // sold, never listed; lying in the world it would block
    kItemHelmet = 33,
};
constexpr int32_t kFirstItemKind = kItemArmour;
constexpr int32_t kLastItemKind = kItemHelmet;
inline bool IsItemKind(int32_t category) { return category >= kFirstItemKind && category <= kLastItemKind; }

// Item numbers fill 16-bit equipment slots, and 0 is an empty slot.
constexpr int32_t kLastItemId = 65535;

constexpr size_t kHeldFrames = 24;
constexpr size_t kFacings = 4;
constexpr size_t kExtraBytes = 24;

struct TItemRecord {
    std::string Key;  // lookups compare it ignoring case
    std::string Name; // equals Key in good data: the shop finds items by it
    std::string Icon;
    std::string ActionSprite;
    std::string ProjectileSprite; // not empty: the item casts
    std::string WorldSprite;
    std::string Book;
    std::string UseSound;
    std::string FailSound; // also the pick-up sound
    std::string Text;
    std::string PickupScript; // set when a resource is placed, never read from a file
    // Read to keep the file in step; nothing uses them.
    std::string ExtraString1;
    std::string ExtraString2;
    std::string ExtraString3;

    int32_t Id = 0;
    int32_t Category = 0;
    int32_t Count = 0; // how many the inventory holds (charges left); 0 in the database
    int32_t BuyPrice = 0;
    int32_t SellPrice = 0;
    int32_t FrameMultiplier = 1; // frames per picture; never below 1
    int32_t Power = 0;           // base damage; strength of a sword; value restored by potions
    int32_t Ammo = 0;            // magic cost; amount added by ammunition; tool charges
    int32_t DamageRange = 0;     // random damage range; the refilled item's Id for ammunition
    int32_t HitLifetime = 0;
    int32_t Defence = 0;
    int32_t WorldFrames = 0; // frames of the lying item's sprite set
    int32_t WorldX = 0;
    int32_t WorldY = 0;
    int32_t PropX = 0;
    int32_t PropY = 0;
    int32_t ExtraInt1 = 0;
    int32_t ExtraInt2 = 0;

    bool Casting = false; // fires a projectile
    int32_t Cutting = 0;  // 1: cuts bushes
    int32_t ProjectileKind = 0;
    bool NotForSale = false; // in neither of the shop's lists
    uint8_t ExtraByte = 0;
    std::array<uint8_t, 3> ExtraFlags{};
    std::array<uint8_t, kExtraBytes> ExtraBytes{};

    TItemPoint ProjectileSize{};
    std::array<TItemPoint, kHeldFrames> HeldOffset{}; // by swing frame index
    std::array<TItemPoint, kFacings> HitOffset{};     // by facing
    std::array<TItemPoint, kFacings> HitSize{};       // width, height by facing
};

} // namespace tarvek
