/*
 * Declares the reel, which keeps only its sprite set; its progress lives in the base class's
 * counter, restarted by setup.
 */
#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

// Reeling back from a hit.
class tHit : public tPlayerAction {
public:
    tHit(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
};

} // namespace tarvek
