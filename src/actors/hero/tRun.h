#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

// Running: the walk at twice the step while run mode is on.
class tRun : public tPlayerAction {
public:
    tRun(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
};

} // namespace tarvek
