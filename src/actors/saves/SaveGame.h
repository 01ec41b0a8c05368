#pragma once
// Saving the game in progress: the hero's numbers and equipment, the story state with the level
// on screen, and the inventory, written as a save file in one atomic replace.

#include "actors/saves/SavedGame.h"

#include <filesystem>
#include <string>

namespace tarvek {

class tPlayer;
class tworld;

// The game as a save keeps it. "level" is the level on screen, whatever scripts did to the
// variable since.
SavedGame CaptureGame(tPlayer& hero, const tworld& world);

// Writes the save file, replacing any file of that name only once the new one is whole. False
// with a message for the player when there is no level to save, a line cannot be written
// (a text too long for a record) or the file system refuses; an old file is then kept.
bool SaveGame(const std::filesystem::path& file, tPlayer& hero, const tworld& world, std::string& error);

} // namespace tarvek
