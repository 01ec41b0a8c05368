// Starting a game: a fresh sprite cache, the world, the hero at the configured start, the start
// level, the joystick reader and the camera on the hero.

#include "levels/Session.h"
#include "levels/World.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/SpriteCache.h"
#include "platform/Log.h"
#include "shell/GameFrame.h"
#include "shell/Screens.h"
#include "world/View.h"
#include "world/tobj.h"
#include "world/tobjlist.h"

namespace tarvek {

namespace {

void AddHero(GameWorld* world)
{
    if (!world)
        return;
    if (auto hero = CreateHero(gSession.startX, gSession.startY))
        world->Objects().Add(std::move(hero));
}

void StartPlay()
{
    gRes.joystick = std::make_unique<Tjoy>();
    gView.cameraX = gSession.startX - 320;
    gView.cameraY = gSession.startY - 240;
    ResumeGame();
}

// A new game starts from nothing: a fresh sprite cache, and no looping sound left paused by the
// menu from the game before, which would keep the new level from starting its own. Nor the cider
// of that game: a load's first level finds no level on screen, whose switch would clear it.
void FreshStart()
{
    gRes.spriteCache = std::make_unique<titemlist>();
    StopLooping();
    gSession.ciderFlag = false;
    gSession.gameInProgress = true;
    gSession.heroDead = false;
}

// Whether the start level was taken: the world's own waits to be put in place at the first step.
bool StartLevelAccepted(GameWorld* world)
{
    if (!world)
        return false;
    if (tworld* levels = world->Tworld())
        return levels->LevelPending();
    return world->HasMap();
}

// A start point whose feet are off the start map puts the hero at once over an edge or nowhere.
void CheckStartPoint(GameWorld* world)
{
    tworld* levels = world ? world->Tworld() : nullptr;
    if (!levels || !levels->PendingMap)
        return;
    const tlevel& map = *levels->PendingMap;
    if (gSession.startX < 0 || gSession.startY < 0 || gSession.startX >= map.PixelWidth() ||
        gSession.startY >= map.PixelHeight())
        LogLine("game.cfg: the start %d, %d is outside the map of %s (%d x %d pixels)", gSession.startX,
                gSession.startY, gSession.startLevel.c_str(), map.PixelWidth(), map.PixelHeight());
}

} // namespace

void NewGame()
{
    FreshStart();
    GameWorld* world = EnsureWorld();
    if (world) {
        world->Reset();
        AddHero(world);
        world->LoadLevel(gSession.startLevel);
    }
    if (!StartLevelAccepted(world)) {
        // The menu stays, and says why instead of doing nothing.
        gSession.gameInProgress = false;
        gShell.menuNotice = "The first level (" + gSession.startLevel + ") cannot be loaded. Start with --log to see why.";
        LogLine("new game: the start level %s cannot be loaded", gSession.startLevel.c_str());
        return;
    }
    CheckStartPoint(world);
    StartPlay();
}

void PrepareWorld()
{
    FreshStart();
    FreeWorld();
    GameWorld* world = EnsureWorld();
    if (world) {
        world->Reset();
        // No level: the saved game names the one to load.
        AddHero(world);
    }
    StartPlay();
}

} // namespace tarvek
