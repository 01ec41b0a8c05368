#pragma once
// The load screen (F3 during play, "Load" in the main menu): the saves of the save folder in a
// list; choosing one loads it. With no saves it shows NOSAVELIST, whose NOSAVE button leaves.
// A save that cannot be read, is damaged or is no save is refused with a message, and the
// screen stays open over the game as it was.

#include "actors/saves/SavedGame.h"
#include "screens/ScreenHooks.h"

#include <functional>
#include <string>

namespace tarvek {

class TGUI;

struct LoadRequest {
    // Where leaving without a load goes back to; the current procedure when empty.
    ScreenProcedure returnTo = nullptr;
    // Where a load goes on; the current procedure when empty.
    ScreenProcedure afterLoad = nullptr;
    // Puts the checked save in place; false (with a message) keeps the screen open. Without
    // one, the save goes into the running game's hero and world.
    std::function<bool(const SavedGame& game, std::string& error)> apply;
};

void SetLoadScreen(TGUI* screen);
TGUI* LoadScreen();

bool OpenLoadScreen(LoadRequest request = {});
void LoadFrame();
bool LoadScreenOpen();

// The save into the running game: its hero and world. False without them.
bool ApplyToRunningGame(const SavedGame& game, std::string& error);

} // namespace tarvek
