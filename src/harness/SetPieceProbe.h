#pragma once
// What the machine and the boss tell the test harness, as variables: "machine.hitpoints",
// "machine.doors" (0 shut, 1 opening, 2 open, 3 closing), "machine.dooroffset",
// "machine.destroyed", "boss.state" (the state code), "boss.hitpoints", "boss.x", "boss.y"
// (where he stands); and "machine.present", "boss.present" (true or false). The others are not
// available while there is no such object.

#include "harness/GameProbe.h"

namespace tarvek {

class SetPieceProbe : public ProbePart {
public:
    std::optional<std::string> Var(const std::string& name) override;
};

} // namespace tarvek
