#pragma once
// What the world tells the test harness: the level on screen, the state variables and how many
// objects of a kind are in the world.

#include "harness/GameProbe.h"

namespace tarvek {

class WorldProbe : public ProbePart {
public:
    // The name of the level on screen (its script without ".lvl"); nothing before the first.
    std::optional<std::string> LevelName() override;
    // The value as a script writes it; nothing for a variable that does not exist.
    std::optional<std::string> Var(const std::string& name) override;
    // Live objects of the kind code, given in decimal; nothing for anything else.
    std::optional<int64_t> ObjectCount(const std::string& kind) override;
};

} // namespace tarvek
