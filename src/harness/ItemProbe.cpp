/*
 * Answers questions about the hero's belongings by looking the hero up anew at each call and
 * reading its resource list, equipment and flags. Without a hero there is no answer at all, which
 * is different from an answer of 0.
 */
#include "harness/ItemProbe.h"

#include "actors/hero/Player.h"

namespace tarvek {

std::optional<int64_t> ItemProbe::ItemCount(const std::string& item)
{
    const tPlayer* hero = FindHero();
    if (!hero)
        return std::nullopt;
    auto entry = hero->PlayerResourceList.FindKey(item);
    // A key missing from the list counts as 0, so "= 0" can hold for an item the hero lacks.
    return entry ? entry->Count : 0;
}

std::optional<int64_t> ItemProbe::HeroField(const std::string& field)
{
    const tPlayer* hero = FindHero();
    if (!hero)
        return std::nullopt;
    const TEquipment& e = hero->Equipment;
    if (field == "armorslot")
        return e.ArmorSlot;
    if (field == "swordslot")
        return e.SwordSlot;
    if (field == "shieldslot")
        return e.ShieldSlot;
    if (field == "helmetslot")
        return e.HelmetSlot;
    if (field == "toolslot")
        return e.ToolSlot;
    if (field == "itemslot")
        return e.ItemSlot;
    if (field == "defencebonus")
        return hero->DefenceBonus;
    if (field == "strength")
        return hero->Strength;
    if (field == "toolshown")
        return hero->ToolShown ? 1 : 0;
    if (field == "messageshown")
        return hero->MessageShown ? 1 : 0;
    if (field == "actionsenabled")
        return hero->ActionsEnabled ? 1 : 0;
    if (field == "carrying")
        return hero->Carrying ? 1 : 0;
    // Field names match exactly; another name gives no answer, not 0.
    return std::nullopt;
}

} // namespace tarvek
