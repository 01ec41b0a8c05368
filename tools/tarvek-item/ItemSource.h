#pragma once
// The readable text form of an item file: one field a line, by name (README.md).

#include "SourceError.h"
#include "items/ItemRecord.h"

#include <string>
#include <string_view>
#include <vector>

// Fills the record from the source; false with the first fault. Refuses what the game would
// refuse or change, and what would not survive a saved game's "giveitem" line.

namespace tarvek {

bool ParseItemSource(std::string_view text, const std::string& file, TItemRecord& out, SourceError& error);
// The source in its one fixed form: the fields that differ from their defaults, in file order.
std::string FormatItemSource(const TItemRecord& record);
// What the compiler would refuse in a record decoded from a file, one line each.
std::vector<std::string> SourceProblems(const TItemRecord& record);

} // namespace tarvek
