#include "harness/SceneryProbe.h"

#include "actors/BellChoice.h"
#include "actors/hero/Player.h"

namespace tarvek {

std::optional<int64_t> SceneryProbe::HeroField(const std::string& field)
{
    if (field == "bellitem")
        return gBellChoice.item;
    const tPlayer* hero = FindHero();
    if (!hero)
        return std::nullopt;
    if (field == "shakescreen")
        return hero->ShakeScreen ? 1 : 0;
    return std::nullopt;
}

} // namespace tarvek
