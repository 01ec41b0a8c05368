#pragma once
// How every menu screen of play starts: the pointer where the game last saw it, no press carried
// in from before, then the screen's own start.

namespace tarvek {

class TGUI;

// The pointer where the game last saw it and no press carried in, without starting the screen
// (for a screen that fills its lists first).
void PlacePointer(TGUI& screen);
// That, then the screen's start; false when the screen would not start.
bool StartAtPointer(TGUI& screen);

} // namespace tarvek
