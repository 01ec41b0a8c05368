#pragma once
// Where scripts come from: members of the level archive read as text lines. The world plugs
// the archive in; tests, the fuzz target and tarvek-lint use the in-memory and folder forms.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class ScriptMembers {
public:
    virtual ~ScriptMembers() = default;
    // The member's lines (any line ends), or nothing when there is no such member. Names are
    // compared ignoring letter case.
    virtual std::optional<std::vector<std::string>> ReadLines(std::string_view member) const = 0;
    virtual bool Has(std::string_view member) const = 0;
};

class MemoryScriptMembers : public ScriptMembers {
public:
    void Add(std::string_view member, std::string_view text);
    std::optional<std::vector<std::string>> ReadLines(std::string_view member) const override;
    bool Has(std::string_view member) const override;

private:
    std::map<std::string, std::string, std::less<>> members_; // by lower-case name
};

class tStuff;

// The level archive; a loose file of the member's name in the data folder wins over the member.
class StuffScriptMembers : public ScriptMembers {
public:
    explicit StuffScriptMembers(tStuff& stuff) : stuff_(&stuff) {}
    std::optional<std::vector<std::string>> ReadLines(std::string_view member) const override;
    bool Has(std::string_view member) const override;

private:
    tStuff* stuff_; // reading moves the archive's cursor, not what it holds
};

// Loose files in one folder stand for the members of an archive (content sources, modders).
class FolderScriptMembers : public ScriptMembers {
public:
    explicit FolderScriptMembers(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::optional<std::vector<std::string>> ReadLines(std::string_view member) const override;
    bool Has(std::string_view member) const override;
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace tarvek
