#pragma once
// The fixture's help screen: a GUI script ("help.txt", screen "[HELPSCREEN]") with one widget of
// every kind, and the pictures it names.

#include "FixtureWorld.h"
#include "StuffWriter.h"

#include <vector>

namespace tarvek {

// The members of the GUI archive.
std::vector<StuffEntry> GuiMembers();
// The help screen's pictures, for Art16.
std::vector<SpriteFile> HelpSprites();

} // namespace tarvek
