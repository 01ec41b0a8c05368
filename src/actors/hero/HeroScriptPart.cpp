/*
 * Carries out script statements on the hero of the world this part was built for. Each goes
 * through WithHero, which looks him up anew, applies the change and reports whether he was there,
 * so no pointer to him is kept between statements.
 */
#include "actors/hero/HeroScriptPart.h"

#include "actors/hero/Player.h"
#include "levels/World.h"
#include "world/Kinds.h"

#include <algorithm>
#include <limits>

namespace tarvek {

namespace {
// Script numbers are any 32-bit value; the sum must not wrap.
int32_t SaturatedSum(int32_t a, int32_t b)
{
    // 2147483647 plus 1 stays 2147483647.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
} // namespace

tPlayer* HeroScriptPart::Hero() { return dynamic_cast<tPlayer*>(world_.Objects.FindKind(kind::Hero)); }

template <typename Change> bool HeroScriptPart::WithHero(Change change)
{
    tPlayer* hero = Hero();
    if (!hero)
        return false;
    change(*hero);
    return true;
}

bool HeroScriptPart::AddHealth(int32_t amount)
{
    // Not capped at MaxHitPoints. A negative amount takes health away, and at 0 or below
    // tPlayer::calc starts the death.
    return WithHero([amount](tPlayer& p) { p.HitPoints = SaturatedSum(p.HitPoints, amount); });
}

bool HeroScriptPart::AddExp(int32_t amount)
{
    // The level gain follows in tPlayer::calc, at most one level per step.
    return WithHero([amount](tPlayer& p) { p.Experience = SaturatedSum(p.Experience, amount); });
}

bool HeroScriptPart::GiveCash(int32_t amount)
{
    return WithHero([amount](tPlayer& p) { p.AddGold(amount); });
}

bool HeroScriptPart::SetInTown(bool on)
{
    return WithHero([on](tPlayer& p) { p.InTown = on; });
}

bool HeroScriptPart::SetRapids(bool on)
{
    return WithHero([on](tPlayer& p) { p.Rapids = on; });
}

bool HeroScriptPart::ShowInfoText(std::string_view text)
{
    return WithHero([text](tPlayer& p) {
        p.MessageText = std::string(text);
        p.MessageShown = true;
    });
}



} // namespace tarvek
