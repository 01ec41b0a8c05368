/*
 * Answers two hero fields. The bell's item is kept outside the hero, yet without a hero it gets no
 * answer either.
 */
#include "harness/ScreensProbe.h"

#include "actors/BellChoice.h"
#include "actors/hero/Player.h"

namespace tarvek {

std::optional<int64_t> ScreensProbe::HeroField(const std::string& field)
{
    const tPlayer* hero = FindHero();
    if (!hero)
        return std::nullopt;
    if (field == "bellchoice")
        return gBellChoice.item;
    if (field == "itemscreenopened")
        return hero->ItemScreenOpened ? 1 : 0;
    return std::nullopt;
}

} // namespace tarvek
