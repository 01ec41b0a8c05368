#pragma once
// What the world asks of modules that come after it: the static tile images of a map's object
// layer (scenery) and the item and monster lists named by a level header. Each module sets its
// entry when the game starts; until then the world logs the request and goes on without it.
// The hero module gives every world of the game its script host, which adds the hero's statements.

#include "world/tobj.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tarvek {

class tworld;
class WorldScriptHost;

// A static tile image with its top-left corner at map pixel (x, y), showing the tile.
using StaticImageMaker = std::unique_ptr<tobj> (*)(int32_t x, int32_t y, int32_t tile, int32_t width,
                                                   int32_t height);
// Resets the list and loads the named one ("Items\" or "Monsters\" + name + the extension).
using ListLoader = bool (*)(std::string_view name);

inline StaticImageMaker gMakeStaticImage = nullptr;
inline ListLoader gLoadItemList = nullptr;
inline ListLoader gLoadMonsterList = nullptr;

// The script host every world of the game is given when it is made; the world's own without it.
using ScriptHostMaker = std::unique_ptr<WorldScriptHost> (*)(tworld& world);
inline ScriptHostMaker gMakeScriptHost = nullptr;

} // namespace tarvek
