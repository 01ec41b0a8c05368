#pragma once
// Going for the hero at twice the speed: the free way forward or to a side that comes nearest,
// straight back when none is free; jumps at it within the attack range.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tChase : public tMonsterAction {
public:
    tChase(tMonster& m, const MonsterBlock& b) : tMonsterAction(m, b, 33, "chase") {}
    void setup() override;
    void call() override;

};

} // namespace monsters

} // namespace tarvek
