#include "actors/WorldAccess.h"

#include "levels/World.h"
#include "shell/GameState.h"

namespace tarvek {

tobjlist* WorldObjects() { return gGame.world ? &gGame.world->Objects : nullptr; }

TMapp* WorldMap() { return gGame.world ? gGame.world->LevelMap.get() : nullptr; }

const TTile* TileRecord(int32_t tile)
{
    const TMapp* map = WorldMap();
    return map && tile >= 0 ? map->Tiles().Get(tile) : nullptr;
}

const TTile* TileRecordAt(int32_t px, int32_t py)
{
    const TMapp* map = WorldMap();
    return map ? TileRecord(map->GetCellAtPixel(px, py)) : nullptr;
}

} // namespace tarvek
