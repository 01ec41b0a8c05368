#pragma once
// Walking about: keeps a direction while the way is free and it has gone less than 50 pixels,
// then turns to the free side or back with the smallest random weight.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tWander : public tMonsterAction {
public:
    tWander(tMonster& m, const MonsterBlock& b) : tMonsterAction(m, b, 33, "wander") {}
    void setup() override;
    void call() override;

};

} // namespace monsters

} // namespace tarvek
