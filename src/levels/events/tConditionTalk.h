#pragma once
// A field that, the first time the hero touches it while its condition holds, shows a talk line
// in the dialogue display, runs its statement and goes.

#include "world/tobj.h"

#include <cstdint>
#include <string>

namespace tarvek {

class tConditionTalk : public tobj {
public:
    tConditionTalk(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    std::string Condition;
    std::string TalkFile;
    std::string Statement;
    int32_t Entry = 0;
    bool Active = true; // cleared when it spoke, so a second touch in the same step says nothing
};

} // namespace tarvek
