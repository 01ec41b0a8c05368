#pragma once
// Standing on the spot, animated; only checkhits (the hero in sight) ends it.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tWait : public tMonsterAction {
public:
    tWait(tMonster& m, const MonsterBlock& b) : tMonsterAction(m, b, 30, "stand") {}
    void setup() override;
    void call() override;

};

} // namespace monsters

} // namespace tarvek
