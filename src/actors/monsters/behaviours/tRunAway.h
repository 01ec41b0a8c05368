#pragma once
// Fleeing the hero: the free way forward or to a side that leads farthest from it, until it is
// past the flee distance and the flee time is out.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tRunAway : public tMonsterAction {
public:
    tRunAway(tMonster& m, const MonsterBlock& b) : tMonsterAction(m, b, 32, "run away") {}
    void setup() override;
    void call() override;

};

} // namespace monsters

} // namespace tarvek
