#pragma once

#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

// A box where something strikes: present for lifetime + 1 steps, then gone.
class tField : public tobj {
public:
    tField(uint16_t fieldKind, int32_t cx, int32_t cy, int32_t w, int32_t h, int32_t lifetime, int32_t damage,
           tobj* fieldOwner);
    void calc() override;

    int32_t Lifetime = 0;
    int32_t Damage = 0;
    tobj* owner = nullptr;
    bool HitFlag = false; // the boulder took this hit
};

} // namespace tarvek
