#pragma once
// The set pieces of the fixture world, right of the north level: the machine hall with its
// machine, monks and cutters, and the boss room above it (where the machine's flash leads too).
// The hall hands the hero a blade whose stroke covers the whole room and armour no blow gets
// through, so a short scenario can wreck the machine and defeat the boss wherever they stand.
// Their pictures, sounds, items and the cutter's monster file come along.

#include "StuffWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvek {

// Adds the rooms to the level archive's members (with the way right from the north level and
// the story's starting values in init.lvl), their sounds to the sound archive's, and writes their
// sprite sets, items and monsters into the data folder.
bool AddSetPieces(std::vector<StuffEntry>& levels, std::vector<StuffEntry>& sounds, const std::vector<uint8_t>& blip,
                  const std::filesystem::path& out, std::string& error);

} // namespace tarvek
