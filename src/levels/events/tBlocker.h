#pragma once
// An invisible obstacle (a counter, a statue drawn in the map): the hero walking into its
// rectangle is put back where he came from.

#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

class tBlocker : public tobj {
public:
    tBlocker(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
};

} // namespace tarvek
