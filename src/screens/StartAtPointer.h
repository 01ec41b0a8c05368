#pragma once
// How every menu screen of play starts: the pointer where the game last saw it, no press carried
// in from before, then the screen's own start.

namespace tarvek {

class TGUI;

// False when the screen would not start.
bool StartAtPointer(TGUI& screen);

} // namespace tarvek
