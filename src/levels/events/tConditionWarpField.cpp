/*
 * Builds a warp field under its own kind code, with an empty condition.
 */
#include "levels/events/tConditionWarpField.h"

#include "world/Kinds.h"

namespace tarvek {

tConditionWarpField::tConditionWarpField(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    : tWarpField(kind::ConditionWarp, x1, y1, x2, y2)
{
}

} // namespace tarvek
