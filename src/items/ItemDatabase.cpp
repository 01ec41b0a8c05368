/*
 * Turns item list files into records held in two lists: one for the current level, emptied by each
 * list load, and one that keeps gathering. A list load parses the names, then reads each item
 * through a path-checked helper and adds it to both lists. Lookups try the level, then the
 * gathered records, and after a miss in both read the full list, once, before trying again.
 */
#include "items/ItemDatabase.h"

#include "items/ItemFile.h"
#include "media/MemFile.h"
#include "media/TextLines.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace tarvek {

namespace {

constexpr std::string_view kItemFolder = "Items\\";
constexpr std::string_view kAllResources = "allresources";

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<std::vector<uint8_t>> FromDataFolder(std::string_view name)
{
    auto file = LoadMemoryFile(name);
    if (!file)
        return std::nullopt;
    auto bytes = file->Bytes();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

std::vector<std::string> ParseItemList(std::span<const uint8_t> bytes, std::string_view listName)
{
    std::vector<std::string> names;
    for (const std::string& line : SplitLines(bytes)) {
        const std::string_view name = Trimmed(line);
        if (name.empty())
            continue;
        // Tested line by line, so a bad name costs only itself and the rest of the list still
        // loads.
        if (!IsSafeRelativeName(name)) {
            LogLine("item list %.*s: %.*s is not a name inside Items, skipped", static_cast<int>(listName.size()),
                    listName.data(), static_cast<int>(name.size()), name.data());
            continue;
        }
        names.emplace_back(name);
    }
    return names;
}

// An empty std::function throws when called, so it is replaced here and source_ can be called
// without a check.
ItemDatabase::ItemDatabase(FileSource source) : source_(source ? std::move(source) : FileSource(FromDataFolder)) {}

bool ItemDatabase::LoadItemList(std::string_view name)
{
    // Emptied before any check, so a refused or missing list leaves the level with no items rather
    // than the previous level's.
    level_.ResetList();
    const std::string listFile = std::string(kItemFolder) + std::string(name) + ".res";
    if (name.empty() || !IsSafeRelativeName(listFile)) {
        LogLine("item list %.*s: not a name inside Items", static_cast<int>(name.size()), name.data());
        return false;
    }
    const auto bytes = source_(listFile);
    if (!bytes)
        return false;
    // An item that fails is skipped; the result speaks only for the list file.
    for (const std::string& item : ParseItemList(*bytes, listFile))
        LoadItem(item);
    return true;
}

std::optional<TItemRecord> ItemDatabase::readItem(std::string_view fileName) const
{
    const std::string path = std::string(kItemFolder) + std::string(fileName);
    if (!IsSafeRelativeName(path))
        return std::nullopt;
    const auto bytes = source_(path);
    if (!bytes)
        return std::nullopt;
    return ReadItemFile(*bytes, path);
}

bool ItemDatabase::LoadItem(std::string_view fileName)
{
    auto record = readItem(fileName);
    if (!record)
        return false;
    // Equipment slots, prices and removal go by number: a second owner makes them ambiguous.
    if (auto other = level_.FindItemNumber(record->Id); other && !EqualsIgnoreCase(other->Key, record->Key))
        LogLine("item %s: item number %d is also %s's", record->Key.c_str(), record->Id, other->Key.c_str());
    // Adding 0 leaves the count alone, and a key already present keeps its first data. The two
    // lists hold separate copies, so a change to a level entry does not reach the known one.
    level_.AddItemm(*record, 0);
    known_.AddItemm(*record, 0);
    return true;
}

std::shared_ptr<const TItemRecord> ItemDatabase::FindKnown(std::string_view key)
{
    if (auto entry = level_.FindKey(key))
        return entry;
    if (!known_.FindKey(key))
        readAllResources();
    return known_.FindKey(key);
}

std::shared_ptr<const TItemRecord> ItemDatabase::FindKnownId(int32_t id)
{
    if (auto entry = level_.FindItemNumber(id))
        return entry;
    if (!known_.FindItemNumber(id))
        readAllResources();
    return known_.FindItemNumber(id);
}

void ItemDatabase::readAllResources()
{
    if (allResourcesRead_)
        return;
    // Set before reading, so a missing list is not tried again on every later miss.
    allResourcesRead_ = true;
    const std::string listFile = std::string(kItemFolder) + std::string(kAllResources) + ".res";
    const auto bytes = source_(listFile);
    if (!bytes)
        return;
    // These go to known_ only, so a lookup never widens what the level places or sells.
    for (const std::string& item : ParseItemList(*bytes, listFile))
        if (auto record = readItem(item))
            known_.AddItemm(*record, 0);
}

void ItemDatabase::Clear()
{
    level_.ResetList();
    known_.ResetList();
    // known_ is empty again, so the next miss must be allowed to read the full list.
    allResourcesRead_ = false;
}

ItemDatabase& GameItems()
{
    static ItemDatabase database;
    return database;
}

bool LoadItemList(std::string_view name) { return GameItems().LoadItemList(name); }

} // namespace tarvek
