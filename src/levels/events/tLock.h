#pragma once
// A locked place (a chest, a gate): with the action key held, its talk line shows; when its
// condition holds (or reads "no key") its script runs and it goes, otherwise it stays shut.

#include "world/tobj.h"

#include <cstdint>
#include <string>

namespace tarvek {

class tLock : public tobj {
public:
    tLock(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    std::string Condition; // "name = value", or "no key" for a lock that always opens
    std::string TalkFile;
    int32_t TalkLine = 0;
    std::string Script; // the ".iteminfo" member run when it opens
};

} // namespace tarvek
