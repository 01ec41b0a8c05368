#pragma once
// A leap at the hero: rises a pixel per picture, strikes with an attack field at the first.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tJumpAttack : public tMonsterAction {
public:
    tJumpAttack(tMonster& m, const MonsterBlock& b) : tMonsterAction(m, b, 30, "jump attack") {}
    void setup() override;
    void call() override;
    void close() override;

private:
    int32_t jumpX_ = 0;
    int32_t jumpY_ = 0;
};

} // namespace monsters

} // namespace tarvek
