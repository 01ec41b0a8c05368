/*
 * Runs the level scripts' item statements on the hero. Each looks the hero up in the world's
 * object list first and answers false, or nothing for the ownership test, when there is none;
 * otherwise the hero's own inventory does the work. A true answer to giving, losing or equipping
 * means only that a hero was there, not that the item was found or changed hands.
 */
#include "actors/hero/ItemScriptPart.h"

#include "actors/hero/Player.h"
#include "levels/World.h"
#include "platform/Log.h"
#include "world/Kinds.h"

namespace tarvek {

bool IsEquipped(const tPlayer& hero, int32_t id)
{
    const TEquipment& e = hero.Equipment;
    // Numbers of 0 and below are never equipped, so a slot that holds 0 cannot match.
    if (id <= 0)
        return false;
    for (uint16_t slot : {e.ArmorSlot, e.SwordSlot, e.ShieldSlot, e.HelmetSlot, e.ToolSlot, e.ItemSlot})
        if (slot == id)
            return true;
    return false;
}

tPlayer* ItemScriptPart::Hero() { return dynamic_cast<tPlayer*>(world_.Objects.FindKind(kind::Hero)); }

bool ItemScriptPart::GiveItem(std::string_view item, int32_t count)
{
    tPlayer* hero = Hero();
    if (!hero)
        return false;
    hero->GetItem(item, count);
    return true;
}

bool ItemScriptPart::LoseItem(int32_t item)
{
    tPlayer* hero = Hero();
    if (!hero)
        return false;
    hero->DeleteItem(item, 0, true, false);
    return true;
}

bool ItemScriptPart::EquipItem(std::string_view item, int32_t number, ScriptKind kind)
{
    tPlayer* hero = Hero();
    if (!hero)
        return false;
    if (kind == ScriptKind::SavedGame)
        return true;
    auto entry = item.empty() ? nullptr : hero->PlayerResourceList.FindKey(item);
    if (!entry)
        entry = hero->PlayerResourceList.FindItemNumber(number);
    if (!entry) {
        LogLine("equipitem(%.*s, %d): the hero has no such item", static_cast<int>(item.size()), item.data(), number);
        return true;
    }
    if (!IsEquipped(*hero, entry->Id))
        hero->EquipItem(entry->Id);
    return true;
}

std::optional<bool> ItemScriptPart::HasItem(int32_t item)
{
    // No hero gives nullopt, which the caller can tell from a hero without the item.
    tPlayer* hero = Hero();
    if (!hero)
        return std::nullopt;
    return hero->PlayerResourceList.FindItem(item);
}

} // namespace tarvek
