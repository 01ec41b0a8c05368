#pragma once
// The game in progress: its world, where a new game starts, and the flags the screen chain and
// the hero share. Each field says when it is cleared.

#include "levels/GameWorld.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvek {

class tobj;

struct Session {
    // Made by the level hooks when a game first needs it; replaced by a load, freed at shutdown.
    std::unique_ptr<GameWorld> world;
    // From "game.cfg" at start-up; kept for every new game of the run.
    int32_t startX = 0;
    int32_t startY = 0;
    std::string startLevel;
    // Set by New Game and a load; cleared by game over.
    bool gameInProgress = false;
    // Set when the hero dies; cleared by New Game and a load.
    bool heroDead = false;
    // The hero drank the cider; cleared by every level switch, New Game and a load.
    bool ciderFlag = false;
};

extern Session gSession;

// The level world of the game in progress (the session world's), or nullptr: none yet, or a
// stand-in world of the shell's tests.
tworld* ActiveWorld();

GameWorld* CurrentWorld();
// The current world, made through the level hooks when there is none; nothing without them.
GameWorld* EnsureWorld();
// Puts a world in place of the current one (the hooks', or a test's). The others stop seeing
// the old world before it goes.
void InstallWorld(std::unique_ptr<GameWorld> world);
void FreeWorld();

// A hero at the position, or nothing while no hero module is installed.
std::unique_ptr<tobj> CreateHero(int32_t x, int32_t y);
bool HeroShakesScreen(const tobj& hero);

} // namespace tarvek
