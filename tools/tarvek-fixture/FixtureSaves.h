#pragma once
// The fixture's save, load and finish screens ("Save.txt" [SAVE], "Load.txt" [LOAD],
// "finish.txt" [FINISH]) with their pictures, and the level table a loaded hero takes his statistics from ("playerinfo2.txt").

#include "FixtureWorld.h"
#include "StuffWriter.h"

#include <vector>

namespace tarvek {

// Adds the save, load and finish screens to the GUI archive's members.
void AddSaveScreens(std::vector<StuffEntry>& gui);
// Adds "playerinfo2.txt" to the level archive's members.
void AddSaveLevelTable(std::vector<StuffEntry>& levels);
// The screens' pictures, for Art16.
std::vector<SpriteFile> SaveSprites();

} // namespace tarvek
