#pragma once
// Reeling from a hit: knocked back two pixels a picture, then back to what it did, or away after
// too many hits.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tHit : public tMonsterAction {
public:
    tHit(tMonster& m, const MonsterBlock& b) : tMonsterAction(m, b, 30, "hit") {}
    void setup() override;
    void call() override;
    void close() override;

private:
    int32_t knockX_ = 0;
    int32_t knockY_ = 0;
};

} // namespace monsters

} // namespace tarvek
