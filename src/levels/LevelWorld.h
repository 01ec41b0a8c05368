#pragma once
// The game's world as the screen chain drives it, over a tworld: a new game restarts it, every
// world step puts a pending level in place, every frame draws its map around the objects.

#include "levels/GameWorld.h"
#include "levels/World.h"

#include <span>
#include <string>

namespace tarvek {

class tStuff;

class LevelWorld : public GameWorld {
public:
    LevelWorld(tStuff* levelArchive, std::span<const std::string> params) : world_(levelArchive, params) {}

    tworld* Tworld() override { return &world_; }
    void Reset() override { world_.RestartWorld(); }
    bool HasMap() const override { return world_.LevelMap != nullptr; }
    tobjlist& Objects() override { return world_.Objects; }
    void Advance() override { world_.SwitchLevel(); }
    void DrawGround(int32_t viewX, int32_t viewY, Image& screen) override;
    void DrawUpper(int32_t viewX, int32_t viewY, Image& screen) override;
    // A new game's start level: no shift, the black frame, no hero to place.
    void LoadLevel(std::string_view name) override { world_.LoadLevel(name, 0, 0, TransitionBlack, nullptr, false); }
    std::string MusicName() const override { return world_.MusicName; }

private:
    tworld world_;
};


} // namespace tarvek
