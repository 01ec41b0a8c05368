/*
 * Builds a lock as a passive box over its rectangle, whose corners may come in any order.
 */
#include "levels/events/tLock.h"

#include "levels/events/tWarpField.h"
#include "world/Kinds.h"

namespace tarvek {

tLock::tLock(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    kind = kind::Lock;
    SetFieldBox(*this, x1, y1, x2, y2);
    levelObject = true;
    canBeHit = false;
}

} // namespace tarvek
