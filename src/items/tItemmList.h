#pragma once
// A list of item records, newest first: the item database of a level, the program's record of
// every item seen, and each hero's inventory. Entries are shared with whoever equips them (the
// hero's actions), so a removed entry stays valid for its holders; adding always copies.

#include "items/ItemRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class tItemmList {
public:
    size_t Count() const { return entries_.size(); }
    // The entry at that index from the front, or none.
    std::shared_ptr<TItemRecord> GetNode(size_t index) const;
    const std::vector<std::shared_ptr<TItemRecord>>& Entries() const { return entries_; }

    // Adds n of the item: an entry with the same key (ignoring case) gains n, and keeps its own
    // data; otherwise a copy goes to the front with Count + n and no prop position.
    // Counts saturate instead of wrapping. Returns the entry.
    std::shared_ptr<TItemRecord> AddItemm(const TItemRecord& record, int32_t n);

    // The first entry with that key ignoring case / that item number, or none.
    std::shared_ptr<TItemRecord> FindKey(std::string_view key) const;
    std::shared_ptr<TItemRecord> FindItemNumber(int32_t id) const;
    bool FindItem(int32_t id) const { return FindItemNumber(id) != nullptr; }
    // Copy of the entry into dest; dest untouched and false when there is none.
    bool FindResource(std::string_view key, TItemRecord& dest) const;
    bool FindResourceById(int32_t id, TItemRecord& dest) const;

    // The first entry with that number: gone with removeAll, else Count + delta and gone at 0
    // or less. False when the entry went, true otherwise (also when there is none).
    bool RemoveItem(int32_t id, int32_t delta, bool removeAll);
    // Ammo + n / Ammo := n on the first entry with that number; saturates.
    void AddAmmo(int32_t id, int32_t n);
    void ChangeAmmo(int32_t id, int32_t n);
    // Overwrites the first entry with the record's number by a copy of it (its count too).
    void ChangeNode(const TItemRecord& record);
    void ResetList() { entries_.clear(); }

    // One "giveitem(key,count)" line per entry, front first: a saved game's inventory. The
    // entries are not changed.
    std::vector<std::string> SaveLines() const;

private:
    std::vector<std::shared_ptr<TItemRecord>>::const_iterator findId(int32_t id) const;

    std::vector<std::shared_ptr<TItemRecord>> entries_; // front first
};

// a + b held to the int32 range.
int32_t SaturatingAdd(int32_t a, int32_t b);

} // namespace tarvek
