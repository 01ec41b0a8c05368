#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tarvek {

class tProp;

struct TItemRecord;

// The swing of the equipped sword and the fire bolt of the equipped tool.
class tAttackAction : public tPlayerAction {
public:
    tAttackAction(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName,
                  std::shared_ptr<tProp> item);
    void setup() override;
    void call() override;

private:
    void Release();
    void Cut();
    void Strike();
    SpriteSet swing_;
    SpriteSet bolt_;
    std::shared_ptr<tProp> swordinfo_;
};

// The multiplier of a swing: 0 from a short item file means 1.
int32_t SwingMultiplier(const TItemRecord& item);

} // namespace tarvek
