#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

// Lifting the tile in front: rocks, pots and the liftable things of the bell's room.
class tPickUp : public tPlayerAction {
public:
    // The step of the action at which the tile leaves the ground.
    static constexpr int32_t kLiftStep = 23;
    tPickUp(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    void End();
    void Lift(int32_t tile, int32_t px, int32_t py);
    bool BellSlide(int32_t px, int32_t py);
    SpriteSet frames_;
};

} // namespace tarvek
