/*
 * Reports one flag of the hero as 1 or 0, and nothing without a hero.
 */
#include "harness/SceneryProbe.h"

#include "actors/hero/Player.h"

namespace tarvek {

std::optional<int64_t> SceneryProbe::HeroField(const std::string& field)
{
    const tPlayer* hero = FindHero();
    if (!hero || field != "shakescreen")
        return std::nullopt;
    return hero->ShakeScreen ? 1 : 0;
}

} // namespace tarvek
