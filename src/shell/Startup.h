#pragma once
// The start-up sequence: the archives and the start configuration, the display, the window's
// handlers and timers, the shared resources, then the first screen procedure.

#include "shell/Options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// "game.cfg": the hero's start x and y in world pixels, the start level's name without
// extension, and a fourth line that is read and not used.

namespace tarvek {

class tStuff;

struct GameConfig {
    int32_t startX = 0;
    int32_t startY = 0;
    std::string startLevel;
    std::string unused;
    // Set when the start cannot be played: a start point outside the 16-bit world.
    std::string error;
};

// A number that does not read as one is 0 (and logged); missing lines are 0 or empty.
GameConfig ParseGameConfig(const std::vector<std::string>& lines);
// Reads "game.cfg" from the level archive (a loose file of that name in the data folder wins)
// into the start position and level. False when there is neither.
// A start outside the world is refused: false, with what is wrong in problem.
bool ReadGameConfig(std::string* problem = nullptr);
// Builds the menu screens from their scripts in the GUI archive into gScreens; a screen whose
// script is missing or has errors stays empty (and is logged).
void BuildMenuScreens(tStuff& guiArchive);

// False, with a message on stderr, when the game cannot start: an archive or "game.cfg" is
// missing, or the display cannot be set up.
bool InitGame(const ProgramOptions& options);

} // namespace tarvek
