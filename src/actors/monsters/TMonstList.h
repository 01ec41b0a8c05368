#pragma once
// The monster files the current level may create: up to ten names from the level's ".mst" list,
// each with its file's bytes, read once when the list is loaded.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

inline constexpr int32_t kMonsterListEntries = 10;

// The names of a ".mst" list: one per line, up to the end, an empty line or a line of one space.
// Names that are not plain file names are skipped (logged).
std::vector<std::string> ParseMonsterList(std::span<const uint8_t> bytes, std::string_view listName);

class TMonstList {
public:
    // Where files come from: a game name ("Monsters\slime.monster") to its bytes. The data
    // folder by default; tests and the fuzz target give their own.
    using FileSource = std::function<std::optional<std::vector<uint8_t>>(std::string_view name)>;

    explicit TMonstList(FileSource source = {});

    void resetlist();
    // Reads "Monsters\" + list file and stores every name not yet present with its file's bytes.
    // A missing monster file is logged and its name kept with no bytes (the factory then makes
    // nothing of it); names beyond the tenth entry are dropped and logged. False when the list
    // file is missing or its name is refused.
    bool LoadList(std::string_view listFile);
    // The list's bytes themselves, for callers that read them elsewhere.
    void LoadListBytes(std::span<const uint8_t> bytes, std::string_view listName);
    // Entry 1..10, or 0. Names compare ignoring letter case: script arguments arrive lower-cased.
    int32_t FindName(std::string_view name) const;

    // The file of entry n (1-based); empty outside the entries or for a file that was missing.
    std::span<const uint8_t> FileOf(int32_t entry) const;
    const std::string& NameOf(int32_t entry) const;
    int32_t NextEntry() const { return next_; }
    // The list last loaded ("" after a reset).
    const std::string& Current() const { return current_; }

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    FileSource source_;
    std::array<Entry, kMonsterListEntries> entries_;
    int32_t next_ = 1;
    std::string current_;
};

// The program-wide list.
TMonstList& gMonstList();

// The level header's "monsterlist": resets the list and loads "Monsters\" + name + ".mst".
bool LoadMonsterList(std::string_view name);

} // namespace tarvek
