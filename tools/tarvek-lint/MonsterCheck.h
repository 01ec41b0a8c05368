#pragma once
// The lint's check of the monsters: every monster a level script places ("createmonster",
// "createperson", "monsterpopup") must be in the monster list its header names, and every
// monster file of a list must exist, read back, and name sprite sets and sounds that exist.

#include "ScriptLint.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

// For a level script (".lvl"); nothing for other scripts. Needs options.dataDir for the lists.
std::vector<LintMessage> LintLevelMonsters(std::string_view fileName, std::span<const std::string> lines,
                                           const LintOptions& options);

// For one list file "Monsters/NAME" of the data folder: its monster files, their sprite sets in
// Art16 and their sounds in options.sounds. Line numbers are the list's.
std::vector<LintMessage> LintMonsterList(std::string_view listName, const LintOptions& options);

} // namespace tarvek
