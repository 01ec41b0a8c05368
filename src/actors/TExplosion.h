#pragma once
// A short burst: it bangs when it is made, shows the hero's explosion frames once, one a step,
// over the map's upper layer, and removes itself. The bell, the boulder, the machine and the
// thrown potion make them and put them at the front of the object list at once.

#include "world/tobj.h"

#include <cstdint>
#include <memory>

namespace tarvek {

class TExplosion : public tobj {
public:
    TExplosion(int32_t px, int32_t py);
    void calc() override;
    void drawstatus() override;

    int32_t FrameCount = 0;
    int32_t CurrentFrame = 0;
};

// Makes an explosion at the point and puts it at the front of the world's objects; nothing
// without a world.
void AddExplosion(int32_t px, int32_t py);

} // namespace tarvek
