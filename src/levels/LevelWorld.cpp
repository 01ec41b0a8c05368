/*
 * Forwards both drawing passes to the current level map; without a map they leave the screen as it
 * was.
 */
#include "levels/LevelWorld.h"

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

} // namespace tarvek
