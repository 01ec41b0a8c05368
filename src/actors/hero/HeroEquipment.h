#pragma once
// The hero's inventory and equipment rules: buying, getting, deleting and equipping items by
// their kind, and the few item numbers with effects of their own (the lifted potion 906, the
// letter 1492, the apple cider 910 and the bell's ingredients 907 to 910). The operations
// themselves are the hero's (tPlayer::BuyItem, GetItem, DeleteItem, EquipItem); this header
// holds what they share with the modules around them.

#include "actors/BellChoice.h"
#include "items/ItemRecord.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace tarvek {

class tPlayer;

// Item numbers the rules know by number.
constexpr int32_t kPotionItem = 906;      // lifted over the head and thrown
constexpr int32_t kBakingSodaItem = 907;  // 907 to 910: what goes into the bell
constexpr int32_t kArunaPetalsItem = 908;
constexpr int32_t kRedIncenseItem = 909;
constexpr int32_t kCiderItem = 910;       // drunk, it turns to vinegar
constexpr int32_t kHealMagicItem = 402;   // the magic that heals instead of casting
constexpr int32_t kLetterItem = 1492;     // opens the letter screen
constexpr std::string_view kVinegarKey = "vinegar";

// What equipping needs of the screens above the hero. Modules.cpp fills it; empty entries do
// nothing.
struct EquipmentHooks {
    // Puts the letter screen in place of the current screen procedure, to come back to it.
    std::function<void()> showLetter;
};
EquipmentHooks& gEquipmentHooks();

// Where the rules put an item kind: the slot it fills, or none (kinds 21, 25, 32, and numbers
// outside 20 to 33).
enum class EquipSlot : uint8_t { None, Armor, Sword, Shield, Helmet, Tool, Item };
EquipSlot SlotOfKind(int32_t category);
// Kinds the inventory uses at once when clicked (22, 23, 29, 30).
bool IsUsableKind(int32_t category);

// A lying item the hero walked over: n of it from the item database by its key, or, when no
// list the game knows has the key, the lying item's own record (so nothing picked up is lost).
void TakeResourceItem(tPlayer& hero, const TItemRecord& item, int32_t n);

// The number of the item the player chose last (the doors that open with a chosen item).
int32_t ChosenItem(const tPlayer& hero);

} // namespace tarvek
