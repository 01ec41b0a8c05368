/*
 * Asks for the active world afresh on each call and keeps no pointer; without a world or a map the
 * answer is nullptr, so callers test before use.
 */
#include "actors/WorldAccess.h"

#include "levels/Session.h"
#include "levels/World.h"

namespace tarvek {

tobjlist* WorldObjects() { return ActiveWorld() ? &ActiveWorld()->Objects : nullptr; }

TMapp* WorldMap() { return ActiveWorld() ? ActiveWorld()->LevelMap.get() : nullptr; }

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
