/*
 * Loads the names of a list file and keeps each with the bytes of its monster file, fetched
 * through source_. Entries are filled from the front and next_ is the 1-based number of the first
 * unused one, so the lookups go up to next_ - 1 and answer 0 or empty beyond it. LoadList adds to
 * what is there; LoadMonsterList resets first.
 */
#include "actors/monsters/TMonstList.h"

#include "media/TextLines.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace tarvek {

namespace {

constexpr std::string_view kMonsterFolder = "Monsters\\";

// NameOf returns a reference, so its empty answer has to outlive the call.
const std::string kNoName;

} // namespace

std::vector<std::string> ParseMonsterList(std::span<const uint8_t> bytes, std::string_view listName)
{
    std::vector<std::string> names;
    for (std::string line : SplitLines(bytes)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        // Ends the list rather than skipping the line: names after a blank line are not read.
        if (line.empty() || line == " ")
            break;
        if (!IsPlainFileName(line)) {
            LogLine("monster list %.*s: \"%s\" is not a file name inside Monsters, skipped",
                    static_cast<int>(listName.size()), listName.data(), line.c_str());
            continue;
        }
        names.push_back(std::move(line));
    }
    return names;
}

TMonstList::TMonstList(FileSource source) : source_(source ? std::move(source) : FileSource(ReadDataFile)) {}

// Releases the file bytes, so a span got from FileOf must not be used after this call.
void TMonstList::resetlist()
{
    for (Entry& e : entries_)
        e = Entry{};
    next_ = 1;
    current_.clear();
}

bool TMonstList::LoadList(std::string_view listFile)
{
    const std::string path = std::string(kMonsterFolder) + std::string(listFile);
    if (listFile.empty() || !IsSafeRelativeName(path)) {
        LogLine("monster list %.*s: not a name inside Monsters", static_cast<int>(listFile.size()), listFile.data());
        return false;
    }
    const auto bytes = source_(path);
    if (!bytes) {
        LogLine("monster list %s: missing", path.c_str());
        return false;
    }
    LoadListBytes(*bytes, path);
    current_ = std::string(listFile);
    return true;
}

void TMonstList::LoadListBytes(std::span<const uint8_t> bytes, std::string_view listName)
{
    for (const std::string& name : ParseMonsterList(bytes, listName)) {
        // The comparison ignores case, so "Slime.monster" after "slime.monster" is skipped and
        // takes no entry.
        if (FindName(name) != 0)
            continue;
        // Ten entries are filled when next_ is 11. The test follows the one for duplicates, so a
        // repeated name in a full list is not reported as dropped.
        if (next_ > kMonsterListEntries) {
            LogLine("monster list %.*s: more than %d monsters, %s and the rest dropped",
                    static_cast<int>(listName.size()), listName.data(), kMonsterListEntries, name.c_str());
            return;
        }
        Entry& e = entries_[static_cast<size_t>(next_ - 1)];
        e.name = name;
        if (auto file = source_(std::string(kMonsterFolder) + name))
            e.bytes = std::move(*file);
        else
            LogLine("monster list %.*s: monster file %s missing", static_cast<int>(listName.size()), listName.data(),
                    name.c_str());
        ++next_;
    }
}

int32_t TMonstList::FindName(std::string_view name) const
{
    for (int32_t i = next_ - 1; i >= 1; --i)
        if (EqualsIgnoreCase(entries_[static_cast<size_t>(i - 1)].name, name))
            return i;
    return 0;
}

std::span<const uint8_t> TMonstList::FileOf(int32_t entry) const
{
    if (entry < 1 || entry >= next_)
        return {};
    return entries_[static_cast<size_t>(entry - 1)].bytes;
}

const std::string& TMonstList::NameOf(int32_t entry) const
{
    if (entry < 1 || entry >= next_)
        return kNoName;
    return entries_[static_cast<size_t>(entry - 1)].name;
}

TMonstList& gMonstList()
{
    static TMonstList list;
    return list;
}

bool LoadMonsterList(std::string_view name)
{
    // Done even for an empty name, so a level without a list keeps none of the previous monsters.
    gMonstList().resetlist();
    if (name.empty())
        return false;
    return gMonstList().LoadList(std::string(name) + ".mst");
}

} // namespace tarvek
