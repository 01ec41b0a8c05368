#pragma once
// What saving and loading need of the hero's inventory and equipment, which the item module
// owns. Each hook may be empty: a game is then saved and loaded without that part. Modules.cpp
// fills them; tests put fakes here.

#include "actors/saves/SavedGame.h"
#include "items/ItemRecord.h"

#include <functional>
#include <optional>
#include <string_view>

namespace tarvek {

class tItemmList;
class tPlayer;

struct SaveHooks {
    // The hero's inventory.
    std::function<tItemmList*(tPlayer& hero)> inventory;
    // The item of that key in the catalogue of every item, for the inventory lines.
    std::function<std::optional<TItemRecord>(std::string_view key)> findItem;
    // What the hero has equipped now.
    std::function<SavedEquipment(const tPlayer& hero)> equipment;
    // Takes everything off, then equips the saved item numbers from the restored inventory (in
    // the order armour, sword, shield, helmet, tool, then the ready item) and gives the tool its
    // charges. Called with
    // the hero on its walk, outside any world step, so no action that is freed can be running.
    std::function<void(tPlayer& hero, const SavedEquipment& equipment)> restoreEquipment;
};

SaveHooks& gSaveHooks();

} // namespace tarvek
