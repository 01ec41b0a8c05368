#pragma once
// A saved game as values: what a save file's lines say, written and read without touching the
// running game. Reading is strict: the eighteen numbers (the five constants exactly), then only
// the kinds of line a save writes, in the order it writes them: "name = literal" assignments,
// "giveitem(key,count)" and "equipitem(name,id)". Any other statement (a warp, an object, a shop)
// makes the file foreign, so a doctored save can do no more than a save could.

#include "levels/VarList.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

// An equipped item: its number and the name the equip lines show.
struct EquippedItem {
    std::string name;
    int32_t id = 0;
};

// The hero's equipment as a save keeps it: the numbered slots have lines of their own, the equip
// lines name every piece and give the ready item (which has no number line) back too.
struct SavedEquipment {
    EquippedItem armour, sword, shield, helmet, tool, item;
    int32_t toolAmmo = 0; // the equipped tool's charges
};

struct SavedItem {
    std::string key;
    int32_t count = 0;
};

struct SavedGame {
    int32_t x = 0;
    int32_t y = 0;
    SavedEquipment equipment;
    int32_t experience = 0;
    int32_t gold = 0;
    int32_t hitPoints = 0;
    int32_t magicPoints = 0;
    int32_t level = 1;
    // The story state, its "level" naming the level the hero is in.
    tvarlist vars;
    std::vector<SavedItem> items; // newest first, as the inventory lists them
};

// The lines in file order. The ammunition line is 0 without a tool or without charges.
std::vector<std::string> SaveLines(const SavedGame& game);

// The game the lines describe, or false with a reason for the player (the line at fault goes
// to --log). A game is whole only with a "level" text that names a level script.
bool ParseSaveLines(std::span<const std::string> lines, SavedGame& out, std::string& error);

} // namespace tarvek
