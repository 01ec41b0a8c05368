#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

// Throwing what the hero carries: it flies in an arc and breaks where it lands.
class tThrow : public tPlayerAction {
public:
    static constexpr int32_t kReleaseStep = 5;
    tThrow(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
    bool thrown_ = false;
};

} // namespace tarvek
