#pragma once
// The level-script statements that act on the hero's items: giveitem, loseitem, equipitem and
// the ownership test of ifhaveitem and of the doors that open with items. Without a hero in
// the world (init.lvl) they answer false or nothing.

#include "levels/ScriptHost.h"

namespace tarvek {

class tPlayer;
class tworld;

class ItemScriptPart : public ScriptPart {
public:
    explicit ItemScriptPart(tworld& world) : world_(world) {}

    // GetItem with the key and count.
    bool GiveItem(std::string_view item, int32_t count) override;
    // The entry leaves whatever its count, unequipped first; no money comes back.
    bool LoseItem(int32_t item) override;
    // The item held by that key (else that number) goes into its slot; one already there stays
    // (a script equips, it never takes off). A saved game's equipitem lines are a record only:
    // the load equips the saved slots itself, and running them too would take them off again.
    bool EquipItem(std::string_view item, int32_t number, ScriptKind kind) override;
    std::optional<bool> HasItem(int32_t item) override;

private:
    tPlayer* Hero();

    tworld& world_;
};

// Whether the item number is in one of the hero's slots.
bool IsEquipped(const tPlayer& hero, int32_t id);

} // namespace tarvek
