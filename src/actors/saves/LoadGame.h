#pragma once
// Loading a saved game. The whole file is read and checked first; only a save that is whole and
// names a level that loads replaces anything of the running game. Otherwise the game goes on as
// it was and the answer says why.

#include "actors/saves/SavedGame.h"

#include <filesystem>
#include <string>

namespace tarvek {

class tPlayer;
class tworld;

// The saved game in the file; false with a message for the player when it cannot be read or is
// damaged, cut short or no save.
bool ReadSaveFile(const std::filesystem::path& file, SavedGame& out, std::string& error);

// Puts the saved game in place: the story state, the saved level (switched to at the next world
// step, the hero arriving at the saved place), the hero's numbers with the statistics of its
// level from "playerinfo2.txt", the inventory and the equipment. Called outside the world step
// (from the load screen); the hero goes back to its walk before its equipment is rebuilt. False,
// changing nothing, when the saved level is refused.
bool ApplySavedGame(const SavedGame& game, tPlayer& hero, tworld& world, std::string& error);

// ReadSaveFile, then ApplySavedGame.
bool LoadGame(const std::filesystem::path& file, tPlayer& hero, tworld& world, std::string& error);

// The level table a loaded hero takes its statistics from.
inline constexpr const char* kLoadLevelTable = "playerinfo2.txt";

} // namespace tarvek
