// The hero's inventory and equipment rules, on a hero in a small world whose item database is
// read from item files written for each test.

#include "actors/HeroFixture.h"
#include "actors/hero/Contacts.h"
#include "actors/hero/HeroEquipment.h"
#include "actors/hero/ItemScriptPart.h"
#include "items/ItemDatabase.h"
#include "levels/Script.h"
#include "platform/KeyCodes.h"

namespace tarvek {

namespace herotest {
namespace {

// Key and Name are the same text, so a test can look an entry up by key and compare an equipment
// name with that same string. A FrameMultiplier of 1 keeps a swing short; a test that has to catch
// the hero mid-swing raises it.
TItemRecord Item(const std::string& key, int32_t kind, int32_t id)
{
    TItemRecord r;
    r.Key = key;
    r.Name = key;
    r.Category = kind;
    r.Id = id;
    r.FrameMultiplier = 1;
    return r;
}

// Adds item data to the hero's world and puts back the global state these tests touch: the item
// lists, the equipment hooks and the bell's choice.
class HeroEquipment : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        // The two widths differ on purpose: a held potion is recognised by a frame 20 wide, a
        // tool's icon by one 40 wide.
        WriteSet("potione", 1, 0x2e00, 20, 20);
        WriteSet("fireicon", 1, 0x2f00, 40, 40);
        fs::create_directories(dir_ / "Items");
        // The choice is a global that outlives a test, so it is cleared before and after each one;
        // otherwise an id left by one test could satisfy the next.
        gBellChoice.item = 0;
        savedEquipment_ = gEquipmentHooks();
        // The hook captures this fixture, so TearDown has to put the saved hooks back before the
        // fixture is destroyed. Otherwise a later letter would count on a dead object.
        gEquipmentHooks().showLetter = [this] { ++lettersShown; };
    }
    void TearDown() override
    {
        GameItems().Clear();
        gEquipmentHooks() = savedEquipment_;
        gBellChoice.item = 0;
        HeroFixture::TearDown();
    }

    // BaseAttack and Strength both start at 3, so an expected strength reads as 3 plus the sword's
    // Power. Each call places a new hero, and a test that calls it repeatedly removes the previous
    // one first.
    tPlayer& Hero()
    {
        tPlayer& p = PlaceHero(200, 200);
        p.BaseAttack = 3;
        p.Strength = 3;
        return p;
    }

    // Gives -1 when the inventory has no entry for the key, which keeps an entry that has left
    // apart from one still listed with a count of 0.
    static int32_t Count(const tPlayer& p, const std::string& key)
    {
        auto entry = p.PlayerResourceList.FindKey(key);
        return entry ? entry->Count : -1;
    }

    // Runs lines as an event script unless told otherwise. The kind matters: equipitem acts in an
    // event but does nothing to the slots when the lines come from a saved game.
    void Run(const std::vector<std::string>& lines, ScriptKind kind = ScriptKind::Event)
    {
        RunScriptLines("test.readlevel", lines, kind, world->Context());
    }

    int lettersShown = 0;
    EquipmentHooks savedEquipment_;
};

// One row of the table: an item, the slot it should fill, and the hero's state once it is worn.
struct KindCase {
    int32_t kind;
    int32_t id;
    EquipSlot slot;
    int32_t defence;    // the bonus while worn
    int32_t strength;   // Strength after equipping (BaseAttack 3 + Power 7 for a sword)
    bool toolShown;
};

// Gives 0 for a kind without a slot, the same value as an empty slot, so the check after taking an
// item off holds for those kinds as well.
uint16_t SlotValue(const TEquipment& e, EquipSlot slot)
{
    switch (slot) {
    case EquipSlot::Armor: return e.ArmorSlot;
    case EquipSlot::Sword: return e.SwordSlot;
    case EquipSlot::Shield: return e.ShieldSlot;
    case EquipSlot::Helmet: return e.HelmetSlot;
    case EquipSlot::Tool: return e.ToolSlot;
    case EquipSlot::Item: return e.ItemSlot;
    default: return 0;
    }
}

// One hero goes through all the kinds in turn. Each item is equipped, checked, then equipped again
// to take it off, so anything left over from one row shows up as a wrong value in the next.
TEST_F(HeroEquipment, EveryKindFillsItsSlotAndEquippingAgainTakesItOff)
{
    const KindCase cases[] = {
        {kItemArmour, 11, EquipSlot::Armor, 5, 3, false},   {kItemShield, 12, EquipSlot::Shield, 5, 3, false},
        {kItemHelmet, 13, EquipSlot::Helmet, 5, 3, false},  {kItemSword, 14, EquipSlot::Sword, 0, 10, false},
        {kItemTool, 15, EquipSlot::Tool, 0, 3, true},       {kItemSpell, 16, EquipSlot::Tool, 0, 3, true},
        {kItemSpell, kHealMagicItem, EquipSlot::Tool, 0, 3, true},
        {kItemToolSlot, 18, EquipSlot::Tool, 0, 3, false},  {kItemHealing, 19, EquipSlot::Item, 0, 3, false},
        {kItemMagic, 20, EquipSlot::Item, 0, 3, false},     {kItemBook, 21, EquipSlot::Item, 0, 3, false},
        {kItemAmmunition, 22, EquipSlot::Item, 0, 3, false}, {kItemQuest, 23, EquipSlot::None, 0, 3, false},
        {kItemText, 24, EquipSlot::None, 0, 3, false},
    };
    std::vector<TItemRecord> records;
    for (const KindCase& c : cases) {
        TItemRecord r = Item("item" + std::to_string(c.id), c.kind, c.id);
        // Every record gets the same Defence and Power whatever its kind. The table can then show
        // that only armour, shield and helmet add to the defence, and that only a sword changes
        // Strength: 3 + 7 = 10.
        r.Defence = 5;
        r.Power = 7;
        r.Icon = "fireicon";
        r.Count = 0;
        records.push_back(r);
    }
    Database(records);
    tPlayer& p = Hero();
    for (const KindCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " item " + std::to_string(c.id));
        ASSERT_TRUE(p.GetItem("item" + std::to_string(c.id), 1));
        p.EquipItem(c.id);
        EXPECT_EQ(SlotOfKind(c.kind), c.slot);
        if (c.slot != EquipSlot::None)
            EXPECT_EQ(SlotValue(p.Equipment, c.slot), c.id);
        EXPECT_EQ(p.DefenceBonus, c.defence);
        EXPECT_EQ(p.Strength, c.strength);
        EXPECT_EQ(p.ToolShown, c.toolShown);
        switch (c.slot) {
        case EquipSlot::Sword: EXPECT_NE(p.AttackAction, nullptr); break;
        case EquipSlot::Tool: EXPECT_NE(p.ToolAction, nullptr); break;
        case EquipSlot::Item: EXPECT_NE(p.ItemAction, nullptr); break;
        default: break;
        }
        // The healing spell shares its kind and slot with other spells and is told apart by its id
        // alone, which gives it an action of its own instead of an attack.
        if (c.id == kHealMagicItem)
            EXPECT_NE(dynamic_cast<tHealMagicAction*>(p.ToolAction), nullptr);
        // A tool-slot item sits in the tool's slot but is used like an inventory item, so its
        // action is an item action and no picture is shown.
        if (c.kind == kItemToolSlot)
            EXPECT_NE(dynamic_cast<tItemAction*>(p.ToolAction), nullptr);
        if (c.kind == kItemTool || c.kind == kItemSpell) {
            EXPECT_EQ(p.ToolIcon.width, 40);
            if (c.id != kHealMagicItem)
                EXPECT_NE(dynamic_cast<tAttackAction*>(p.ToolAction), nullptr);
        }
        // Equipping what is already worn takes it off. For quest and text items, which have no
        // slot, the checks below only confirm that nothing changed.
        p.EquipItem(c.id);
        EXPECT_EQ(SlotValue(p.Equipment, c.slot), 0);
        EXPECT_EQ(p.DefenceBonus, 0);
        EXPECT_FALSE(p.ToolShown);
        // Taking a sword off keeps the strength it gave.
        EXPECT_EQ(p.Strength, c.strength);
        // Put back by hand because the sword's row leaves 10 behind, while the next row expects 3.
        p.Strength = p.BaseAttack;
        EXPECT_EQ(p.AttackAction, nullptr);
        EXPECT_EQ(p.ToolAction, nullptr);
        EXPECT_EQ(p.ItemAction, nullptr);
        Step();
    }
}

TEST_F(HeroEquipment, ASecondPieceOfAKindReplacesTheFirstAndItsBonus)
{
    TItemRecord a = Item("shielda", kItemShield, 31), b = Item("shieldb", kItemShield, 32);
    TItemRecord armour = Item("mail", kItemArmour, 33);
    a.Defence = 3;
    b.Defence = 4;
    armour.Defence = 5;
    Database({a, b, armour});
    tPlayer& p = Hero();
    // Starting from 2 shows that worn items add to the bonus rather than set it. The first shield
    // makes 2 + 3 = 5, the second 5 - 3 + 4 = 6, the mail 6 + 5 = 11, and taking the mail off
    // returns to 6.
    p.DefenceBonus = 2;
    for (const char* key : {"shielda", "shieldb", "mail"})
        p.GetItem(key, 1);
    p.EquipItem(31);
    EXPECT_EQ(p.DefenceBonus, 5);
    p.EquipItem(32);
    EXPECT_EQ(p.DefenceBonus, 6);
    EXPECT_EQ(p.Equipment.ShieldSlot, 32);
    EXPECT_EQ(p.Equipment.ShieldDefence, 4);
    EXPECT_EQ(p.Equipment.ShieldName, "shieldb");
    p.EquipItem(33);
    EXPECT_EQ(p.DefenceBonus, 11);
    p.EquipItem(33);
    EXPECT_EQ(p.DefenceBonus, 6);
    EXPECT_EQ(p.Equipment.ArmorSlot, 0);
}

// With no bonus to begin with, a Defence of -10 would give -10; the bonus stops at 0, yet the
// helmet is still worn.
TEST_F(HeroEquipment, ABonusNeverGoesBelowNothing)
{
    TItemRecord cursed = Item("cursed", kItemHelmet, 41);
    cursed.Defence = -10;
    Database({cursed});
    tPlayer& p = Hero();
    p.GetItem("cursed", 1);
    p.EquipItem(41);
    EXPECT_EQ(p.DefenceBonus, 0);
    EXPECT_EQ(p.Equipment.HelmetSlot, 41);
}

TEST_F(HeroEquipment, SwordsAndToolsShareNothingButTheirOwnSlot)
{
    TItemRecord swordA = Item("sworda", kItemSword, 51), swordB = Item("swordb", kItemSword, 52);
    swordA.Power = 4;
    swordB.Power = 9;
    TItemRecord toolA = Item("toola", kItemTool, 53), toolB = Item("toolb", kItemSpell, 54);
    TItemRecord lamp = Item("lamp", kItemToolSlot, 55);
    toolA.Icon = toolB.Icon = "fireicon";
    Database({swordA, swordB, toolA, toolB, lamp});
    tPlayer& p = Hero();
    for (const char* key : {"sworda", "swordb", "toola", "toolb", "lamp"})
        p.GetItem(key, 1);
    p.EquipItem(51);
    // Strength is worked out from BaseAttack each time, not piled up: 3 + 9 = 12, where adding to
    // the first sword's 7 would give 16.
    p.EquipItem(52);
    EXPECT_EQ(p.Equipment.SwordSlot, 52);
    EXPECT_EQ(p.Strength, 12);
    p.EquipItem(52);
    EXPECT_EQ(p.Equipment.SwordSlot, 0);
    EXPECT_EQ(p.Strength, 12);
    EXPECT_EQ(p.AttackAction, nullptr);

    p.EquipItem(53);
    // A tool and a spell compete for one slot, so the spell pushes the tool out and becomes the
    // selected one without the tool being taken off first.
    p.EquipItem(54);
    EXPECT_EQ(p.Equipment.ToolSlot, 54);
    EXPECT_EQ(p.SelectedTool->Id, 54);
    EXPECT_TRUE(p.ToolShown);
    p.EquipItem(54);
    EXPECT_EQ(p.Equipment.ToolSlot, 0);
    EXPECT_FALSE(p.ToolShown);
    EXPECT_EQ(p.ToolAction, nullptr);
    // A tool-slot item takes the tool's place and hides its picture.
    p.EquipItem(53);
    p.EquipItem(55);
    EXPECT_EQ(p.Equipment.ToolSlot, 55);
    EXPECT_FALSE(p.ToolShown);
    EXPECT_EQ(p.SelectedTool, nullptr);
}

TEST_F(HeroEquipment, AnItemThatLeavesTakesItsBonusAndActionWithIt)
{
    TItemRecord armour = Item("mail", kItemArmour, 61), sword = Item("sword", kItemSword, 62);
    TItemRecord magic = Item("fire", kItemSpell, 63), potion = Item("potion", kItemHealing, 64);
    armour.Defence = 5;
    armour.SellPrice = 5;
    sword.Power = 6;
    magic.Icon = "fireicon";
    Database({armour, sword, magic, potion});
    tPlayer& p = Hero();
    for (const char* key : {"mail", "sword", "fire", "potion"})
        p.GetItem(key, 1);
    for (int32_t id : {61, 62, 63, 64})
        p.EquipItem(id);
    ASSERT_EQ(p.DefenceBonus, 5);
    // With the last argument true the item is sold: its SellPrice of 5 ends up in Gold. Selling
    // the only piece also clears its slot and its defence bonus.
    EXPECT_TRUE(p.DeleteItem(61, -1, false, true));
    EXPECT_EQ(p.Gold, 5);
    EXPECT_EQ(p.DefenceBonus, 0);
    EXPECT_EQ(p.Equipment.ArmorSlot, 0);
    // loseitem from a script: the whole entry, unequipped.
    world->ScriptHostOfWorld().Add(std::make_unique<ItemScriptPart>(*world));
    Run({"loseitem(62)", "loseitem(63)", "loseitem(64)"});
    EXPECT_EQ(p.Equipment.SwordSlot, 0);
    // Losing the sword differs from taking it off: Strength falls from 3 + 6 = 9 back to
    // BaseAttack, where unequipping would have left it at 9.
    EXPECT_EQ(p.Strength, p.BaseAttack);
    EXPECT_EQ(p.AttackAction, nullptr);
    EXPECT_EQ(p.ToolAction, nullptr);
    EXPECT_FALSE(p.ToolShown);
    EXPECT_EQ(p.SelectedTool, nullptr);
    EXPECT_EQ(p.ItemAction, nullptr);
    EXPECT_EQ(p.PlayerResourceList.Count(), 0u);
    // Nothing to lose, nothing to sell.
    EXPECT_FALSE(p.DeleteItem(61, -1, false, true));
    EXPECT_EQ(p.Gold, 5);
}

TEST_F(HeroEquipment, ASwordChangedMidSwingLeavesTheHeroOnFoot)
{
    TItemRecord a = Item("sworda", kItemSword, 71), b = Item("swordb", kItemSword, 72);
    // A multiplier of 3 makes the swing 18 frames long, about nine steps at two frames a step, so
    // the hero is still swinging after the three steps below. With 1 it would last only three.
    a.FrameMultiplier = b.FrameMultiplier = 3;
    Database({a, b});
    tPlayer& p = Hero();
    p.GetItem("sworda", 1);
    p.GetItem("swordb", 1);
    p.EquipItem(71);
    Hold(vk::Control);
    Step(3);
    ASSERT_EQ(p.action, p.AttackAction);
    ASSERT_FALSE(p.ActionsEnabled);
    // As a script or the inventory would, while the swing runs: the old swing must not be
    // called again after it is gone.
    p.EquipItem(72);
    Release(vk::Control);
    Step(3);
    // The swing had switched the actions off. Since it is cut short, replacing it must also switch
    // them on again, or the hero could not act any more.
    EXPECT_TRUE(p.ActionsEnabled);
    EXPECT_TRUE(OnFoot(p));
    EXPECT_EQ(p.Equipment.SwordSlot, 72);
    // Losing it mid-swing as well.
    Hold(vk::Control);
    Step(3);
    ASSERT_EQ(p.action, p.AttackAction);
    p.DeleteItem(72, 0, true, false);
    Release(vk::Control);
    Step(3);
    EXPECT_TRUE(OnFoot(p));
    EXPECT_EQ(p.AttackAction, nullptr);
}

// Equipping this quest item lifts it over the hero's head instead of filling a slot. Up to two are
// taken: 5 leaves 3, while 1 leaves no entry at all rather than a negative count.
TEST_F(HeroEquipment, ThePotionIsLiftedTwoAtATime)
{
    TItemRecord potion = Item("potion", kItemQuest, kPotionItem);
    Database({potion});
    for (int32_t count : {1, 5}) {
        SCOPED_TRACE(count);
        tPlayer& p = Hero();
        p.GetItem("potion", count);
        p.EquipItem(kPotionItem);
        EXPECT_TRUE(p.Carrying);
        EXPECT_TRUE(p.PotionCarried);
        EXPECT_EQ(p.HeldFrame.width, 20);
        EXPECT_EQ(p.HeldOffsetX, -16);
        EXPECT_EQ(p.HeldOffsetY, 50);
        EXPECT_EQ(Count(p, "potion"), count == 1 ? -1 : 3);
        // Not while carrying it.
        p.EquipItem(kPotionItem);
        EXPECT_EQ(Count(p, "potion"), count == 1 ? -1 : 3);
        // Removal waits for the step's flush, so the step has to run before the next round places
        // its own hero with an empty inventory.
        world->Objects.RemoveLater(&p);
        Step();
    }
    // Not from the bell's choice, and not without one.
    tPlayer& p = Hero();
    p.EquipItem(kPotionItem);
    EXPECT_FALSE(p.Carrying);
    p.GetItem("potion", 1);
    // While the item screen is open for the bell, equipping only reports the id to gBellChoice;
    // the potion is neither lifted nor used up.
    p.ItemScreenOpened = true;
    p.EquipItem(kPotionItem);
    EXPECT_FALSE(p.Carrying);
    EXPECT_EQ(Count(p, "potion"), 1);
    EXPECT_EQ(gBellChoice.item, kPotionItem);
}

TEST_F(HeroEquipment, TheCiderIsDrunkOutsideTheBellAndPouredIntoIt)
{
    TItemRecord cider = Item("cider", kItemQuest, kCiderItem);
    TItemRecord soda = Item("soda", kItemQuest, kBakingSodaItem);
    // The vinegar is in no list of this level: it comes from the list of every item.
    Database({cider, soda}, {Item("vinegar", kItemQuest, 911)});
    tPlayer& p = Hero();
    p.GetItem("cider", 1);
    // Drinking uses up the one cider and gives one vinegar in exchange, besides setting the script
    // variable, the session flag and the timer.
    p.EquipItem(kCiderItem);
    EXPECT_EQ(Count(p, "cider"), -1);
    EXPECT_EQ(Count(p, "vinegar"), 1);
    EXPECT_TRUE(world->Vars.Test("tastedcider = true"));
    EXPECT_TRUE(gSession.ciderFlag);
    EXPECT_EQ(p.VinegarTimer, 4);

    p.GetItem("cider", 3);
    p.GetItem("soda", 1);
    // The same call now pours: two of the three ciders go in, leaving 1, and no vinegar is given,
    // so its count stays at 1. The flag stays on for the soda and the vinegar below.
    p.ItemScreenOpened = true;
    p.EquipItem(kCiderItem);
    EXPECT_EQ(Count(p, "cider"), 1);
    EXPECT_EQ(Count(p, "vinegar"), 1);
    EXPECT_TRUE(world->Vars.Test("vinegarbell = true"));
    EXPECT_TRUE(world->Vars.Test("gotcider = false"));
    EXPECT_TRUE(world->Vars.Test("anythingbell = true"));
    EXPECT_EQ(gBellChoice.item, kCiderItem);
    p.EquipItem(kBakingSodaItem);
    EXPECT_EQ(Count(p, "soda"), -1);
    EXPECT_TRUE(world->Vars.Test("bakingbell = true"));
    EXPECT_TRUE(world->Vars.Test("gotbakingsoda = false"));
    // The vinegar is no ingredient: the bell is told, nothing goes in.
    p.EquipItem(911);
    EXPECT_EQ(gBellChoice.item, 911);
    EXPECT_EQ(Count(p, "vinegar"), 1);
}

// The letter must be owned before its screen opens. Reading it does not use it up, and it still
// becomes the chosen item.
TEST_F(HeroEquipment, TheLetterOpensItsScreenAndEquipsOnBelowIt)
{
    TItemRecord letter = Item("letter", kItemQuest, kLetterItem);
    Database({letter});
    tPlayer& p = Hero();
    p.EquipItem(kLetterItem);
    EXPECT_EQ(lettersShown, 0);
    p.GetItem("letter", 1);
    p.EquipItem(kLetterItem);
    EXPECT_EQ(lettersShown, 1);
    EXPECT_EQ(Count(p, "letter"), 1);
    EXPECT_EQ(p.Equipment.Chosen, kLetterItem);
}

TEST_F(HeroEquipment, BuyingTakesTheGoldOnlyForAnItemGiven)
{
    TItemRecord lamp = Item("lamp", kItemQuest, 81);
    Database({}, {lamp});
    tPlayer& p = Hero();
    p.Gold = 30;
    // The lamp is only in the list of every item, so buying has to look beyond the level's own
    // list. One gold short is refused and costs nothing.
    EXPECT_FALSE(p.BuyItem(81, 31));
    EXPECT_EQ(p.Gold, 30);
    EXPECT_FALSE(p.BuyItem(82, 10)); // no list has it
    EXPECT_EQ(p.Gold, 30);
    // A negative price is refused; subtracting it would have raised the gold from 30 to 35.
    EXPECT_FALSE(p.BuyItem(81, -5));
    EXPECT_EQ(p.Gold, 30);
    // A price equal to the gold is enough, and a price of 0 can still be paid with an empty purse.
    EXPECT_TRUE(p.BuyItem(81, 30));
    EXPECT_EQ(p.Gold, 0);
    EXPECT_EQ(Count(p, "lamp"), 1);
    EXPECT_TRUE(p.BuyItem(81, 0));
    EXPECT_EQ(Count(p, "lamp"), 2);
}

TEST_F(HeroEquipment, GettingAddsToOneEntryByKey)
{
    Database({Item("arrow", kItemAmmunition, 91)});
    tPlayer& p = Hero();
    // Keys match whatever their case, so both calls add to one entry: 3 + 2 = 5. A negative count
    // and an unknown key are refused and leave the 5 alone.
    EXPECT_TRUE(p.GetItem("ARROW", 3));
    EXPECT_TRUE(p.GetItem("arrow", 2));
    EXPECT_EQ(p.PlayerResourceList.Count(), 1u);
    EXPECT_EQ(Count(p, "arrow"), 5);
    EXPECT_FALSE(p.GetItem("arrow", -1));
    EXPECT_FALSE(p.GetItem("nothing", 1));
    EXPECT_EQ(Count(p, "arrow"), 5);
    // A lying item no list knows still goes into the inventory, as a plain record.
    TItemRecord stray = Item("stray", kItemQuest, 92);
    stray.WorldX = 40;
    stray.PickupScript = "stray.iteminfo";
    // What made the item lie in the world, its place and its pickup script, is dropped on the way
    // into the inventory; only the item itself and its count of 1 are kept.
    TakeResourceItem(p, stray, 1);
    auto entry = p.PlayerResourceList.FindKey("stray");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Count, 1);
    EXPECT_TRUE(entry->PickupScript.empty());
    EXPECT_EQ(entry->WorldX, 0);
}

TEST_F(HeroEquipment, APotionHealsAndLeavesWhenItsChargesAreUsed)
{
    TItemRecord potion = Item("potion", kItemHealing, 95);
    potion.Power = 10;
    Database({potion});
    tPlayer& p = Hero();
    p.GetItem("potion", 2);
    // Each use heals 5 + 10 = 15 and empties the item slot even when a potion remains, so the
    // potion is equipped anew every round. The second use brings the count to 0 and the entry
    // leaves the list.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        p.HitPoints = 5;
        p.EquipItem(95);
        ASSERT_EQ(p.Equipment.ItemSlot, 95);
        p.changeaction(p.ItemAction);
        Step(3);
        EXPECT_EQ(p.HitPoints, 15);
        EXPECT_EQ(p.Equipment.ItemSlot, 0);
        EXPECT_TRUE(OnFoot(p));
        EXPECT_TRUE(p.ActionsEnabled);
    }
    EXPECT_EQ(Count(p, "potion"), -1);
    EXPECT_EQ(p.ItemAction, nullptr);
}

TEST_F(HeroEquipment, ScriptsGiveEquipAndTakeItems)
{
    TItemRecord sword = Item("sword", kItemSword, 101);
    sword.Power = 5;
    Database({sword, Item("key", kItemQuest, 102)});
    tPlayer& p = Hero();
    world->ScriptHostOfWorld().Add(std::make_unique<ItemScriptPart>(*world));
    // Arguments may be quoted or bare, and "Key" finds the item whose key is "key".
    Run({"giveitem(sword, 1)", "giveitem(\"Key\", 2)", "equipitem(sword)"});
    EXPECT_EQ(Count(p, "sword"), 1);
    EXPECT_EQ(Count(p, "key"), 2);
    EXPECT_EQ(p.Equipment.SwordSlot, 101);
    // Equipping from a script never takes off; by number too.
    Run({"equipitem(sword)", "equipitem(, 101)"});
    EXPECT_EQ(p.Equipment.SwordSlot, 101);
    // An answer of false is not the same as no answer: for an item the hero lacks, the optional
    // still holds a value.
    EXPECT_EQ(world->ScriptHostOfWorld().HasItem(102), std::optional<bool>(true));
    EXPECT_EQ(world->ScriptHostOfWorld().HasItem(103), std::optional<bool>(false));
    // A saved game's equipment lines are a record: the load equips by itself.
    p.EquipItem(101);
    Run({"equipitem(sword,101)"}, ScriptKind::SavedGame);
    EXPECT_EQ(p.Equipment.SwordSlot, 0);
    Run({"loseitem(102)"});
    EXPECT_EQ(Count(p, "key"), -1);
}

} // namespace
} // namespace herotest
} // namespace tarvek

namespace tarvek::herotest {
namespace {
// Covers the whole way from inventory to bolt: equipping must build the casting action from the
// record. The cast costs the record's Ammo in magic, 10 - 5 = 5.
TEST_F(HeroEquipment, EquippedFireMagicCastsABoltThatBurns)
{
    TItemRecord fire = Item("fire", kItemSpell, 111);
    fire.ProjectileSprite = "bolt";
    fire.Casting = true;
    fire.ProjectileKind = 1;
    fire.ProjectileSize = {16, 16};
    fire.Ammo = 5;
    fire.Icon = "fireicon";
    Database({fire});
    tPlayer& p = Hero();
    p.MagicPoints = 10;
    // The hero at (200, 200) stands in column 6, row 6, so this tile lies three rows below, in the
    // path of a bolt flying down.
    Set(6, 9, kBurnable);
    p.GetItem("fire", 1);
    p.EquipItem(111);
    // Facing down and having walked: the bolt flies down.
    p.StepY = 1;
    Hold(vk::Menu);
    Step(4);
    Release(vk::Menu);
    EXPECT_EQ(p.MagicPoints, 5);
    Step(6);
    EXPECT_EQ(Cell(6, 9), kAsh);
}
// A missile's damage goes through the hero's defence, which worn armour raises.
class Missile : public tobj, public ContactFields {
public:
    Missile(int32_t px, int32_t py)
    {
        kind = kind::BossFireball;
        x = px;
        y = py;
        width = height = 16;
    }
};

TEST_F(HeroEquipment, WornArmourLowersTheDamageOfAMissile)
{
    TItemRecord mail = Item("mail", kItemArmour, 121);
    mail.Defence = 40;
    Database({mail});
    tPlayer& p = Hero();
    p.BaseDefence = 10;
    p.GetItem("mail", 1);
    // Each hit starts from full state, because a hit can leave the hero unable to be hit again for
    // a while, and a second one would then cost nothing. The result is the hit points lost.
    auto hit = [&] {
        p.HitPoints = 40;
        p.canBeHit = true;
        Missile missile(p.x, p.y);
        missile.Damage = 10;
        HitObject(p, missile);
        return 40 - p.HitPoints;
    };
    // A damage of 10 costs 9 at defence 10 and 5 at defence 10 + 40 = 50, as taking off that
    // percentage would give. Removing the mail brings back the 9.
    EXPECT_EQ(hit(), 9);
    p.EquipItem(121);
    EXPECT_EQ(hit(), 5);
    p.EquipItem(121);
    EXPECT_EQ(hit(), 9);
}

TEST_F(HeroEquipment, TheBellsChoiceIsOnlyOnWhenItsScreenOpens)
{
    tPlayer& p = Hero();
    // Without a hook no screen can open. The request is still used up, but ItemScreenOpened must
    // stay off, since EquipItem would otherwise treat the next item as the bell's choice.
    gHeroHooks().openItemScreen = nullptr;
    p.ItemScreenRequest = true;
    Step();
    EXPECT_FALSE(p.ItemScreenRequest);
    EXPECT_FALSE(p.ItemScreenOpened);
    int opened = 0;
    gHeroHooks().openItemScreen = [&](tPlayer&) { ++opened; };
    p.ItemScreenRequest = true;
    Step();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(p.ItemScreenOpened);
}

TEST_F(HeroEquipment, ASwingAskedForWhenTheSwordIsTakenOffStartsNothing)
{
    Database({Item("sword", kItemSword, 131)});
    tPlayer& p = Hero();
    p.GetItem("sword", 1);
    p.EquipItem(131);
    // The change is only noted in NewAction and takes effect in a later step. Taking the sword off
    // in between removes the attack action, so the pending request must be cleared too, or the
    // step would switch to an action that is gone.
    p.changeaction(p.AttackAction);
    p.EquipItem(131);
    EXPECT_EQ(p.AttackAction, nullptr);
    EXPECT_EQ(p.NewAction, nullptr);
    Step(2);
    EXPECT_TRUE(OnFoot(p));
}

} // namespace
} // namespace tarvek::herotest
