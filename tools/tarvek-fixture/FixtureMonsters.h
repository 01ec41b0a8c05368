#pragma once
// The fixture's monster den: a level north of the west neighbour with a monster for each
// behaviour, the monster list and files they come from, their sprite sets and the money sets.

#include "StuffWriter.h"

#include <filesystem>
#include <vector>

namespace tarvek {

// Adds the den's members to the level archive (and the way to it from the west level) and
// writes "Monsters" and the sprite sets into the data folder. Throws on a fault.
void AddMonsterFixture(const std::filesystem::path& out, std::vector<StuffEntry>& levels);

} // namespace tarvek
