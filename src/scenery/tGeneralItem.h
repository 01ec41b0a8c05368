#pragma once
// A pick-up a monster leaves behind (money, kind 17): an animated picture the hero takes by
// walking into it. Its contact box is its first frame less 10 pixels each way.

#include "actors/SpriteSet.h"
#include "actors/hero/Contacts.h"
#include "world/tobj.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

class tGeneralItem : public tobj, public ContactFields {
public:
    static constexpr int32_t kMaxFrames = 16;

    // The amount is what the hero gains (ContactFields::Amount); it is active from the start.
    tGeneralItem(uint16_t itemKind, int32_t px, int32_t py, int32_t value, int32_t amount, std::string_view spriteName);

    void calc() override;
    void draw() override;
    // Kept from the item's table; nothing calls it.
    static uint16_t findtype(uint16_t v) { return static_cast<uint16_t>((v >> 7) & 511); }

    SpriteSet Images;
    std::string SpriteName;
    int32_t ItemValue = 0;
    int32_t StepCount = 0;
    int32_t AnimFrame = 0;
    int32_t ImageCount = 0;
};

} // namespace tarvek
