#pragma once
// Checks a menu-screen script file before it ships: every screen in it is read as the game
// reads it, and what the game would mend or drop silently is reported with its line.

#include "gui/GuiScript.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

struct GuiLintOptions {
    // The data folder the pictures and fonts are read from; without one they are not checked.
    std::optional<std::filesystem::path> dataDir;
};

// Errors: what stops the load, missing files and fonts, names used twice, values out of range.
// Warnings: unknown keys and values the reader mends.
std::vector<GuiMessage> LintGuiScript(std::span<const std::string> lines, const GuiLintOptions& options);

} // namespace tarvek
