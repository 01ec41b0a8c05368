#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

// Falling down dead; the status pass then shows the game-over picture.
class tDie : public tPlayerAction {
public:
    tDie(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override {}

private:
    SpriteSet frames_;
};

} // namespace tarvek
