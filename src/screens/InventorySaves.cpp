/*
 * Copies the hero's six slots into a saved record and equips them again from it. Restoring has a
 * fixed order: everything comes off, the bonus is cleared, the saved pieces go on, and the tool's
 * charges follow last. The inventory must already be restored, since only items it holds are
 * equipped.
 */
#include "screens/InventorySaves.h"

#include "actors/hero/HeroEquipment.h"
#include "actors/hero/Player.h"

#include <algorithm>
#include <initializer_list>

namespace tarvek {

SavedEquipment EquipmentOfHero(const tPlayer& hero)
{
    const TEquipment& e = hero.Equipment;
    // An empty slot is saved as a blank item, whatever name it still has.
    auto piece = [](uint16_t slot, const std::string& name) { return slot ? EquippedItem{name, slot} : EquippedItem{}; };
    SavedEquipment saved;
    saved.armour = piece(e.ArmorSlot, e.ArmorName);
    saved.sword = piece(e.SwordSlot, e.SwordName);
    saved.shield = piece(e.ShieldSlot, e.ShieldName);
    saved.helmet = piece(e.HelmetSlot, e.HelmetName);
    saved.tool = piece(e.ToolSlot, e.ToolName);
    saved.item = piece(e.ItemSlot, e.ItemName);
    if (auto tool = e.ToolSlot ? hero.PlayerResourceList.FindItemNumber(e.ToolSlot) : nullptr)
        saved.toolAmmo = std::max(tool->Ammo, 0);
    return saved;
}

void RestoreHeroEquipment(tPlayer& hero, const SavedEquipment& saved)
{
    const TEquipment& e = hero.Equipment;
    // The slots' numbers are copied before the first piece comes off.
    for (int32_t id : {e.ArmorSlot, e.SwordSlot, e.ShieldSlot, e.HelmetSlot, e.ToolSlot, e.ItemSlot})
        hero.Unequip(id);
    hero.DefenceBonus = 0;
    hero.ItemScreenOpened = false;
    for (const EquippedItem* piece : {&saved.armour, &saved.sword, &saved.shield, &saved.helmet, &saved.tool, &saved.item}) {
        const int32_t id = piece->id;
        if (id <= 0 || id == kPotionItem || id == kCiderItem || id == kLetterItem || !hero.PlayerResourceList.FindItem(id))
            continue;
        hero.EquipItem(id);
    }
    // e is a reference, so this reads the slot as the loop above left it; with no tool equipped
    // nothing is changed.
    if (e.ToolSlot && saved.toolAmmo > 0)
        hero.PlayerResourceList.ChangeAmmo(e.ToolSlot, saved.toolAmmo);
}

} // namespace tarvek
