#pragma once
// The item database. Each level header names an item list, which decides what the level's
// factory can place and what its shop sells; but the inventory outlives levels, so an item
// given, bought or turned into another ("vinegar", "candle") is looked up in everything the game
// has loaded, and at last in "allresources", the list of every item.

#include "items/tItemmList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The item file names of a list file ("sword.itm", one per line): blanks around a name and
// empty lines are dropped; a name that could leave the "Items" folder is dropped with a log
// line naming the list.

namespace tarvek {

std::vector<std::string> ParseItemList(std::span<const uint8_t> bytes, std::string_view listName);

class ItemDatabase {
public:
    // Reads the data file at a game name ("Items\sword.itm"); nothing when it is missing.
    using FileSource = std::function<std::optional<std::vector<uint8_t>>(std::string_view name)>;

    // Files come from the data folder unless a source is given (tests).
    explicit ItemDatabase(FileSource source = {});

    // Empties the level's list, then loads "Items\" + name + ".res" into it. False when the
    // list file cannot be read or its name is not a plain name inside "Items".
    bool LoadItemList(std::string_view name);
    // Loads one item file ("Items\" + fileName) into the level's list. False when refused.
    bool LoadItem(std::string_view fileName);

    // The level's list: what the factory places and the shop sells.
    tItemmList& Level() { return level_; }
    const tItemmList& Level() const { return level_; }
    // Every item loaded since the program started, first loading of each key kept.
    const tItemmList& Known() const { return known_; }

    // The record for the key (ignoring case) or item number: the level's, else any loaded
    // before, else from "allresources" (read once, on the first miss). None if no list has it.
    std::shared_ptr<const TItemRecord> FindKnown(std::string_view key);
    std::shared_ptr<const TItemRecord> FindKnownId(int32_t id);

    // Forgets everything, the level's list and the record of known items (a new program run).
    void Clear();

private:
    std::optional<TItemRecord> readItem(std::string_view fileName) const;
    void readAllResources();

    FileSource source_;
    tItemmList level_;
    tItemmList known_;
    bool allResourcesRead_ = false;
};

// The game's one database.
ItemDatabase& GameItems();

// What the level header's "itemlist" asks: the game's database loads the named list. The
// composition root hands this to the world.
bool LoadItemList(std::string_view name);

} // namespace tarvek
