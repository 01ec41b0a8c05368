#pragma once
// A fixed patrol: waypoints as offsets from where the patrol started, walked forward or backward;
// pushed off its path, it turns round.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tPattern : public tMonsterAction {
public:
    tPattern(tMonster& m, const MonsterBlock& b, uint8_t backward)
        : tMonsterAction(m, b, 32, "patrol"), waypoints_(b.waypoints), backward_(backward != 0)
    {
    }
    void setup() override;
    void call() override;

private:
    void Aim();

    std::vector<MonsterPoint> waypoints_;
    size_t index_ = 0;
    bool backward_ = false;
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
    int32_t targetX_ = 0;
    int32_t targetY_ = 0;
};

} // namespace monsters

} // namespace tarvek
