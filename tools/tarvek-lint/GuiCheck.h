#pragma once
// The lint's check of menu-screen scripts (".txt" files of the GUI archive).

#include "ScriptLint.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

bool IsGuiScriptFile(const std::string& name);
std::vector<LintMessage> LintGuiFile(std::span<const std::string> lines, const std::optional<std::filesystem::path>& dataDir);

} // namespace tarvek
