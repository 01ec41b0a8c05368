#include "harness/HeroProbe.h"

#include "actors/hero/Player.h"
#include "media/Input.h"

namespace tarvek {

std::optional<int64_t> HeroProbe::HeroField(const std::string& field)
{
    // A mouse click waiting for the hero's next step (it opens the inventory), 1 or 0; asked
    // before a game too, where a click in the title or the menu must not carry into play.
    if (field == "click")
        return gMouse.clicked ? 1 : 0;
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
    if (field == "money")
        return hero->Gold;
    return std::nullopt;
}

} // namespace tarvek
