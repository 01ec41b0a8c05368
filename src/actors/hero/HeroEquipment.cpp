// The hero's four inventory operations and the equipping rules by item kind.

#include "actors/hero/HeroEquipment.h"

#include "actors/SpriteSet.h"
#include "actors/hero/HeroActions.h"
#include "actors/hero/HeroInternal.h"
#include "actors/hero/Player.h"
#include "items/ItemDatabase.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "platform/Log.h"

#include <algorithm>

namespace tarvek {


EquipmentHooks& gEquipmentHooks()
{
    // One instance for the whole program, made at the first call; a hook set through the reference
    // is seen by all callers.
    static EquipmentHooks hooks;
    return hooks;
}

// EquipItem groups the kinds the same way in its own switch, so a new kind has to be added in both
// places.
EquipSlot SlotOfKind(int32_t category)
{
    switch (category) {
    case kItemArmour: return EquipSlot::Armor;
    case kItemShield: return EquipSlot::Shield;
    case kItemHelmet: return EquipSlot::Helmet;
    case kItemSword: return EquipSlot::Sword;
    case kItemTool:
    case kItemSpell:
    case kItemToolSlot: return EquipSlot::Tool;
    case kItemHealing:
    case kItemMagic:
    case kItemBook:
    case kItemAmmunition: return EquipSlot::Item;
    default: return EquipSlot::None;
    }
}

bool IsUsableKind(int32_t category) { return SlotOfKind(category) == EquipSlot::Item; }

namespace {

// Without a world the statement is dropped without a message.
void RunStatement(std::string_view statement)
{
    if (tworld* world = ActiveWorld())
        world->Vars.Assign(statement);
}

// The two statements are run when the item goes into the bell: the first marks it as inside, the
// second clears the flag of its errand.
struct BellIngredient {
    int32_t id;
    const char* inBell;
    const char* errandDone;
};
constexpr BellIngredient kIngredients[] = {
    {kBakingSodaItem, "bakingbell = true", "gotbakingsoda = false"},
    {kArunaPetalsItem, "flowerbell = true", "arunapetal = false"},
    {kRedIncenseItem, "incensebell = true", "gotincense = false"},
    {kCiderItem, "vinegarbell = true", "gotcider = false"},
};

// A slot number holds 16 bits; a record's number always fits (item files are refused otherwise).
uint16_t SlotNumber(int32_t id) { return static_cast<uint16_t>(std::clamp(id, 0, kLastItemId)); }

} // namespace

void TakeResourceItem(tPlayer& hero, const TItemRecord& item, int32_t n)
{
    if (hero.GetItem(item.Key, n))
        return;
    // Reached when GetItem refuses the key or the count. The item's own record then serves,
    // without the count, place and script it had in the level; a count below 0 is added as 0.
    TItemRecord plain = item;
    plain.Count = 0;
    plain.WorldX = plain.WorldY = 0;
    plain.PickupScript.clear();
    hero.PlayerResourceList.AddItemm(plain, std::max(n, 0));
}

int32_t ChosenItem(const tPlayer& hero) { return hero.Equipment.Chosen; }

bool tPlayer::BuyItem(int32_t id, int32_t price)
{
    // A price below 0 would add gold through AddGold(-price), so it is refused; a price of 0 is
    // allowed.
    if (price < 0 || Gold < price)
        return false;
    // No record, no sale: the gold is taken only for an item that is given.
    auto record = GameItems().FindKnownId(id);
    if (!record) {
        LogLine("buying item %d: no item list has it", id);
        return false;
    }
    AddGold(-price);
    PlayerResourceList.AddItemm(*record, 1);
    return true;
}

bool tPlayer::GetItem(std::string_view key, int32_t n)
{
    if (n < 0) {
        LogLine("giving %d of %.*s: a count below 0 gives nothing", n, static_cast<int>(key.size()), key.data());
        return false;
    }
    auto record = GameItems().FindKnown(key);
    if (!record) {
        LogLine("giving %.*s: no item list has it", static_cast<int>(key.size()), key.data());
        return false;
    }
    PlayerResourceList.AddItemm(*record, n);
    return true;
}

// Returns true only when the item has left the list altogether, not when its count just went down.
// A sale pays the price once per call, whatever delta is, and from its low 16 bits: 65537 pays 1.
bool tPlayer::DeleteItem(int32_t id, int32_t delta, bool removeAll, bool sell)
{
    auto entry = PlayerResourceList.FindItemNumber(id);
    if (sell && entry)
        AddGold(entry->SellPrice & 0xFFFF);
    const bool gone = entry && !PlayerResourceList.RemoveItem(id, delta, removeAll);
    // An item that leaves takes its bonus and its action with it.
    if (gone)
        Unequip(id);
    return gone;
}

void tPlayer::Unequip(int32_t id)
{
    // 0 marks an empty slot, so without this test it would match each empty one and reset strength
    // and actions.
    if (id == 0)
        return;
    TEquipment& e = Equipment;
    auto piece = [&](uint16_t& slot, int32_t& defence) {
        if (slot != id)
            return;
        // Takes off the defence noted when the piece was put on, not the one in the record, since
        // the item may already have left the list.
        DefenceBonus -= defence;
        defence = 0;
        slot = 0;
    };
    piece(e.ArmorSlot, e.ArmorDefence);
    piece(e.ShieldSlot, e.ShieldDefence);
    piece(e.HelmetSlot, e.HelmetDefence);
    DefenceBonus = std::max(DefenceBonus, 0);
    if (e.SwordSlot == id) {
        e.SwordSlot = 0;
        Strength = BaseAttack;
        SetAttackItem(nullptr);
    }
    // The slot number and the selected record are both compared, so either one is enough to clear
    // the tool and its action.
    if (e.ToolSlot == id || (SelectedTool && SelectedTool->Id == id)) {
        e.ToolSlot = 0;
        SetToolItem(nullptr);
    }
    if (e.ItemSlot == id || (itemProp_ && itemProp_->Item && itemProp_->Item->Id == id)) {
        e.ItemSlot = 0;
        SetUseItem(nullptr);
    }
}

void tPlayer::SetToolHealItem(std::shared_ptr<TItemRecord> item)
{
    // Copied here because the next line moves the pointer into the prop. A null item clears the
    // tool, its prop and its action.
    SelectedTool = item;
    toolProp_ = item ? std::make_shared<tProp>(std::move(item)) : nullptr;
    TakeAction(tool_, ToolAction,
               toolProp_ ? std::make_unique<tHealMagicAction>(*this, TFrameOffsets{}, "t-swing", toolProp_) : nullptr);
    ToolShown = toolProp_ != nullptr;
}

void tPlayer::SetToolUseItem(std::shared_ptr<TItemRecord> item)
{
    // A tool-slot item shows no tool picture.
    SelectedTool = nullptr;
    ToolShown = false;
    // The item acts through this prop alone. As SelectedTool is null, Unequip can recognise such
    // an item only by its slot number.
    toolProp_ = item ? std::make_shared<tProp>(std::move(item)) : nullptr;
    TakeAction(tool_, ToolAction,
               toolProp_ ? std::make_unique<tItemAction>(*this, TFrameOffsets{}, "t-stand", toolProp_) : nullptr);
}

// The special items come before the rules by kind. The potion, the cider and any choice on the
// item screen end the call; the letter goes on to them. Chosen is set first, even for an item the
// hero does not hold.
void tPlayer::EquipItem(int32_t id)
{
    TEquipment& e = Equipment;
    e.Chosen = SlotNumber(id);
    const bool held = PlayerResourceList.FindItem(id);
    // 1. The potion is lifted over the head, to be thrown.
    if (id == kPotionItem && held && ActionsEnabled && !Carrying && !ItemScreenOpened) {
        const Image& potion = PotionFrame.Frame(0);
        CreateImage(CarriedImage, potion.width, potion.height);
        if (!CarriedImage.empty())
            Blit(CarriedImage, 0, 0, potion, false, BlitOpaque);
        HeldFrame = CarriedImage;
        Carrying = true;
        PotionCarried = true;
        HeldOffsetX = -16;
        HeldOffsetY = 50;
        // If this was the last potion, DeleteItem also unequips it.
        DeleteItem(kPotionItem, -2, false, false);
        return;
    }
    // 2. The letter is read on a screen of its own; equipping goes on below it.
    if (id == kLetterItem && held)
        if (auto& show = gEquipmentHooks().showLetter)
            show();
    // 3. The cider is drunk, and what is left of it is vinegar.
    if (id == kCiderItem && held && !ItemScreenOpened) {
        // All the cider goes at once, however much there was, and one vinegar replaces it. On the
        // item screen this case is skipped and the cider is offered to the bell.
        DeleteItem(kCiderItem, -2, true, false);
        GetItem(kVinegarKey, 1);
        PlayPanned("blech1.wav");
        RunStatement("tastedcider = true");
        gSession.ciderFlag = true;
        VinegarTimer = 4;
        return;
    }
    // 4. The bell's choice: the ingredients go into the bell; anything else is offered and
    // refused by the bell's message.
    if (ItemScreenOpened) {
        for (const BellIngredient& ingredient : kIngredients)
            if (ingredient.id == id && held) {
                RunStatement(ingredient.inBell);
                RunStatement(ingredient.errandDone);
                DeleteItem(id, -2, false, false);
                RunStatement("anythingbell = true");
            }
        // The bell shows its message for what it was offered, and clears it.
        gBellChoice.item = id;
        return;
    }
    // 5. By kind; equipping what is in its slot takes it off.
    std::shared_ptr<TItemRecord> record = PlayerResourceList.FindItemNumber(id);
    if (!record)
        return;
    const uint16_t number = SlotNumber(id);
    // With a bonus of 8 that includes armour of 5, new armour of 7 gives 8 - 5 + 7 = 10. Choosing
    // it again gives 3, empties the slot and returns false, at which the callers stop.
    auto piece = [&](uint16_t& slot, int32_t& defence, std::string& name) {
        DefenceBonus -= defence;
        if (slot == number) {
            slot = 0;
            defence = 0;
            return false;
        }
        defence = record->Defence;
        DefenceBonus += defence;
        slot = number;
        name = record->Key;
        return true;
    };
    switch (record->Category) {
    case kItemArmour:
        if (!piece(e.ArmorSlot, e.ArmorDefence, e.ArmorName))
            return;
        break;
    case kItemShield:
        if (!piece(e.ShieldSlot, e.ShieldDefence, e.ShieldName))
            return;
        break;
    case kItemHelmet:
        if (!piece(e.HelmetSlot, e.HelmetDefence, e.HelmetName))
            return;
        break;
    case kItemSword:
        SetAttackItem(nullptr);
        if (e.SwordSlot == number) {
            e.SwordSlot = 0; // the strength stays as it was
            return;
        }
        // Built from the base each time, so swords do not add up: base 10 with power 4 gives 14,
        // and a change to power 6 gives 16.
        Strength = BaseAttack + record->Power;
        SetAttackItem(record);
        e.SwordSlot = number;
        e.SwordName = record->Key;
        break;
    case kItemTool:
    case kItemSpell: {
        // The old tool is cleared in both cases, so choosing the same one again only has to empty
        // the slot.
        SetToolItem(nullptr);
        if (e.ToolSlot == number) {
            e.ToolSlot = 0;
            return;
        }
        {
            SpriteSet icon(record->Icon, 1);
            ToolIcon = icon.Frame(0);
        }
        // Among the spells this one number gets the healing action; the others are set up like
        // ordinary tools.
        if (record->Category == kItemSpell && id == kHealMagicItem)
            SetToolHealItem(record);
        else
            SetToolItem(record);
        e.ToolSlot = number;
        e.ToolName = record->Key;
        break;
    }
    case kItemToolSlot:
        SetToolItem(nullptr);
        if (e.ToolSlot == number) {
            e.ToolSlot = 0;
            return;
        }
        SetToolUseItem(record);
        e.ToolSlot = number;
        e.ToolName = record->Key;
        break;
    case kItemHealing:
    case kItemMagic:
    case kItemBook:
    case kItemAmmunition:
        // These four kinds share one slot, so a book takes the place of a healing item and the
        // other way round.
        SetUseItem(nullptr);
        if (e.ItemSlot == number) {
            e.ItemSlot = 0;
            return;
        }
        SetUseItem(record);
        e.ItemSlot = number;
        e.ItemName = record->Key;
        break;
    default:
        break;
    }
    // 6. Whatever was taken off before, the bonus never goes below nothing.
    DefenceBonus = std::max(DefenceBonus, 0);
}

} // namespace tarvek
