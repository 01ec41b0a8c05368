#pragma once
// One of the boss's eight bolts of lightning: it flies straight out in its compass direction,
// 20 pixels a step, flickering between its two pictures, until it leaves the map or the hero
// takes its damage (kind 43).

#include "actors/hero/Contacts.h"
#include "media/Image.h"
#include "world/tobj.h"

#include <array>
#include <cstdint>

namespace tarvek {

class SpriteSet;

class tbolt : public tobj, public ContactFields {
public:
    static constexpr int32_t kStep = 20;

    // direction 1 up, then clockwise to 8 up-left; others count as the nearest of 1 and 8. The
    // pictures are 2 x direction - 2 and 2 x direction - 1 of the lightning set.
    tbolt(int32_t direction, const SpriteSet& lightning);
    void calc() override;
    void draw() override;

    // The step of a direction.
    static std::array<int32_t, 2> StepOf(int32_t direction);

    std::array<Image, 2> BoltImages;
    int32_t BoltDirection = 1;
    // The pictures alternate 1, 2 from the first step; the draw before it shows the first.
    int32_t AnimFrame = 1;
    bool Spent() const { return !Active; }
};

} // namespace tarvek
