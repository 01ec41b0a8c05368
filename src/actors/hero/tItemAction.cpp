/*
 * Uses the slot's item once and returns to the default action within the same call. The effect
 * depends on the item's category, and with no item the action simply ends. usedUp_ collects
 * whether a charged item has run out, and it is acted on last, after the switch to the default
 * action. Text items have no charge and are never used up.
 */
#include "actors/hero/tItemAction.h"

#include "actors/hero/HeroInternal.h"

namespace tarvek {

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
                // std::clamp needs its upper bound to be no less than its lower, so a negative
                // maximum is raised to 0; the result then also fits the unsigned field.
                owner.MagicPoints =
                    static_cast<uint16_t>(std::clamp(owner.MagicPoints + item->Power, 0, std::max(owner.MaxMagicPoints, 0)));
                --item->Count;
            }
            break;
        case kItemAmmunition:
            if (item->Count > 0) {
                // For ammunition, DamageRange holds the Id of the tool it fits. The charge is
                // spent whether or not the selected tool matches.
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
        const bool charged = item->Category == kItemHealing || item->Category == kItemMagic ||
                             item->Category == kItemAmmunition;
        // Using the last charge takes Count from 1 to 0 and marks the item at once, not on the
        // next use.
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
