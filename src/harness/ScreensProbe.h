#pragma once
// What the inventory screens tell the test harness through the hero: the item last offered to
// the bell ("bellchoice", 0 for none) and whether equipping goes to the bell ("itemscreenopened").

#include "harness/GameProbe.h"

namespace tarvek {

class ScreensProbe : public ProbePart {
public:
    std::optional<int64_t> HeroField(const std::string& field) override;
};

} // namespace tarvek
