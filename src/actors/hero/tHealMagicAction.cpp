/*
 * Plays the healing swing and applies the spell only at its end. The cost is tested afresh on each
 * call: the first call picks the use or fail sound by it, and the last one decides by it whether
 * to charge and heal. Without enough magic points the swing still runs its full length.
 */
#include "actors/hero/tHealMagicAction.h"

#include "actors/hero/HeroInternal.h"
#include "actors/hero/tAttackAction.h"

namespace tarvek {

tHealMagicAction::tHealMagicAction(tPlayer& o, const TFrameOffsets& off, std::string_view, std::shared_ptr<tProp> item)
    : tPlayerAction(o, off, "t-swing"), frames_("t-swing", 24), swordinfo_(std::move(item))
{
}

void tHealMagicAction::setup()
{
    counter = 0;
    StartSwing(owner);
}

void tHealMagicAction::call()
{
    const TItemRecord& item = RecordOf(*swordinfo_);
    const bool affordable = owner.MagicPoints >= item.Ammo;
    if (counter == 0) {
        if (!item.UseSound.empty() && affordable)
            owner.PlayPanned(item.UseSound);
        if (!item.FailSound.empty() && !affordable)
            owner.PlayPanned(item.FailSound);
    }
    counter += 2;
    if (counter < frames_.PerFacing() * SwingMultiplier(item))
        return;
    if (affordable) {
        owner.MagicPoints = static_cast<uint16_t>(owner.MagicPoints - item.Ammo);
        // At level 3 this adds 15 / 2 + 7 = 14 points, the half being dropped, and never goes past
        // MaxHitPoints.
        owner.HitPoints = std::min(owner.HitPoints + (5 * owner.Level) / 2 + 7, owner.MaxHitPoints);
        owner.HealTimer = owner.HealFrames;
    }
    Finish();
    owner.ActionsEnabled = true;
    owner.CutAnimA = false;
    owner.CutAnimB = false;
}

} // namespace tarvek
