#pragma once
// What the hero's items tell the test harness: "expect item KEY" is the count the hero holds
// (0 when none), and the equipment fields answer "expect hero": armorslot, swordslot,
// shieldslot, helmetslot, toolslot, itemslot, defencebonus, strength, toolshown, carrying,
// actionsenabled, messageshown (the status-bar message is up).

#include "harness/GameProbe.h"

namespace tarvek {

class ItemProbe : public ProbePart {
public:
    std::optional<int64_t> ItemCount(const std::string& item) override;
    std::optional<int64_t> HeroField(const std::string& field) override;
};

} // namespace tarvek
