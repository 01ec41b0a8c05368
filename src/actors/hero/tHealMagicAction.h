/*
 * Declares the healing swing, which shares ownership of its item so that the record stays alive
 * between calls; the item must not be null, because call dereferences it.
 */
#pragma once

#include "actors/SpriteSet.h"
#include "actors/hero/tPlayerAction.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tarvek {

class tProp;

// The healing spell of the equipped healing magic.
class tHealMagicAction : public tPlayerAction {
public:
    tHealMagicAction(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName,
                     std::shared_ptr<tProp> item);
    void setup() override;
    void call() override;

private:
    SpriteSet frames_;
    std::shared_ptr<tProp> swordinfo_;
};

} // namespace tarvek
