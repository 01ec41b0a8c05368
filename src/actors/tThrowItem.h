#pragma once

#include "media/Image.h"
#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

class tThrowItem : public tobj {
public:
    tThrowItem(int32_t px, int32_t py, int32_t speedX, int32_t speedY, Image image);
    void calc() override;
    void draw() override;

    Image Picture;
    int32_t SpeedX = 0;
    int32_t SpeedY = 0;
    int32_t HeightOffset = -64;
    // Steps since the throw. Each thrown thing counts its own fall, so a second throw or a leap
    // in the meantime cannot cut a flight short.
    int32_t FallCounter = 0;
    bool Landed = false;

private:
    bool ShouldLand() const;
};

} // namespace tarvek
