#pragma once
// A pick-up lying in the world that is no database item: the money a dying monster leaves. The
// hero's contact test knows it by its kind (17 for money) and takes its amount.

#include "actors/hero/Contacts.h"
#include "media/Image.h"
#include "world/tobj.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

class tGeneralItem : public tobj, public ContactFields {
public:
    static constexpr int32_t kMaxImages = 16;

    // Loads frames 0..15 of the named set; the contact box is half the first frame's size until
    // the first step, then the first frame's size less 10.
    tGeneralItem(uint16_t itemKind, int32_t cx, int32_t cy, int32_t value, int32_t amount, std::string_view sprite);
    ~tGeneralItem() override;

    void calc() override;
    void draw() override;

    // The item's own bit field: bits 7 to 15 of the value.
    static int32_t findtype(uint16_t v) { return (v >> 7) & 511; }

    std::array<Image, kMaxImages> Images;
    std::string SpriteName;
    int32_t ItemValue = 0;
    int32_t StepCount = 0;
    int32_t AnimFrame = 0;
    int32_t ImageCount = 0;
};

} // namespace tarvek
