#pragma once
// The world as the screen chain drives it: a new game resets it, every world step advances it,
// every frame draws its map around the objects. The game's world is a LevelWorld; the shell's
// tests drive stand-ins.

#include "media/Image.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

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

} // namespace tarvek
