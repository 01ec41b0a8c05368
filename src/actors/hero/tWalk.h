#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

// Walking, with the carry frames while the hero holds something over his head.
class tWalk : public tPlayerAction {
public:
    tWalk(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;
    // The hero stands in the first picture of his facing before his first step, so a scene
    // drawn before it (the boss's introduction right after a load) shows him.
    void Stand();

private:
    SpriteSet walk_;
    SpriteSet carry_;
};

} // namespace tarvek
