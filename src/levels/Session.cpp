/*
 * Holds the one session and the one set of level hooks, and builds worlds and heroes through those
 * hooks; where a hook is not set, the caller gets null or false instead of a failed call.
 */
#include "levels/Session.h"

#include "levels/LevelHooks.h"
#include "world/tobj.h"

namespace tarvek {

Session gSession;

LevelHooks& gLevelHooks()
{
    // Built on the first call, so code that runs during static initialisation can already set
    // hooks.
    static LevelHooks hooks;
    return hooks;
}

tworld* ActiveWorld() { return gSession.world ? gSession.world->Tworld() : nullptr; }

GameWorld* CurrentWorld() { return gSession.world.get(); }

void InstallWorld(std::unique_ptr<GameWorld> world)
{
    // The move points the session at the new world before the old one is destroyed.
    gSession.world = std::move(world);
}

GameWorld* EnsureWorld()
{
    if (!gSession.world && gLevelHooks().makeWorld)
        InstallWorld(gLevelHooks().makeWorld());
    return gSession.world.get();
}

void FreeWorld() { InstallWorld(nullptr); }

std::unique_ptr<tobj> CreateHero(int32_t x, int32_t y)
{
    return gLevelHooks().makeHero ? gLevelHooks().makeHero(x, y) : nullptr;
}

bool HeroShakesScreen(const tobj& hero) { return gLevelHooks().heroShakesScreen && gLevelHooks().heroShakesScreen(hero); }

} // namespace tarvek
