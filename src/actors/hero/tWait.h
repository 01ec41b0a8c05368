#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <string_view>

namespace tarvek {

// Standing still while a script runs (an action field's wait).
class tWait : public tPlayerAction {
public:
    tWait(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
};

} // namespace tarvek
