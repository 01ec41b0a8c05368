/*
 * Turns the hero's item list and equipment into what the screens draw: icon entries and
 * fixed-width texts. The icon builders pick items by kind or slot and FillIcons puts them into a
 * grid; when a button is pointed at or clicked, ParseIconName recovers the item number from its
 * name. The text functions share RightAligned so that numbers keep their columns. Nothing is
 * stored here between calls.
 */
#include "screens/InventoryLists.h"

#include "items/tItemmList.h"

#include <charconv>

namespace tarvek {

namespace {

IconEntry Entry(const TItemRecord& item, bool special)
{
    // The icon carries the key: the screens find the item again by it, whatever its shown name.
    return IconEntry{item.Id, item.Key, item.Icon, special};
}

std::string Padded(std::string name, size_t width)
{
    // A longer name is kept whole, so the columns after it move right.
    if (name.size() < width)
        name.append(width - name.size(), ' ');
    return name;
}

bool IsDefenceKind(int32_t kind) { return kind == kItemArmour || kind == kItemShield || kind == kItemHelmet; }
bool IsPowerKind(int32_t kind) { return kind == kItemSpell || kind == kItemSword; }

} // namespace

bool IsEquipped(const TEquipment& e, int32_t id)
{
    // Zero stands for an empty slot, so without this test an id of 0 would match any of them.
    if (id <= 0)
        return false;
    for (uint16_t slot : {e.SwordSlot, e.ArmorSlot, e.ShieldSlot, e.HelmetSlot, e.ToolSlot, e.ItemSlot})
        if (slot == id)
            return true;
    return false;
}

std::vector<IconEntry> IconsOfKinds(const tItemmList& list, std::span<const int32_t> kinds, const TEquipment& equipment)
{
    std::vector<IconEntry> icons;
    // Kinds form the outer loop, so the order of kinds decides the order of icons, and within a
    // kind the list's own order is kept.
    for (int32_t kind : kinds)
        for (const auto& item : list.Entries())
            if (item && item->Category == kind)
                icons.push_back(Entry(*item, IsEquipped(equipment, item->Id)));
    return icons;
}

std::vector<IconEntry> EquippedIcons(const tItemmList& list, const TEquipment& e)
{
    std::vector<IconEntry> icons;
    // A slot whose number the list does not hold yields no icon.
    for (uint16_t slot : {e.SwordSlot, e.ArmorSlot, e.ShieldSlot, e.HelmetSlot, e.ToolSlot, e.ItemSlot})
        if (slot != 0)
            if (auto item = list.FindItemNumber(slot))
                icons.push_back(Entry(*item, false));
    return icons;
}

std::vector<IconEntry> ShopIcons(const tItemmList& list)
{
    std::vector<IconEntry> icons;
    for (int32_t kind = kFirstItemKind; kind <= kLastItemKind; ++kind)
        for (const auto& item : list.Entries())
            if (item && item->Category == kind && !item->NotForSale)
                icons.push_back(Entry(*item, false));
    return icons;
}

void FillIcons(TButtonList& list, std::span<const IconEntry> icons)
{
    list.ClearAll();
    list.AddIcons(icons, {});
    list.ForEachChild([](TGUIVisObject& button) { button.Enabled = true; });
}

std::optional<IconRef> ParseIconName(std::string_view name)
{
    // The first marker and the first bar count: "12ID3|GUIDE" gives id 12 and name "GUIDE", and a
    // plain "GUIDE" fails for want of a bar.
    const size_t id = name.find("ID");
    const size_t bar = name.find('|');
    if (id == std::string_view::npos || id == 0 || bar == std::string_view::npos || bar < id)
        return std::nullopt;
    for (size_t i = id + 2; i < bar; ++i)
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
    IconRef ref;
    const char* first = name.data();
    // The number must fill everything before the marker, so "12xID3|A", zero, negative and
    // overflowing numbers are all refused.
    const auto [end, error] = std::from_chars(first, first + id, ref.id);
    if (error != std::errc{} || end != first + id || ref.id <= 0)
        return std::nullopt;
    ref.name = std::string(name.substr(bar + 1));
    return ref;
}

std::string RightAligned(int64_t value, int width)
{
    std::string digits = std::to_string(value);
    // Compared as int, so a width of 0 or less adds no spaces. A minus sign takes a place: -5 in 3
    // gives one space and "-5".
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    return digits;
}

std::string InventoryInfoLine(const TItemRecord& item, bool magicPanel)
{
    std::string line = Padded(item.Name.empty() ? item.Key : item.Name, 22);
    if (magicPanel)
        return line;
    if (IsDefenceKind(item.Category))
        line += "DEF  +" + RightAligned(item.Defence, 3);
    else if (IsPowerKind(item.Category))
        line += "STR  +" + RightAligned(item.Power, 3);
    // For a shield with defence 5 and count 2 the name column is followed by "DEF  +  5   x 2".
    return line + "   x" + RightAligned(item.Count, 2);
}

std::string ShopInfoLine(const TItemRecord& item)
{
    const std::string name = item.Name.empty() ? item.Key : item.Name;
    if (IsDefenceKind(item.Category))
        return Padded(name, 26) + "DEF  +" + RightAligned(item.Defence, 2);
    if (IsPowerKind(item.Category))
        return Padded(name, 26) + "STR  +" + RightAligned(item.Power, 2);
    return name;
}

std::string PriceText(std::string_view parameter, int64_t value)
{
    return std::string(parameter) + RightAligned(value, 6);
}

StatusTexts MakeStatusTexts(const StatusNumbers& n, std::string_view hpSuffix, std::string_view mpSuffix)
{
    StatusTexts t;
    t.level = RightAligned(n.level, 2);
    // 45 of 120 hit points gives " 45/120" and then the suffix.
    t.hp = RightAligned(n.hitPoints, 3) + "/" + RightAligned(n.maxHitPoints, 3) + std::string(hpSuffix);
    t.mp = RightAligned(n.magicPoints, 3) + "/" + RightAligned(n.maxMagicPoints, 3) + std::string(mpSuffix);
    t.experience = RightAligned(n.experience, 6);
    t.nextExperience = RightAligned(n.nextExperience, 6);
    t.strength = RightAligned(n.strength, 2);
    t.defence = RightAligned(n.defence, 2);
    return t;
}

std::string PieceText(std::string_view parameter, int32_t value) { return std::string(parameter) + RightAligned(value, 2); }

} // namespace tarvek
