/*
 * Carries out one use of the item the hero has equipped. setup clears the counter and switches the
 * hero's other actions off; the first call after it applies the effect by the item's category,
 * then hands back to the default action and switches actions on again. Charges are counted down in
 * the item's own record, and an item found or left without any is dropped and deleted at the end
 * of the same call.
 */
#include "actors/hero/tItemAction.h"

#include "actors/hero/HeroInternal.h"
#include "levels/text/BookDisplay.h"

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
    // Held by this action's prop: the record stays while the call runs, even if it leaves the
    // inventory meanwhile.
    TItemRecord* item = item_ ? item_->Item.get() : nullptr;
    // The counter lets the effect happen once per setup: it is 1 only here in the first call and
    // has moved past that by the next.
    if (counter == 1 && item) {
        uint16_t& slot = owner.Equipment.ItemSlot;
        switch (item->Category) {
        case kItemText:
            slot = 0;
            if (auto& show = gHeroHooks().showDialogue)
                show(item->Text);
            break;
        case kItemHealing:
            if (item->Count < 1) {
                usedUp_ = true;
            } else {
                slot = 0;
                owner.HitPoints = std::min(owner.HitPoints + item->Power, owner.MaxHitPoints);
                --item->Count;
            }
            break;
        case kItemMagic:
            slot = 0;
            if (item->Count > 0) {
                // std::clamp needs a lower bound no higher than the upper one, so a negative
                // maximum counts as 0. With 40 points, a power of 30 and a maximum of 50 the
                // result is 50.
                owner.MagicPoints =
                    static_cast<uint16_t>(std::clamp(owner.MagicPoints + item->Power, 0, std::max(owner.MaxMagicPoints, 0)));
                --item->Count;
            }
            break;
        case kItemBook:
            slot = 0;
            ShowBook("", item->Book, "bookfont", 20, 2, 35, 10);
            break;
        case kItemAmmunition:
            slot = 0;
            if (item->Count > 0) {
                // For ammunition DamageRange holds the Id of the tool it belongs to. The selected
                // tool is loaded directly; for another tool the amount goes to the resource list
                // under that Id.
                if (owner.SelectedTool && owner.Equipment.ToolSlot != 0 && owner.SelectedTool->Id == item->DamageRange) {
                    owner.SelectedTool->Ammo = SaturatingAdd(owner.SelectedTool->Ammo, item->Ammo);
                    owner.SetToolItem(owner.SelectedTool);
                } else {
                    owner.PlayerResourceList.AddAmmo(item->DamageRange, item->Ammo);
                }
                --item->Count;
            }
            break;
        default:
            break;
        }
        const bool charged = item->Category == kItemHealing || item->Category == kItemMagic ||
                             item->Category == kItemAmmunition;
        // Using the last charge takes the count from 1 to 0 and ends the item at once. Texts and
        // books are not counted and stay.
        if (charged && item->Count <= 0)
            usedUp_ = true;
    }
    ++counter;
    owner.changeaction(owner.DefaultAction);
    owner.ActionsEnabled = true;
    // Freed by the hero after its action switch, not here while this call still runs; a spent
    // item leaves the inventory.
    if (usedUp_) {
        const int32_t id = item ? item->Id : 0;
        owner.DropItemAction();
        if (id != 0)
            owner.DeleteItem(id, 0, true, false);
    }
}

} // namespace tarvek
