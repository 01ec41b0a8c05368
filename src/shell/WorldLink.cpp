/*
 * Holds the current world and the installed functions that make worlds and heroes or test a hero
 * for shaking. EnsureWorld makes a world on first need, and InstallWorld changes the owner and the
 * pointer in gGame together.
 */
#include "shell/WorldLink.h"

#include "shell/GameState.h"
#include "world/tobj.h"

namespace tarvek {

int32_t CameraX = 0;
int32_t CameraY = 0;

namespace {
WorldFactory gWorldFactory;
HeroFactory gHeroFactory;
HeroShakeTest gHeroShakes;
std::unique_ptr<GameWorld> gWorld;
}

void SetWorldFactory(WorldFactory factory) { gWorldFactory = std::move(factory); }
void SetHeroFactory(HeroFactory factory) { gHeroFactory = std::move(factory); }
void SetHeroShakeTest(HeroShakeTest test) { gHeroShakes = std::move(test); }

GameWorld* CurrentWorld() { return gWorld.get(); }

void InstallWorld(std::unique_ptr<GameWorld> world)
{
    // The others stop seeing the old world before it goes.
    gGame.world = nullptr;
    // The assignment destroys the old world, so pointers obtained earlier from CurrentWorld or
    // EnsureWorld must not be used afterwards.
    gWorld = std::move(world);
    gGame.world = gWorld ? gWorld->Tworld() : nullptr;
}

GameWorld* EnsureWorld()
{
    if (!gWorld && gWorldFactory)
        InstallWorld(gWorldFactory());
    return gWorld.get();
}

void FreeWorld() { InstallWorld(nullptr); }

std::unique_ptr<tobj> CreateHero(int32_t x, int32_t y) { return gHeroFactory ? gHeroFactory(x, y) : nullptr; }

bool HeroShakesScreen(const tobj& hero) { return gHeroShakes && gHeroShakes(hero); }

} // namespace tarvek
