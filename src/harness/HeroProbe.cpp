/*
 * Looks the hero up afresh for each question and matches the field's name against a fixed list,
 * returning the member as a 64-bit integer.
 */
#include "harness/HeroProbe.h"

#include "actors/hero/Player.h"

namespace tarvek {

std::optional<int64_t> HeroProbe::HeroField(const std::string& field)
{
    const tPlayer* hero = FindHero();
    if (!hero)
        return std::nullopt;
    if (field == "x")
        return hero->x;
    if (field == "y")
        return hero->y;
    if (field == "facing")
        return hero->Facing;
    if (field == "hitpoints")
        return hero->HitPoints;
    if (field == "maxhitpoints")
        return hero->MaxHitPoints;
    if (field == "magicpoints")
        return hero->MagicPoints;
    if (field == "level")
        return hero->Level;
    if (field == "experience")
        return hero->Experience;
    // The script's word differs from the member's name here.
    if (field == "money")
        return hero->Gold;
    // Matching is exact, so "X" ends here.
    return std::nullopt;
}

} // namespace tarvek
