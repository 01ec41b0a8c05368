#pragma once
// A lever: the hero standing within its reach flips it with the action key, which runs its on-
// or its off-statement and plays its sound. It always shows the state its on-statement tests.

#include "actors/SpriteSet.h"
#include "world/tobj.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

class TSwitch : public tobj {
public:
    static constexpr int32_t kCooldownSteps = 30;
    static constexpr int32_t kAttackBlockSteps = 3;

    TSwitch(std::string_view spriteName, int32_t px, int32_t py, int32_t reach, std::string_view onStatement,
            std::string_view offStatement, std::string_view soundName);

    void calc() override;
    void draw() override;

    SpriteSet Images;
    std::string OnStatement;
    std::string OffStatement;
    std::string SoundName; // without ".wav"
    int32_t Reach = 0;
    bool IsOn = false;
    int32_t Cooldown = 0;
    std::string SpriteName;
};

} // namespace tarvek
