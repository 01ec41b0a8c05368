#pragma once
// What the puzzle objects tell the test harness through the hero: whether the screen shakes
// ("shakescreen", 1 or 0).

#include "harness/GameProbe.h"

namespace tarvek {

class SceneryProbe : public ProbePart {
public:
    std::optional<int64_t> HeroField(const std::string& field) override;
};

} // namespace tarvek
