#pragma once
// What the monsters tell the test harness, through "expect objects": a monster's name counts
// the live monsters of that name; "NAME.FIELD" is a field of the first of them in list order.

#include "harness/GameProbe.h"

namespace tarvek {

class MonsterProbe : public ProbePart {
public:
    // Fields: x, y, hitpoints, lastdamage, reeling, jumpheight, hits, and one per behaviour that
    // is 1 while it runs: wander, chase, attack, hit, death, runaway, pattern, wait, talk.
    // Nothing for a kind number (the world answers those), an unknown field or no such monster.
    std::optional<int64_t> ObjectCount(const std::string& what) override;
};

} // namespace tarvek
