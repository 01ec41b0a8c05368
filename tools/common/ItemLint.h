#pragma once
// The lint's check of item files and item lists in a data folder's "Items": that the game
// takes each item file, that the pictures it names are in Art16 and its sounds in the sound
// archive, and that each list names item files that are there.

#include "ScriptLint.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

// One item file (its bytes). Messages carry line 0.
std::vector<LintMessage> LintItemFile(std::span<const uint8_t> bytes, const LintOptions& options);
// One item list (".res"): every line an item file of the data folder's "Items".
std::vector<LintMessage> LintItemList(std::span<const std::string> lines, const LintOptions& options);

bool IsItemFileName(const std::string& name);
bool IsItemListName(const std::string& name);

} // namespace tarvek
