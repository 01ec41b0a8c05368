#include "levels/LevelWorld.h"

#include "levels/WorldSeams.h"
#include "media/Stuff.h"
#include "shell/Resources.h"

#include <vector>

namespace tarvek {

void LevelWorld::DrawGround(int32_t viewX, int32_t viewY, Image& screen)
{
    if (world_.LevelMap)
        world_.LevelMap->drawmap(viewX, viewY, screen);
}

void LevelWorld::DrawUpper(int32_t viewX, int32_t viewY, Image& screen)
{
    if (world_.LevelMap)
        world_.LevelMap->overmap(viewX, viewY, screen);
}

void InstallLevelWorld(std::span<const std::string> params)
{
    SetWorldFactory([params = std::vector<std::string>(params.begin(), params.end())] {
        auto world = std::make_unique<LevelWorld>(gRes.levelArchive.get(), params);
        if (gMakeScriptHost)
            world->Tworld()->SetScriptHost(gMakeScriptHost(*world->Tworld()));
        return world;
    });
}

} // namespace tarvek
