#pragma once
// The boss's fireball (kind 42): it homes in on the hero three pixels a step on each axis and
// goes out on the first fully solid tile it meets or when it has struck, the hero or the boss
// itself. It shows on two drawn frames out of three.

#include "actors/SpriteSet.h"
#include "actors/hero/Contacts.h"
#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

class tfireball : public tobj, public ContactFields {
public:
    static constexpr int32_t kFrames = 11;
    static constexpr int32_t kHoming = 3;

    tfireball();
    void calc() override;
    void draw() override;

    bool Spent() const { return !Active; }

    SpriteSet Images;
    int32_t BlinkCounter = 0;
    // 1 to 11; starts at the first picture so a draw before the first step has one.
    int32_t AnimFrame = 1;
};

} // namespace tarvek
