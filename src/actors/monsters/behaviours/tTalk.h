#pragma once
// Talking: turns to the hero, shows the current line of its talk file, runs its item script and
// goes back to what it did.

#include "actors/monsters/behaviours/tMonsterAction.h"

namespace tarvek {

// Apart from the hero's actions of the same names.
namespace monsters {

class tTalk : public tMonsterAction {
public:
    tTalk(tMonster& m, const MonsterBlock& wander, std::string_view talkFile);
    void setup() override;
    void call() override;
    void close() override;

    std::string talkFileName;

private:
    int32_t counter_ = 0;
};

} // namespace monsters

} // namespace tarvek
