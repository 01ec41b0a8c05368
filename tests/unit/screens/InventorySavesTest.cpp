// What a saved game keeps of the hero's equipment and how a load puts it on again, on a hero in a
// small world with an item database read from item files.
#include "actors/HeroFixture.h"

#include "actors/hero/HeroEquipment.h"
#include "items/ItemDatabase.h"
#include "screens/InventorySaves.h"

namespace tarvek {

namespace {

using namespace herotest;

// Key and Name get the same text, so the saved names checked below match the keys that the hero's
// items are fetched by. The icon "ic" is the picture set that SetUp writes.
TItemRecord Item(const std::string& key, int32_t kind, int32_t id)
{
    TItemRecord r;
    r.Key = r.Name = key;
    r.Category = kind;
    r.Id = id;
    r.FrameMultiplier = 1;
    r.Icon = "ic";
    return r;
}

class InventorySaves : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        WriteSet("ic", 1, 0x2e00, 20, 20);
        // The bonuses differ so that sums tell which pieces count: mail 4 and shield 2 make a
        // defence of 6, and the sword's 5 on a strength of 3 makes 8.
        TItemRecord mail = Item("mail", kItemArmour, 20);
        mail.Defence = 4;
        TItemRecord shield = Item("shield", kItemShield, 24);
        shield.Defence = 2;
        TItemRecord sword = Item("sword", kItemSword, 28);
        sword.Power = 5;
        TItemRecord rope = Item("rope", kItemTool, 26);
        rope.Ammo = 9;
        Database({mail, shield, sword, rope, Item("potion", kItemHealing, 22), Item("letter", kItemQuest, kLetterItem)});
        PlaceHero(200, 200);
        hero->BaseAttack = 3;
        hero->Strength = 3;
        // All six items go into the inventory but none is put on, so each test picks its own
        // outfit. A failed ASSERT leaves SetUp at once.
        for (const char* key : {"mail", "shield", "sword", "rope", "potion", "letter"})
            ASSERT_TRUE(hero->GetItem(key, 1));
    }
    void TearDown() override
    {
        // The item database is reached through a global, so it is emptied here or the next test
        // would start with these records.
        GameItems().Clear();
        HeroFixture::TearDown();
    }
};

TEST_F(InventorySaves, EverySlotIsKeptWithTheToolsChargesAndPutOnAgain)
{
    for (int32_t id : {20, 24, 28, 26, 22})
        hero->EquipItem(id);
    // The rope's record says 9, so a saved 3 can only have been read from the hero's own list.
    hero->PlayerResourceList.ChangeAmmo(26, 3);
    const SavedEquipment saved = EquipmentOfHero(*hero);
    EXPECT_EQ(saved.armour.id, 20);
    EXPECT_EQ(saved.armour.name, "mail");
    EXPECT_EQ(saved.shield.id, 24);
    EXPECT_EQ(saved.sword.id, 28);
    // No helmet was ever put on: an empty slot is saved as id 0 with an empty name.
    EXPECT_EQ(saved.helmet.id, 0);
    EXPECT_EQ(saved.helmet.name, "");
    EXPECT_EQ(saved.tool.id, 26);
    EXPECT_EQ(saved.item.id, 22);
    EXPECT_EQ(saved.toolAmmo, 3);

    // Another outfit, the tool's charges back at the file's: the load puts the saved one on.
    hero->EquipItem(24);
    hero->EquipItem(26);
    // With the charges at 9 again, the 3 expected after the load must come from the saved state.
    hero->PlayerResourceList.ChangeAmmo(26, 9);
    RestoreHeroEquipment(*hero, saved);
    EXPECT_EQ(hero->Equipment.ArmorSlot, 20);
    EXPECT_EQ(hero->Equipment.ShieldSlot, 24);
    EXPECT_EQ(hero->Equipment.SwordSlot, 28);
    EXPECT_EQ(hero->Equipment.ToolSlot, 26);
    EXPECT_EQ(hero->Equipment.ItemSlot, 22);
    // Mail 4 and shield 2 give 6. A bonus left over from the outfit worn before the load, or added
    // twice, would make it larger.
    EXPECT_EQ(hero->DefenceBonus, 6) << "each piece's bonus once";
    EXPECT_EQ(hero->Strength, 8);
    EXPECT_EQ(hero->PlayerResourceList.FindItemNumber(26)->Ammo, 3);
    EXPECT_NE(hero->AttackAction, nullptr);
    EXPECT_NE(hero->ToolAction, nullptr);
}

TEST_F(InventorySaves, WhatTheInventoryLacksOrWouldActIsNotPutOn)
{
    hero->EquipItem(20);
    SavedEquipment saved;
    saved.sword = {"sword", 28};
    saved.shield = {"lost", 77};         // not in the inventory
    saved.item = {"letter", kLetterItem}; // would open the letter
    saved.tool = {"rope", 26};
    saved.toolAmmo = 0;                  // no charges saved: the tool keeps its own
    int letters = 0;
    // The whole set of hooks is copied and put back after the load, because the lambda refers to a
    // local counter and must not outlive this test.
    const EquipmentHooks before = gEquipmentHooks();
    gEquipmentHooks().showLetter = [&letters] { ++letters; };
    RestoreHeroEquipment(*hero, saved);
    gEquipmentHooks() = before;
    // The saved state was built by hand with its armour left unset, so the load has to empty that
    // slot and take the mail's 4 off the defence.
    EXPECT_EQ(hero->Equipment.ArmorSlot, 0) << "the armour worn before the load is off";
    EXPECT_EQ(hero->DefenceBonus, 0);
    EXPECT_EQ(hero->Equipment.SwordSlot, 28);
    EXPECT_EQ(hero->Equipment.ShieldSlot, 0);
    EXPECT_EQ(hero->Equipment.ItemSlot, 0);
    EXPECT_EQ(letters, 0);
    EXPECT_EQ(hero->PlayerResourceList.FindItemNumber(26)->Ammo, 9);
    EXPECT_EQ(EquipmentOfHero(*hero).toolAmmo, 9);
}

} // namespace

} // namespace tarvek
