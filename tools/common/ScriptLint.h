#pragma once
// Checks a level script before it ships: unknown statements, blocks without their endif,
// argument counts, numbers that are not numbers, event words, and the members and files the
// script names. Errors are what the game would silently get wrong; warnings are what behaves
// differently from what an author may expect.

#include "levels/ScriptMembers.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

struct LintMessage {
    int line = 0;
    bool error = true;
    std::string text;
};

struct LintOptions {
    const ScriptMembers* members = nullptr; // the level archive: scripts, maps, talk files
    const ScriptMembers* sounds = nullptr;  // the sound archive
    std::optional<std::filesystem::path> dataDir; // music, Items, Monsters, Art16, tile sets
};

// fileName decides the kind of script (".lvl" or an event script); lines are its text.
std::vector<LintMessage> LintScript(std::string_view fileName, std::span<const std::string> lines,
                                    const LintOptions& options);

// "file:line: error: text".
std::string FormatLintMessage(std::string_view file, const LintMessage& message);

} // namespace tarvek
