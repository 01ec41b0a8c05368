/*
 * Carries script commands to the hero: each finds him afresh in the world's objects, changes him
 * through a lambda given to WithHero, and returns false when there is no hero. No pointer to him
 * is kept between commands.
 */
#include "actors/HeroScriptHost.h"

#include "actors/Player.h"
#include "levels/World.h"

#include <algorithm>
#include <limits>

namespace tarvek {

namespace {
// Script numbers are any 32-bit value; the sum must not wrap.
int32_t SaturatedSum(int32_t a, int32_t b)
{
    // Added in 64 bits first: 2147483647 + 1 is then clamped to 2147483647.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
} // namespace

// The cast also gives null when the object found is not a tPlayer.
tPlayer* HeroScriptHost::Hero() { return dynamic_cast<tPlayer*>(World().Objects.FindKind(kHeroKind)); }

template <typename Change> bool HeroScriptHost::WithHero(Change change)
{
    tPlayer* hero = Hero();
    if (!hero)
        return false;
    change(*hero);
    return true;
}

bool HeroScriptHost::AddHealth(int32_t amount)
{
    return WithHero([amount](tPlayer& p) { p.HitPoints = SaturatedSum(p.HitPoints, amount); });
}

bool HeroScriptHost::AddExp(int32_t amount)
{
    return WithHero([amount](tPlayer& p) { p.Experience = SaturatedSum(p.Experience, amount); });
}

bool HeroScriptHost::GiveCash(int32_t amount)
{
    return WithHero([amount](tPlayer& p) { p.AddGold(amount); });
}

bool HeroScriptHost::SetInTown(bool on)
{
    return WithHero([on](tPlayer& p) { p.InTown = on; });
}

bool HeroScriptHost::SetRapids(bool on)
{
    return WithHero([on](tPlayer& p) { p.Rapids = on; });
}

bool HeroScriptHost::ShowInfoText(std::string_view text)
{
    // The lambda runs within this call and copies the text, so the view need not last longer.
    return WithHero([text](tPlayer& p) {
        p.MessageText = std::string(text);
        p.MessageShown = true;
    });
}

std::unique_ptr<WorldScriptHost> MakeHeroScriptHost(tworld& world) { return std::make_unique<HeroScriptHost>(world); }

} // namespace tarvek
