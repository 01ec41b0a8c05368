#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

// Leaping down a ledge, with the splash when the landing is water.
class tLeap : public tPlayerAction {
public:
    static constexpr int32_t kSplashMs = 125;
    tLeap(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;
    uint8_t Landing() const { return landing_; }

private:
    bool Landed() const;
    SpriteSet fall_;
    SpriteSet splash_;
    uint8_t landing_ = 0;
};

} // namespace tarvek
