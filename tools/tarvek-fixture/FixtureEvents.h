#pragma once
// The hall of events of the fixture data set: a level with every event field and contact object
// in rows, two rooms beside it, their scripts and talk lines, and a way in from the start level.

#include "StuffWriter.h"

#include <vector>

namespace tarvek {

// Adds the hall's members to the level archive's members (the start level and init.lvl among
// them, which get the way in and the hall's counters).
void AddEventMembers(std::vector<StuffEntry>& members);

} // namespace tarvek
