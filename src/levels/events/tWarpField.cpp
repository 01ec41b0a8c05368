/*
 * Places event fields in the level and swaps door tiles on the map. One box routine serves the
 * field classes, so corners may come in either order. Opening a door works on map cells alone,
 * without touching a field.
 */
#include "levels/events/tWarpField.h"

#include "world/TMapp.h"
#include "world/TTileSet.h"

#include <algorithm>
#include <cstdlib>

namespace tarvek {

namespace {

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

} // namespace

void SetFieldBox(tobj& obj, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Widened first, since two 32-bit corners can lie further apart than 32 bits hold. Corners
    // (10, 50) and (42, 20) give a size of 32 by 30 and the centre (26, 35).
    const int64_t w = std::llabs(int64_t{x2} - x1);
    const int64_t h = std::llabs(int64_t{y2} - y1);
    obj.width = Clamp32(w);
    obj.height = Clamp32(h);
    obj.x = Clamp32(int64_t{std::min(x1, x2)} + w / 2);
    obj.y = Clamp32(int64_t{std::min(y1, y2)} + h / 2);
}

tWarpField::tWarpField(uint16_t eventKind, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    kind = eventKind;
    SetFieldBox(*this, x1, y1, x2, y2);
    levelObject = true;
    canBeHit = false;
}

bool OpenDoorAt(TMapp& map, int32_t x, int32_t y)
{
    // Tested before dividing: -5 / 32 is 0, which would pass as column 0.
    if (x < 0 || y < 0)
        return false;
    const int32_t col = x / 32;
    const int32_t row = y / 32;
    if (col >= map.Width() || row >= map.Height())
        return false;
    const TTile* door = map.Tiles().Get(map.GetCell(col, row));
    if (!door || door->ReplaceList[0] == 0)
        return false;
    map.SetCell(col, row, door->ReplaceList[0]);
    if (row > 0) {
        const TTile* upper = map.Tiles().Get(map.GetCell(col, row - 1));
        if (upper && upper->ReplaceCount > 0)
            map.SetCell(col, row - 1, upper->ReplaceList[0]);
    }
    return true;
}

} // namespace tarvek
