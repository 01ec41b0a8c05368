// The actions that use an equipped item: the swing and the fire bolt, the healing spell and the
// item used from the item slot.

#include "actors/HeroObjects.h"
#include "actors/Player.h"
#include "actors/PlayerActions.h"
#include "actors/WorldAccess.h"
#include "media/SoundList.h"
#include "platform/Random.h"
#include "world/TMapp.h"
#include "world/tobjlist.h"

#include <algorithm>

namespace tarvek {

namespace {
// Steps the hero through three uses of an item: setup() zeroes a counter and switches the hero's
// actions off, and call() runs until it hands control back and switches them on. A shared prop
// carries the item record with its power, cost and sounds. Swing and fire bolt are one class,
// split by the record's Casting flag, and make their projectile, cut tiles and hit field in a
// single step. Healing takes effect at its last step, and an item use takes one call.
constexpr int32_t kCriticalMiss = 90;
constexpr int32_t kReleaseCounter = 3;

// A prop without an item reads as one shared default record, so callers need no null test for the
// item; the prop itself must exist.
const TItemRecord& RecordOf(const tProp& prop)
{
    static const TItemRecord none;
    return prop.Item ? *prop.Item : none;
}

// A swing or a spell: empty hands, the held frame the hero's own, the keys off until it ends.
void StartSwing(tPlayer& hero)
{
    hero.Carrying = false;
    hero.HeldFrame = hero.DefaultFrame.Frame(0);
    hero.ActionsEnabled = false;
}
} // namespace

// The result is at least 1 because the swing divides its counter by it; zero and negative values
// in the record count as 1.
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
        // A casting item's Ammo is its price in magic points: with 5 points a price of 5 still
        // fires and leaves 0. Too few points cost only the bolt, as call() goes on to Cut() and
        // Strike() regardless.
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

// Tries two points and swaps each cuttable tile for the first entry of its CutList. Facings 0 and
// 2 take the first point from the hero's own position and the second 32 to the right of the hit
// offset; facings 1 and 3 use the hit offset and 32 below it.
void tAttackAction::Cut()
{
    const TItemRecord& item = RecordOf(*swordinfo_);
    const int32_t f = owner.Facing & 3;
    const TItemPoint hit{owner.x + item.HitOffset[f].x, owner.y + item.HitOffset[f].y};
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
        // The old tile number has to be kept before the tile is overwritten. The second point is
        // looked up after the first cut, so it sees that replacement if both share a tile.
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
    // Below 90 the blow has plain Power, above it half as much again in whole numbers: Power 7
    // with r 95 gives 10, and BaseAttack 2 with d 1 makes 13.
    const int32_t damage = (r < kCriticalMiss ? item.Power : item.Power * 3 / 2) + owner.BaseAttack + d;
    const int32_t f = owner.Facing & 3;
    if (tobjlist* objects = WorldObjects())
        objects->AddFirst(std::make_unique<tField>(kHeroHitKind, owner.x + item.HitOffset[f].x,
                                                   owner.y + item.HitOffset[f].y, item.HitSize[f].x,
                                                   item.HitSize[f].y, item.HitLifetime, damage, &owner));
}

void tAttackAction::call()
{
    // While the timer runs, each attempt uses up one count and returns to the default action.
    // setup() has already switched the actions off, so this early exit must switch them on as
    // well.
    if (owner.AttackBlockTimer >= 1) {
        --owner.AttackBlockTimer;
        owner.changeaction(owner.DefaultAction);
        owner.ActionsEnabled = true;
        return;
    }
    const TItemRecord& item = RecordOf(*swordinfo_);
    const int32_t multiplier = SwingMultiplier(item);
    ++counter;
    // The counter reads 1, 3, 5 here on successive calls, so multiplier 1 shows those offsets
    // within the facing and multiplier 2 shows 0, 1, 2. The release below therefore falls on the
    // second call. A spell keeps one frame.
    const int32_t i = item.Casting ? (owner.Facing * bolt_.PerFacing()) & 0xFF
                                   : (counter / multiplier + owner.Facing * swing_.PerFacing()) & 0xFF;
    Show(item.Casting ? bolt_ : swing_, i);
    const TItemPoint held = item.HeldOffset[static_cast<size_t>(std::clamp(i, 0, 23))];
    owner.HeldOffsetX = held.x;
    owner.HeldOffsetY = held.y;
    owner.CutOffsetX = kCutOffset[owner.Facing & 3].x;
    owner.CutOffsetY = kCutOffset[owner.Facing & 3].y;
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
    // Worked out afresh on each call, so the payment at the end goes by the magic points of that
    // moment, not those that chose the sound.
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
        // At level 3 this adds 15 / 2 + 7 = 14 hit points, capped at MaxHitPoints.
        owner.HitPoints = std::min(owner.HitPoints + (5 * owner.Level) / 2 + 7, owner.MaxHitPoints);
        owner.HealTimer = owner.HealFrames;
    }
    Finish();
    owner.ActionsEnabled = true;
    owner.CutAnimA = false;
    owner.CutAnimB = false;
}

tItemAction::tItemAction(tPlayer& o, const TFrameOffsets& off, std::string_view name, std::shared_ptr<tProp> item)
    : tPlayerAction(o, off, name), item_(std::move(item))
{
}

void tItemAction::setup()
{
    counter = 0;
    usedUp_ = false;
    owner.Carrying = false;
    owner.ActionsEnabled = false;
}

void tItemAction::call()
{
    ++counter;
    TItemRecord* item = item_ ? item_->Item.get() : nullptr;
    if (counter == 1 && item) {
        switch (item->Category) {
        case kItemText:
            if (auto& show = gHeroHooks().showDialogue)
                show(item->Text);
            break;
        case kItemHealing:
            if (item->Count < 1) {
                usedUp_ = true;
            } else {
                owner.HitPoints = std::min(owner.HitPoints + item->Power, owner.MaxHitPoints);
                --item->Count;
            }
            break;
        case kItemMagic:
            if (item->Count > 0) {
                // std::clamp needs an upper bound no lower than 0, hence the inner max; the lower
                // bound stops a negative Power from wrapping in the cast.
                owner.MagicPoints =
                    static_cast<uint16_t>(std::clamp(owner.MagicPoints + item->Power, 0, std::max(owner.MaxMagicPoints, 0)));
                --item->Count;
            }
            break;
        case kItemAmmunition:
            if (item->Count > 0) {
                // For ammunition, DamageRange holds the Id of the tool it fits, not a damage
                // spread.
                if (owner.SelectedTool && owner.SelectedTool->Id == item->DamageRange) {
                    owner.SelectedTool->Ammo += item->Ammo;
                    owner.SetToolItem(owner.SelectedTool);
                }
                --item->Count;
            }
            break;
        default:
            break;
        }
        // A healing item with Count 1 has dropped to 0 by now and is given up in this same use;
        // text items have no charges and stay.
        const bool charged = item->Category == kItemHealing || item->Category == kItemMagic ||
                             item->Category == kItemAmmunition;
        if (charged && item->Count <= 0)
            usedUp_ = true;
    }
    ++counter;
    owner.changeaction(owner.DefaultAction);
    owner.ActionsEnabled = true;
    // Freed by the hero after its action switch, not here while this call still runs.
    if (usedUp_)
        owner.DropItemAction();
}

} // namespace tarvek
