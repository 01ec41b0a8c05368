#pragma once
// What the hero tells the test harness.

#include "harness/GameProbe.h"

namespace tarvek {

class HeroProbe : public ProbePart {
public:
    // x, y, facing, hitpoints, maxhitpoints, magicpoints, level, experience, money; nothing
    // without a hero or for another field.
    std::optional<int64_t> HeroField(const std::string& field) override;
};

} // namespace tarvek
