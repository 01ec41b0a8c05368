#pragma once
// The hero's numbers as one group: what a save keeps, a level gain sets, the status bar and the
// status screen show, level scripts change and the harness reads. The hero is one; code that
// only reads or writes the numbers takes a HeroStats.

#include <cstdint>

namespace tarvek {

struct HeroStats {
    int32_t Experience = 0;
    int32_t BaseDefence = 0;
    int32_t BaseAttack = 0;
    int32_t MaxMagicPoints = 0;
    int32_t MaxHitPoints = 0;
    int32_t NextExperience = 0;
    int32_t Strength = 0;
    int32_t Level = 0;
    int32_t HitPoints = 0;
    int32_t DefenceBonus = 0;
    uint16_t Gold = 0; // held at the 16-bit limit
    uint16_t MagicPoints = 0;
};

} // namespace tarvek
