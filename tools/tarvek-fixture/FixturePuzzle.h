#pragma once
// The picture puzzle's corner of the fixture world: the level "gallery" above "east", whose
// picture opens the puzzle, the script a solved puzzle runs, and the puzzle's sprite sets.

#include "FixtureWorld.h"

#include <vector>

namespace tarvek {

std::vector<StuffEntry> PuzzleMembers();
std::vector<SpriteFile> PuzzleSprites();

} // namespace tarvek
