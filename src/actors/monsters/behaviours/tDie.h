#pragma once
// Dying: may leave money, gives the hero its experience, plays its pictures, runs its death
// statement once and asks to be removed.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tDie : public tMonsterAction {
public:
    tDie(tMonster& m, const MonsterBlock& b) : tMonsterAction(m, b, 30, "death") {}
    void setup() override;
    void call() override;

private:
    bool finished_ = false;
};

} // namespace monsters

} // namespace tarvek
