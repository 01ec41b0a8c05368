// Starting a game: a fresh sprite cache, the world, the hero at the configured start, the start
// level, the joystick reader and the camera on the hero.

#include "levels/Session.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/SpriteCache.h"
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
