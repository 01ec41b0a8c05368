/*
 * Plays one swing of the held item and applies its effects at a single point within it. Each call
 * moves the counter on by two and shows a frame; when the counter meets kReleaseCounter, Release,
 * Cut and Strike run in turn, so the sound or bolt, the cut tiles and the hit field all belong to
 * one step. setup has to come first, because it resets the counter that drives this. A casting
 * item goes through Cut and Strike as well.
 */
#include "actors/hero/tAttackAction.h"

#include "actors/hero/HeroInternal.h"
#include "world/Kinds.h"

namespace tarvek {

int32_t SwingMultiplier(const TItemRecord& item) { return item.FrameMultiplier > 0 ? item.FrameMultiplier : 1; }

tAttackAction::tAttackAction(tPlayer& o, const TFrameOffsets& off, std::string_view, std::shared_ptr<tProp> item)
    : tPlayerAction(o, off, "t-swing"), swing_("t-swing", 24), bolt_("t-firebolt", 8), swordinfo_(std::move(item))
{
}

void tAttackAction::setup()
{
    counter = 0;
    StartSwing(owner);
}

void tAttackAction::Release()
{
    const TItemRecord& item = RecordOf(*swordinfo_);
    if (item.Casting) {
        // This test also keeps the 16-bit subtraction below from wrapping: 5 points at a cost of 5
        // leave 0, while 4 points take the out-of-mana branch and stay 4.
        if (owner.MagicPoints >= item.Ammo) {
            if (!item.UseSound.empty())
                owner.PlayPanned(item.UseSound);
            Show(bolt_, owner.Facing * bolt_.PerFacing() + 1);
            if (tobjlist* objects = WorldObjects()) {
                auto bolt = std::make_unique<tGenericProjectile>(
                    owner.x, owner.y, 16 * owner.StepX, 16 * owner.StepY, swordinfo_->Frames, item.ProjectileSprite,
                    item.ProjectileKind != 0, 10, item.ProjectileSize.x, item.ProjectileSize.y);
                swordinfo_->LastProjectile = objects->Add(std::move(bolt));
            }
            owner.MagicPoints = static_cast<uint16_t>(owner.MagicPoints - item.Ammo);
        } else {
            owner.PlayPanned("outofmana.wav");
        }
    } else if (!item.UseSound.empty()) {
        owner.PlayPanned(item.UseSound);
    }
}

void tAttackAction::Cut()
{
    const TItemRecord& item = RecordOf(*swordinfo_);
    const int32_t f = owner.Facing & 3;
    const TItemPoint hit{owner.x + item.HitOffset[f].x, owner.y + item.HitOffset[f].y};
    // Facing down or up, the first point comes from the hero's own position and only the second
    // from the item's hit offset, 32 pixels to its right. Facing sideways, both use the hit
    // offset, 32 pixels apart vertically.
    TItemPoint first = hit;
    if (f == 0)
        first = {owner.x, owner.y + 64};
    else if (f == 2)
        first = {owner.x, owner.y};
    const TItemPoint second = (f == 0 || f == 2) ? TItemPoint{hit.x + 32, hit.y} : TItemPoint{hit.x, hit.y + 32};
    auto cut = [&](TItemPoint p, uint16_t& remembered, bool& anim, bool withSound) {
        const int32_t tile = owner.TileAt(p.x, p.y);
        const TTile* t = TileRecord(tile);
        if (!t || !t->Cuttable || item.Cutting != 1)
            return;
        // Stored before SetTileAt replaces the tile, since the old number can no longer be read
        // from the map afterwards.
        remembered = static_cast<uint16_t>(tile);
        owner.SetTileAt(p.x, p.y, t->CutList[0]);
        anim = true;
        if (withSound)
            owner.PlayPanned("cuttingbush.wav");
    };
    cut(first, firstCut, owner.CutAnimA, true);
    cut(second, secondCut, owner.CutAnimB, false);
}

void tAttackAction::Strike()
{
    const TItemRecord& item = RecordOf(*swordinfo_);
    const int32_t r = Random(100);
    const int32_t d = Random(item.DamageRange) & 0xFF;
    if (r == kCriticalMiss)
        return;
    // With Power 5, BaseAttack 4 and d 3, a roll below kCriticalMiss gives 5 + 4 + 3 = 12 and one
    // above it 7 + 4 + 3 = 14, because 15 / 2 drops the half.
    const int32_t damage = (r < kCriticalMiss ? item.Power : item.Power * 3 / 2) + owner.BaseAttack + d;
    const int32_t f = owner.Facing & 3;
    if (tobjlist* objects = WorldObjects())
        objects->AddFirst(std::make_unique<tField>(kind::HeroHit, owner.x + item.HitOffset[f].x,
                                                   owner.y + item.HitOffset[f].y, item.HitSize[f].x,
                                                   item.HitSize[f].y, item.HitLifetime, damage, &owner));
}

void tAttackAction::call()
{
    // A blocked attack uses up one count of the timer and leaves before the counter moves, so
    // nothing is released.
    if (owner.AttackBlockTimer >= 1) {
        --owner.AttackBlockTimer;
        owner.changeaction(owner.DefaultAction);
        owner.ActionsEnabled = true;
        return;
    }
    const TItemRecord& item = RecordOf(*swordinfo_);
    const int32_t multiplier = SwingMultiplier(item);
    ++counter;
    const int32_t i = item.Casting ? (owner.Facing * bolt_.PerFacing()) & 0xFF
                                   : (counter / multiplier + owner.Facing * swing_.PerFacing()) & 0xFF;
    Show(item.Casting ? bolt_ : swing_, i);
    const TItemPoint held = item.HeldOffset[static_cast<size_t>(std::clamp(i, 0, 23))];
    owner.HeldOffsetX = held.x;
    owner.HeldOffsetY = held.y;
    owner.CutOffsetX = kCutOffset[owner.Facing & 3].x;
    owner.CutOffsetY = kCutOffset[owner.Facing & 3].y;
    // The counter is odd at this point (1, 3, 5), so kReleaseCounter must be odd to be met, and it
    // is met at most once a swing.
    if (counter == kReleaseCounter) {
        Release();
        Cut();
        Strike();
    }
    ++counter;
    // Reached or passed: the counter steps by two, so an odd end would never be met exactly.
    if (counter >= swing_.PerFacing() * multiplier) {
        Finish();
        owner.ActionsEnabled = true;
        owner.CutAnimA = false;
        owner.CutAnimB = false;
    }
}

} // namespace tarvek
