/*
 * Declares the one-shot use of the slot's item; UsedUp tells whether the latest use left it
 * without charges, and stays set until the next setup clears it.
 */
#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tarvek {

class tProp;

// Using the item of the item slot.
class tItemAction : public tPlayerAction {
public:
    tItemAction(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName,
                std::shared_ptr<tProp> item);
    void setup() override;
    void call() override;
    bool UsedUp() const { return usedUp_; }

private:
    std::shared_ptr<tProp> item_;
    bool usedUp_ = false;
};

} // namespace tarvek
