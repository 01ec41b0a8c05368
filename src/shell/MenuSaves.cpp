// The main menu's "Load" and "Save": the save folder's screens over the menu. A load from the
// menu makes a fresh world only once the chosen save has been read and checked, so leaving the
// screen, or a save that is refused, leaves the game as it was (or no game at all).

#include "levels/GameWorld.h"
#include "levels/Session.h"
#include "media/Ambient.h"
#include "media/Music.h"
#include "media/SoundList.h"
#include "screens/LoadScreen.h"
#include "screens/SaveScreen.h"
#include "shell/GameFrame.h"
#include "shell/Screens.h"
#include "shell/ShellInput.h"

namespace tarvek {

namespace {

bool LiveGame()
{
    GameWorld* world = CurrentWorld();
    return gSession.gameInProgress && !gSession.heroDead && world && world->HasMap();
}

// Into the loaded game as Escape goes back into a running one.
void ResumeLoadedGame()
{
    if (gSoundList)
        gSoundList->PauseLooping(false);
    if (GameWorld* world = CurrentWorld(); world && !world->MusicName().empty())
        PlayMusic(MusicFileName(world->MusicName()));
    gAmbient.on = gShell.ambientSaved;
    ClearInputBuffers();
    ResumeGame();
}

bool LoadIntoFreshWorld(const SavedGame& game, std::string& error)
{
    PrepareWorld();
    if (ApplyToRunningGame(game, error))
        return true;
    FreeWorld();
    gSession.gameInProgress = false;
    return false;
}

} // namespace

void OpenLoadFromMenu()
{
    LoadRequest request;
    request.returnTo = MainMenu;
    request.afterLoad = ResumeLoadedGame;
    if (!LiveGame())
        request.apply = LoadIntoFreshWorld;
    ClearInputBuffers();
    OpenLoadScreen(std::move(request));
}

void OpenSaveFromMenu()
{
    if (!LiveGame())
        return;
    ClearInputBuffers();
    OpenSaveScreen();
}

} // namespace tarvek
