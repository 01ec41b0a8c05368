/*
 * A missile and a variant with its own size that cannot be hit; both are built with speed, damage
 * and pictures, and then live through calc and draw.
 */
#pragma once

#include "media/Image.h"
#include "world/tobj.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

class tProjectile : public tobj {
public:
    tProjectile(int32_t px, int32_t py, int32_t speedX, int32_t speedY, int32_t damage,
                const std::array<Image, 16>& images, std::string_view spriteName, bool burns);
    void calc() override;
    void draw() override;

    int32_t Damage = 0;
    int32_t SpeedX = 0;
    int32_t SpeedY = 0;
    // Four groups of four frames, one group per facing, as draw indexes them.
    std::array<Image, 16> Images;
    std::string SpriteName;
    int32_t StepCount = 0;
    uint8_t AnimFrame = 0;
    bool Burns = false;
    // Once set, the next calc removes the missile.
    bool HitFlag = false; // a monster or the bell took the hit

private:
    bool BurnCell(int32_t px, int32_t py);
};

class tGenericProjectile : public tProjectile {
public:
    tGenericProjectile(int32_t px, int32_t py, int32_t speedX, int32_t speedY, const std::array<Image, 16>& images,
                       std::string_view spriteName, bool burns, int32_t damage, int32_t w, int32_t h);
};

} // namespace tarvek
