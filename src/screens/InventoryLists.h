#pragma once
// What the inventory and the shop show of the hero's items, apart from any screen: the icons
// of each list by item kind, the equipped items, the icon names' item numbers and the texts of
// the message line, the price and the status page.

#include "gui/TButtonList.h"
#include "items/Equipment.h"
#include "items/ItemRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class tItemmList;

// The kinds each inventory list shows, in the order they are listed.
inline constexpr std::array<int32_t, 7> kItemIconKinds{kItemText,   kItemBook,       kItemHealing, kItemMagic,
                                                        kItemAmmunition, kItemToolSlot, kItemQuest};
inline constexpr std::array<int32_t, 1> kToolIconKinds{kItemTool};
inline constexpr std::array<int32_t, 1> kMagicIconKinds{kItemSpell};
inline constexpr std::array<int32_t, 4> kWeaponIconKinds{kItemSword, kItemArmour, kItemHelmet, kItemShield};

// True when the item number sits in one of the six slots.
bool IsEquipped(const TEquipment& equipment, int32_t id);

// The list's items of those kinds, kind by kind, each kind newest first; equipped ones special.
std::vector<IconEntry> IconsOfKinds(const tItemmList& list, std::span<const int32_t> kinds, const TEquipment& equipment);
// The items in the six slots (sword, armour, shield, helmet, tool, ready item) that the list holds.
std::vector<IconEntry> EquippedIcons(const tItemmList& list, const TEquipment& equipment);
// What a shop lists of a list: kinds 20 to 33 in increasing order, nothing marked NotForSale.
std::vector<IconEntry> ShopIcons(const tItemmList& list);

// Empties the grid and fills it with the icons, each taking the pointer.
void FillIcons(TButtonList& list, std::span<const IconEntry> icons);

// An icon button's name "<id>ID<n>|<name>" read back; none for any other name (a button
// called "SIDE1" or "GUIDE" is no icon).
struct IconRef {
    int32_t id = 0;
    std::string name;
};
std::optional<IconRef> ParseIconName(std::string_view buttonName);

// value right-aligned in width characters (wider numbers keep all their digits).
std::string RightAligned(int64_t value, int width);

// The inventory's message line for a pointed item: its name padded to 22, then the defence of a
// piece of armour or the power of a sword or magic (only the name in the magic panel), then its count.
std::string InventoryInfoLine(const TItemRecord& item, bool magicPanel);
// The shop's message line: the name, and for armour, swords and magic the name padded to 26
// with the defence or the power.
std::string ShopInfoLine(const TItemRecord& item);
// A text box's parameter followed by a number in 6 characters (the price, the hero's gold).
std::string PriceText(std::string_view parameter, int64_t value);

// The status page's texts.
struct StatusNumbers {
    int32_t level = 0, hitPoints = 0, maxHitPoints = 0, magicPoints = 0, maxMagicPoints = 0;
    int32_t experience = 0, nextExperience = 0, strength = 0, defence = 0;
};
struct StatusTexts {
    std::string level, hp, mp, experience, nextExperience, strength, defence;
};
// hpSuffix and mpSuffix: the HP and MP boxes' parameters, written after the numbers.
StatusTexts MakeStatusTexts(const StatusNumbers& n, std::string_view hpSuffix, std::string_view mpSuffix);
// An equipment box's text: its parameter and the piece's value in 2.
std::string PieceText(std::string_view parameter, int32_t value);

} // namespace tarvek
