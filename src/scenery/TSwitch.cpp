/*
 * Flips a lever by assigning one of two statements, then tests the on-statement again every step,
 * so that draw shows frame 0 for on or frame 1 for off.
 */
#include "scenery/TSwitch.h"

#include "actors/hero/Player.h"
#include "media/Helpers.h"
#include "scenery/SceneryAccess.h"
#include "world/Kinds.h"

namespace tarvek {

TSwitch::TSwitch(std::string_view spriteName, int32_t px, int32_t py, int32_t reach, std::string_view onStatement,
                 std::string_view offStatement, std::string_view soundName)
    : Images(spriteName, 2), OnStatement(onStatement), OffStatement(offStatement), SoundName(soundName), Reach(reach),
      SpriteName(spriteName)
{
    kind = kind::Switch;
    x = px;
    y = py;
    LogShortSet("switch", Images, 2);
    // Unless the off-statement already holds, the on-statement is run at once.
    if (SceneryTest(OffStatement)) {
        IsOn = false;
    } else {
        IsOn = true;
        SceneryAssign(OnStatement);
    }
}

void TSwitch::calc()
{
    tPlayer* hero = FindHero();
    // A flip sets Cooldown to 30 and the same step lowers it to 29, so a held key flips again 30
    // steps later, not every step.
    if (hero && Cooldown <= 0 && Distance(x, y, hero->x, hero->y) < Reach && SceneryActionKeyHeld()) {
        hero->AttackBlockTimer = kAttackBlockSteps;
        const bool wasOn = IsOn;
        IsOn = !IsOn;
        SceneryAssign(wasOn ? OffStatement : OnStatement);
        PlayAt(SoundName + ".wav", x);
        Cooldown = kCooldownSteps;
    }
    if (Cooldown > 0)
        --Cooldown;
    IsOn = SceneryTest(OnStatement);
}

void TSwitch::draw() { DrawCentred(Images.Frame(IsOn ? 0 : 1), x, y); }

} // namespace tarvek
