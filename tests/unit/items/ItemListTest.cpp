// tItemmList: stacking by key, lookups, removal, saturation and the saved inventory lines.
#include "items/ItemFixtures.h"
#include "items/tItemmList.h"

#include <gtest/gtest.h>

#include <climits>

namespace tarvek {

namespace {

using itemfixtures::Item;

// Keeps the order in which Entries() yields the records, so comparing the result checks the order
// of the list as well as its contents.
std::vector<std::string> Keys(const tItemmList& list)
{
    std::vector<std::string> keys;
    for (const auto& e : list.Entries())
        keys.push_back(e->Key);
    return keys;
}

TEST(ItemList, AddsCopiesNewestFirstAndStacksByKeyIgnoringCase)
{
    tItemmList list;
    TItemRecord sword = Item("sword", 1, kItemSword);
    sword.Power = 5;
    // Both prop fields start at 9 so that the zero read back from the stored entry can only come
    // from AddItemm clearing them in its copy.
    sword.PropX = 9;
    sword.PropY = 9;
    list.AddItemm(sword, 2);
    list.AddItemm(Item("key", 2), 1);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"key", "sword"}));
    // Index 0 is the newest entry, so the sword, added first, is found at index 1.
    EXPECT_EQ(list.GetNode(1)->PropX, 0) << "a new entry has no prop position";
    sword.Power = 99; // the caller's record is copied, never shared
    EXPECT_EQ(list.GetNode(1)->Power, 5);

    // A second record of the same key only adds to the count: the first data stays.
    TItemRecord other = Item("SWORD", 3, kItemSword);
    other.Power = 50;
    // The sword had a count of 2 and gains 3, giving 5, while the power 50 and the number 3 of
    // this second record are dropped.
    auto entry = list.AddItemm(other, 3);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(entry->Count, 5);
    EXPECT_EQ(entry->Power, 5);
    EXPECT_EQ(entry->Id, 1);
    // Two entries fill indexes 0 and 1, so 2 is the first index past the end and must give null.
    EXPECT_EQ(list.GetNode(2), nullptr);
}

TEST(ItemList, LookupsByKeyAndNumber)
{
    tItemmList list;
    list.AddItemm(Item("candle", 12), 1);
    list.AddItemm(Item("vinegar", 13), 1);
    EXPECT_EQ(list.FindKey("Candle")->Id, 12);
    // Only case is ignored: the start of a key does not match, the whole of it must.
    EXPECT_EQ(list.FindKey("candl"), nullptr);
    EXPECT_EQ(list.FindItemNumber(13)->Key, "vinegar");
    EXPECT_TRUE(list.FindItem(12));
    EXPECT_FALSE(list.FindItem(14));

    // Filled beforehand, so that a failed lookup that wrote to its destination would show up in
    // the key.
    TItemRecord dest = Item("untouched", 77);
    EXPECT_FALSE(list.FindResource("lamp", dest));
    EXPECT_FALSE(list.FindResourceById(14, dest));
    EXPECT_EQ(dest.Key, "untouched");
    EXPECT_TRUE(list.FindResource("VINEGAR", dest));
    EXPECT_EQ(dest.Id, 13);
    dest.Count = 40; // a copy
    EXPECT_EQ(list.FindKey("vinegar")->Count, 1);
    EXPECT_TRUE(list.FindResourceById(12, dest));
    EXPECT_EQ(dest.Key, "candle");
}

TEST(ItemList, RemoveItem)
{
    // The answer column is checked twice, as the return value and as the presence of the entry
    // afterwards, because true means that the entry is still in the list.
    struct Case {
        const char* what;
        int32_t count, delta;
        bool removeAll;
        bool answer;    // false: the entry went
        int32_t left;   // the count when it stays
    };
    // The entry goes once count plus delta falls to zero or below: 5 - 2 leaves 3, while 1 - 2 is
    // already negative. With removeAll the delta no longer matters. In the last row the plain sum
    // would pass below INT_MIN, and if it wrapped round to a large positive number the entry would
    // wrongly stay.
    const Case cases[] = {
        {"the last one", 1, -1, false, false, 0},
        {"one of five", 5, -1, false, true, 4},
        {"a lifted potion of five", 5, -2, false, true, 3},
        {"a lifted potion, the only one", 1, -2, false, false, 0},
        {"two of two", 2, -2, false, false, 0},
        {"all of five", 5, -1, true, false, 0},
        {"all, delta 0", 5, 0, true, false, 0},
        {"delta 0 keeps it", 3, 0, false, true, 3},
        {"no underflow", INT_MIN + 1, -5, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tItemmList list;
        list.AddItemm(Item("potion", 906), c.count);
        list.AddItemm(Item("other", 5), 1);
        EXPECT_EQ(list.RemoveItem(906, c.delta, c.removeAll), c.answer);
        auto entry = list.FindItemNumber(906);
        EXPECT_EQ(entry != nullptr, c.answer);
        if (entry)
            EXPECT_EQ(entry->Count, c.left);
        // The neighbour with another number must survive each case, also where the potion entry is
        // taken out.
        EXPECT_TRUE(list.FindItem(5));
    }
    tItemmList list;
    list.AddItemm(Item("a", 1), 1);
    EXPECT_TRUE(list.RemoveItem(2, -1, true)) << "nothing to remove answers true";
    EXPECT_EQ(list.Count(), 1u);
}

TEST(ItemList, AnEquippedEntryOutlivesItsRemoval)
{
    tItemmList list;
    // AddItemm hands out a shared pointer to the stored entry, so the record lives on after the
    // list has dropped its own reference.
    std::shared_ptr<TItemRecord> held = list.AddItemm(Item("wand", 30, kItemSpell), 1);
    list.RemoveItem(30, -1, false);
    EXPECT_FALSE(list.FindItem(30));
    held->Ammo = 3; // still a live record for whoever holds it
    EXPECT_EQ(held->Key, "wand");
}

TEST(ItemList, CountsAndAmmunitionSaturate)
{
    tItemmList list;
    list.AddItemm(Item("arrow", 8, kItemAmmunition), INT_MAX - 1);
    // INT_MAX - 1 plus 5 would overflow, so the count stops at INT_MAX.
    EXPECT_EQ(list.AddItemm(Item("arrow", 8), 5)->Count, INT_MAX);
    list.AddAmmo(8, 200); // a full number, not a signed byte
    EXPECT_EQ(list.FindItemNumber(8)->Ammo, 200);
    list.AddAmmo(8, INT_MAX);
    EXPECT_EQ(list.FindItemNumber(8)->Ammo, INT_MAX);
    // ChangeAmmo sets the number where AddAmmo adds to it: after INT_MAX the result is -4 itself,
    // not INT_MAX - 4.
    list.ChangeAmmo(8, -4);
    EXPECT_EQ(list.FindItemNumber(8)->Ammo, -4);
    list.AddAmmo(99, 1); // no such entry: nothing happens
    EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
}

TEST(ItemList, ChangeNodeOverwritesTheEntryWithThatNumber)
{
    tItemmList list;
    list.AddItemm(Item("a", 1), 1);
    list.AddItemm(Item("b", 2), 1);
    TItemRecord changed = Item("b", 2);
    changed.Power = 7;
    changed.Count = 4;
    list.ChangeNode(changed);
    EXPECT_EQ(list.FindItemNumber(2)->Power, 7);
    // The count is overwritten along with the rest, from 1 to 4, whereas AddItemm would have added
    // to it.
    EXPECT_EQ(list.FindItemNumber(2)->Count, 4);
    EXPECT_EQ(list.FindItemNumber(1)->Power, 0);
    // No entry has number 3, so nothing is changed and, as the count shows, nothing is added.
    list.ChangeNode(Item("c", 3));
    EXPECT_EQ(list.Count(), 2u);
}

TEST(ItemList, SaveLinesNewestFirstWithoutChangingEntries)
{
    tItemmList list;
    TItemRecord a = Item("apple", 1);
    // The name differs from the key in case, which shows that the saved line is built from the key
    // and that saving leaves the name as it was.
    a.Name = "Apple";
    list.AddItemm(a, 2);
    list.AddItemm(Item("bread", 2), 1);
    EXPECT_EQ(list.SaveLines(), (std::vector<std::string>{"giveitem(bread,1)", "giveitem(apple,2)"}));
    EXPECT_EQ(list.FindKey("apple")->Name, "Apple");
    list.ResetList();
    EXPECT_TRUE(list.SaveLines().empty());
}

} // namespace

} // namespace tarvek
