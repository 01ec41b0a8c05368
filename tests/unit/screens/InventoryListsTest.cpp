// What the inventory and the shop show of a list of items: the icons of each list in kind order,
// the equipped ones, the icon names read back, and the texts of the message line and status page.
#include "items/tItemmList.h"
#include "screens/InventoryLists.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// Builds item records by hand and checks what the inventory and the shop make of them, without a
// world or a screen. One half fills a list and compares the icons picked from it, mostly reduced
// to their ids so that order and membership show in one comparison. The other half checks text:
// icon names parsed back into an id and a key, and message, price and status lines compared
// character by character, because their columns depend on exact padding.
TItemRecord Item(const std::string& key, int32_t kind, int32_t id)
{
    TItemRecord r;
    r.Key = r.Name = key;
    r.Category = kind;
    r.Id = id;
    r.Icon = "icon_" + key;
    return r;
}

std::vector<int32_t> Ids(const std::vector<IconEntry>& icons)
{
    std::vector<int32_t> ids;
    for (const IconEntry& icon : icons)
        ids.push_back(icon.id);
    return ids;
}

// Each test starts from the same nine items, whose ids 1 to 9 follow the order in which they were
// added.
class InventoryLists : public testing::Test {
protected:
    void SetUp() override
    {
        // Added oldest first: the list holds them newest first.
        for (const TItemRecord& r : {Item("sword", kItemSword, 1), Item("potion", kItemHealing, 2), Item("book", kItemBook, 3),
                                     Item("mail", kItemArmour, 4), Item("fire", kItemSpell, 5), Item("rope", kItemTool, 6),
                                     Item("key", kItemQuest, 7), Item("potion2", kItemHealing, 8),
                                     Item("helmet", kItemHelmet, 9)})
            list.AddItemm(r, 1);
    }
    tItemmList list;
};

TEST_F(InventoryLists, EachListShowsItsKindsInItsOrderNewestFirstWithinAKind)
{
    TEquipment none;
    // Kinds come before age: the book, 3, leads although both potions and the key are around it in
    // the list, and potion 8 precedes potion 2 because it was added later.
    EXPECT_EQ(Ids(IconsOfKinds(list, kItemIconKinds, none)), (std::vector<int32_t>{3, 8, 2, 7}))
        << "books, then healing (newest first), then quest items";
    EXPECT_EQ(Ids(IconsOfKinds(list, kToolIconKinds, none)), std::vector<int32_t>{6});
    EXPECT_EQ(Ids(IconsOfKinds(list, kMagicIconKinds, none)), std::vector<int32_t>{5});
    // The order is sword, armour, helmet, as the kinds are listed; that the ids rise is chance.
    EXPECT_EQ(Ids(IconsOfKinds(list, kWeaponIconKinds, none)), (std::vector<int32_t>{1, 4, 9}));
    EXPECT_TRUE(IconsOfKinds(tItemmList{}, kItemIconKinds, none).empty());
}

TEST_F(InventoryLists, EquippedItemsAreMarkedAndListedSlotBySlot)
{
    TEquipment e;
    e.SwordSlot = 1;
    e.ArmorSlot = 4;
    // Item 5 is a spell, yet it is listed from this slot below: a slot is matched by id alone, not
    // by kind.
    e.ToolSlot = 5;
    e.ItemSlot = 2;
    e.HelmetSlot = 99; // not in the list: left out
    const auto weapons = IconsOfKinds(list, kWeaponIconKinds, e);
    // Must hold before the entries are indexed.
    ASSERT_EQ(weapons.size(), 3u);
    EXPECT_TRUE(weapons[0].special);
    EXPECT_TRUE(weapons[1].special);
    EXPECT_FALSE(weapons[2].special) << "the helmet in the list is not the one in the slot";
    // The order is that of the slots, not of the ids or the list, so 5 from the tool slot comes
    // before 2 from the item slot. The helmet slot's 99 finds no item and adds nothing.
    EXPECT_EQ(Ids(EquippedIcons(list, e)), (std::vector<int32_t>{1, 4, 5, 2}));
    EXPECT_EQ(weapons[0].name, "sword");
    EXPECT_EQ(weapons[0].icon, "icon_sword");
}

TEST_F(InventoryLists, TheShopListsEveryKindInOrderButWhatIsNotForSale)
{
    TItemRecord letter = Item("letter", kItemQuest, 1492);
    letter.NotForSale = true;
    list.AddItemm(letter, 1);
    // Its kind belongs to none of the shop's groups, so it is left out even though nothing marks
    // it as not for sale.
    list.AddItemm(Item("stone", 5, 50), 1); // no item kind
    // Armour 4, healing 8 and 2, quest 7, tool 6, spell 5, sword 1, book 3, helmet 9. The letter
    // would stand just before 7, being the newer quest item.
    EXPECT_EQ(Ids(ShopIcons(list)), (std::vector<int32_t>{4, 8, 2, 7, 6, 5, 1, 3, 9}));
}

TEST(InventoryIconNames, OnlyIconNamesAreReadBack)
{
    struct Case {
        const char* name;
        bool icon;
        int32_t id;
        const char* key;
    };
    // An icon name is a number above zero, ID, another number, a bar and the key, which may be
    // empty or hold spaces. The refused ones each break one part: letters before or within the
    // first number, no number, zero, no digits after ID, a number too large, or no bar. SIDE1 and
    // GUIDE matter because they contain ID by chance.
    const Case cases[] = {
        {"201ID0|sword", true, 201, "sword"},
        {"7ID12|red incense", true, 7, "red incense"},
        {"1ID0|", true, 1, ""},
        {"SIDE1", false, 0, ""},
        {"GUIDE|x", false, 0, ""},
        {"ID0|sword", false, 0, ""},
        {"0ID1|x", false, 0, ""},
        {"2a1ID0|x", false, 0, ""},
        {"201IDx|sword", false, 0, ""},
        {"99999999999ID0|x", false, 0, ""},
        {"201ID0", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto ref = ParseIconName(c.name);
        EXPECT_EQ(ref.has_value(), c.icon) << c.name;
        // A wrong result has been reported above; this keeps an empty one from being read.
        if (ref && c.icon) {
            EXPECT_EQ(ref->id, c.id) << c.name;
            EXPECT_EQ(ref->name, c.key) << c.name;
        }
    }
    // Ties the parser to the function that writes the names, so that a change of format in only
    // one of them shows.
    EXPECT_EQ(ParseIconName(TButtonList::IconName(42, 3, "cider"))->id, 42);
}

TEST(InventoryTexts, TheMessageLineShowsNameBonusAndCount)
{
    TItemRecord sword = Item("sword", kItemSword, 1);
    sword.Power = 5;
    sword.Count = 1;
    // The bonus takes three places and the count two, so 5 becomes two blanks and a digit, while
    // 12 and x10 use up more of the room.
    EXPECT_EQ(InventoryInfoLine(sword, false), "sword                 STR  +  5   x 1");
    TItemRecord mail = Item("mail", kItemArmour, 2);
    mail.Defence = 12;
    mail.Count = 3;
    EXPECT_EQ(InventoryInfoLine(mail, false), "mail                  DEF  + 12   x 3");
    TItemRecord potion = Item("potion", kItemHealing, 3);
    potion.Count = 10;
    EXPECT_EQ(InventoryInfoLine(potion, false), "potion                   x10");
    TItemRecord fire = Item("fire", kItemSpell, 4);
    fire.Power = 4;
    EXPECT_EQ(InventoryInfoLine(fire, true), "fire                  ") << "the magic panel shows only the name";
    TItemRecord longName = Item("a very long name of an item", kItemQuest, 5);
    // A name wider than its column is not cut but pushes the rest to the right; the count was not
    // set and shows as 0.
    EXPECT_EQ(InventoryInfoLine(longName, false), "a very long name of an item   x 0");

    // The shop line gives the bonus two places instead of three and leaves out the count.
    EXPECT_EQ(ShopInfoLine(mail), "mail                      DEF  +12");
    EXPECT_EQ(ShopInfoLine(sword), "sword                     STR  + 5");
    // With no bonus to show, the name stands without trailing blanks.
    EXPECT_EQ(ShopInfoLine(potion), "potion");
    // The number has six places, so 65535 gets one blank before it and seven digits leave none.
    EXPECT_EQ(PriceText("GOLD", 65535), "GOLD 65535");
    EXPECT_EQ(PriceText("GOLD", 1234567), "GOLD1234567") << "a wider number keeps its digits";
}

TEST(InventoryTexts, TheStatusPageRightAlignsEachNumber)
{
    StatusNumbers n;
    n.level = 3;
    n.hitPoints = 45;
    n.maxHitPoints = 120;
    n.magicPoints = 7;
    n.maxMagicPoints = 30;
    n.experience = 1234;
    n.nextExperience = 2000;
    n.strength = 9;
    n.defence = 11;
    const StatusTexts t = MakeStatusTexts(n, " HP", " MP");
    EXPECT_EQ(t.level, " 3");
    // Points are padded to three places on both sides of the slash, level and strength to two,
    // experience to six, so the columns stay put as the numbers grow.
    EXPECT_EQ(t.hp, " 45/120 HP");
    EXPECT_EQ(t.mp, "  7/ 30 MP");
    EXPECT_EQ(t.experience, "  1234");
    EXPECT_EQ(t.nextExperience, "  2000");
    EXPECT_EQ(t.strength, " 9");
    EXPECT_EQ(t.defence, "11");
    EXPECT_EQ(PieceText("+", 4), "+ 4");
}

} // namespace

} // namespace tarvek
