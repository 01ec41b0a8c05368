#pragma once
// A plain warp that opens only while a story variable holds ("name = value").

#include "levels/events/tWarpField.h"

#include <string>

namespace tarvek {

class tConditionWarpField : public tWarpField {
public:
    tConditionWarpField(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    std::string Condition;
};

} // namespace tarvek
