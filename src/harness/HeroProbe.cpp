#include "harness/HeroProbe.h"

#include "actors/hero/Player.h"

namespace tarvek {

std::optional<int64_t> HeroProbe::HeroField(const std::string& field)
{
    const tPlayer* hero = FindHero();
    if (!hero)
        return std::nullopt;
    if (field == "x")
        return hero->X();
    if (field == "y")
        return hero->Y();
    if (field == "facing")
        return hero->FacingValue();
    if (field == "hitpoints")
        return hero->HitPointsValue();
    if (field == "maxhitpoints")
        return hero->MaxHitPointsValue();
    if (field == "magicpoints")
        return hero->MagicPointsValue();
    if (field == "level")
        return hero->LevelValue();
    if (field == "experience")
        return hero->ExperienceValue();
    if (field == "money")
        return hero->MoneyValue();
    return std::nullopt;
}

} // namespace tarvek
