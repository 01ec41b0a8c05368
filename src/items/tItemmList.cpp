/*
 * Keeps item records in a vector of shared pointers and finds them by linear search on key or
 * number. Adding merges by key, while removal, ammunition changes and overwriting go by number and
 * act on the first match. Edits are made inside the shared record, so whoever else holds the entry
 * sees them.
 */
#include "items/tItemmList.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <limits>

namespace tarvek {

int32_t SaturatingAdd(int32_t a, int32_t b)
{
    // Added in 64 bits because signed int32 overflow is undefined: 2147483647 + 1 comes back as
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::shared_ptr<TItemRecord> tItemmList::GetNode(size_t index) const
{
    return index < entries_.size() ? entries_[index] : nullptr;
}

std::shared_ptr<TItemRecord> tItemmList::AddItemm(const TItemRecord& record, int32_t n)
{
    if (auto existing = FindKey(record.Key)) {
        existing->Count = SaturatingAdd(existing->Count, n);
        return existing;
    }
    auto entry = std::make_shared<TItemRecord>(record);
    entry->PropX = 0;
    entry->PropY = 0;
    // A new entry starts from the record's own count, so Count 2 with n 1 gives 3; the merge above
    // adds n alone and ignores that count.
    entry->Count = SaturatingAdd(entry->Count, n);
    entries_.insert(entries_.begin(), entry);
    return entry;
}

std::shared_ptr<TItemRecord> tItemmList::FindKey(std::string_view key) const
{
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return EqualsIgnoreCase(e->Key, key); });
    return it == entries_.end() ? nullptr : *it;
}

std::vector<std::shared_ptr<TItemRecord>>::const_iterator tItemmList::findId(int32_t id) const
{
    return std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->Id == id; });
}

std::shared_ptr<TItemRecord> tItemmList::FindItemNumber(int32_t id) const
{
    auto it = findId(id);
    return it == entries_.end() ? nullptr : *it;
}

bool tItemmList::FindResource(std::string_view key, TItemRecord& dest) const
{
    auto entry = FindKey(key);
    if (entry)
        dest = *entry;
    return entry != nullptr;
}

bool tItemmList::FindResourceById(int32_t id, TItemRecord& dest) const
{
    auto entry = FindItemNumber(id);
    if (entry)
        dest = *entry;
    return entry != nullptr;
}

bool tItemmList::RemoveItem(int32_t id, int32_t delta, bool removeAll)
{
    auto it = findId(id);
    if (it == entries_.end())
        return true;
    if (!removeAll) {
        (*it)->Count = SaturatingAdd((*it)->Count, delta);
        // delta is added, so taking one away means passing -1: a count of 3 stays in the list as
        // 2, while a count of 1 reaches 0 and the entry goes.
        if ((*it)->Count > 0)
            return true;
    }
    entries_.erase(it);
    return false;
}

void tItemmList::AddAmmo(int32_t id, int32_t n)
{
    if (auto entry = FindItemNumber(id))
        entry->Ammo = SaturatingAdd(entry->Ammo, n);
}

void tItemmList::ChangeAmmo(int32_t id, int32_t n)
{
    if (auto entry = FindItemNumber(id))
        entry->Ammo = n;
}

void tItemmList::ChangeNode(const TItemRecord& record)
{
    if (auto entry = FindItemNumber(record.Id))
        *entry = record;
}

std::vector<std::string> tItemmList::SaveLines() const
{
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    // An entry "vinegar" with count 2 gives "giveitem(vinegar,2)". Only key and count are written,
    // so a changed Ammo is not in the line.
    for (const auto& e : entries_)
        lines.push_back("giveitem(" + e->Key + "," + std::to_string(e->Count) + ")");
    return lines;
}

} // namespace tarvek
