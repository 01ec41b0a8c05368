#pragma once
// What the levels ask of the modules above them: the world the game plays in, the hero, the
// static pictures of a map's object layer, and the item and monster lists a level header names.
// Modules.cpp fills them when the game starts; an empty entry is logged where it is asked for and
// the level goes on without it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tarvek {

class GameWorld;
class tobj;

struct LevelHooks {
    std::function<std::unique_ptr<GameWorld>()> makeWorld;
    std::function<std::unique_ptr<tobj>(int32_t x, int32_t y)> makeHero;
    std::function<bool(const tobj& hero)> heroShakesScreen;
    // A static tile picture with its top-left corner at map pixel (x, y).
    std::function<std::unique_ptr<tobj>(int32_t x, int32_t y, int32_t tile, int32_t width, int32_t height)>
        makeStaticImage;
    // Resets the list and loads the named one ("Items\" or "Monsters\" + name + the extension).
    std::function<bool(std::string_view name)> loadItemList;
    std::function<bool(std::string_view name)> loadMonsterList;
};

LevelHooks& gLevelHooks();

} // namespace tarvek
