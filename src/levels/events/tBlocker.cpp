#include "levels/events/tBlocker.h"

#include "levels/events/tWarpField.h"
#include "world/Kinds.h"

namespace tarvek {

// Centred on its rectangle, as the hero's contacts take kind 32.
tBlocker::tBlocker(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    kind = kind::ItemBlocker;
    SetFieldBox(*this, x1, y1, x2, y2);
    levelObject = true;
    canBeHit = false;
}

} // namespace tarvek
