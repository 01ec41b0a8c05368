#pragma once
// The fixture's people: a level "square" west of the south level with a person, a dancer, a
// person walking a path, the candle seller and a cat, their talk files, monster files and
// sprite sets, a "candle" item and the yes/no prompt's screen.

#include "StuffWriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarvek {

// Adds the level archive's and the GUI archive's members and writes the sprite sets, monster
// files and item files into the data folder. False with the reason when a file cannot be made.
bool AddPeople(std::vector<StuffEntry>& levels, std::vector<StuffEntry>& gui, const std::filesystem::path& out,
               std::string& error);

} // namespace tarvek
