#pragma once
// What the screen chain needs of the world and the hero. The world module installs a factory that
// makes its world; the hero module installs the factory that makes the hero and the test for its
// screen-shake flag. The shell owns the world it was given and frees it.

#include "media/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tarvek {

class tobj;
class tobjlist;
class tworld;

class GameWorld {
public:
    virtual ~GameWorld() = default;
    // The world as the other modules know it; nothing for a stand-in world.
    virtual tworld* Tworld() { return nullptr; }
    // Empties the world for a new game.
    virtual void Reset() = 0;
    virtual bool HasMap() const = 0;
    virtual tobjlist& Objects() = 0;
    // Level switching and scrolling, once per world step.
    virtual void Advance() = 0;
    virtual void DrawGround(int32_t viewX, int32_t viewY, Image& screen) = 0;
    virtual void DrawUpper(int32_t viewX, int32_t viewY, Image& screen) = 0;
    // Loads a level by name, without extension.
    virtual void LoadLevel(std::string_view name) = 0;
    // The current level's tune; empty for a level without one.
    virtual std::string MusicName() const = 0;
};

using WorldFactory = std::function<std::unique_ptr<GameWorld>()>;
using HeroFactory = std::function<std::unique_ptr<tobj>(int32_t x, int32_t y)>;
using HeroShakeTest = std::function<bool(const tobj& hero)>;

void SetWorldFactory(WorldFactory factory);
void SetHeroFactory(HeroFactory factory);
void SetHeroShakeTest(HeroShakeTest test);

GameWorld* CurrentWorld();
// The current world, made through the factory when there is none; nothing without a factory.
GameWorld* EnsureWorld();
// Puts a world in place of the current one (the factory's, or a test's).
void InstallWorld(std::unique_ptr<GameWorld> world);
void FreeWorld();

// A hero at the position, or nothing while no hero module is installed.
std::unique_ptr<tobj> CreateHero(int32_t x, int32_t y);
bool HeroShakesScreen(const tobj& hero);

// The point of the map the hero keeps the view on.
extern int32_t CameraX;
extern int32_t CameraY;

} // namespace tarvek
