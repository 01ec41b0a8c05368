// The item database: item lists, and the record of every item loaded that the inventory relies on
// when the current level's list lacks an item.
#include "items/ItemFixtures.h"
#include "items/ItemDatabase.h"
#include "media/MediaFixtures.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvek {

namespace {

using itemfixtures::Bytes;
using itemfixtures::FileOf;
using itemfixtures::Item;

// Runs the database on files held in memory and notes the name of every read, so a test can check
// which files were asked for as well as what was loaded.
class ItemDatabaseTest : public ::testing::Test {
protected:
    // The reader uses files and reads, which are declared after db and so constructed later. It
    // must not be called before the fixture is complete.
    ItemDatabase db{[this](std::string_view name) -> std::optional<std::vector<uint8_t>> {
        // Noted before the lookup, so a request for a missing file counts as well.
        reads.emplace_back(name);
        auto it = files.find(std::string(name));
        if (it == files.end())
            return std::nullopt;
        return it->second;
    }};

    // The map is searched by exact name, so these helpers have to build the same folder prefix and
    // ending as the database.
    void item(const std::string& file, const TItemRecord& record) { files["Items\\" + file] = FileOf(record); }
    void list(const std::string& name, std::string_view text) { files["Items\\" + name + ".res"] = Bytes(text); }
    int readsOf(const std::string& name) const { return static_cast<int>(std::count(reads.begin(), reads.end(), name)); }

    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> reads;
};

TEST_F(ItemDatabaseTest, ListLinesAreTrimmedAndUnsafeOnesSkipped)
{
    item("sword.itm", Item("sword", 1, kItemSword));
    item("key.itm", Item("key", 2));
    item("lamp.itm", Item("lamp", 3));
    list("town", "sword.itm\r\n\r\n  key.itm  \r\n..\\lamp.itm\r\nC:\\lamp.itm\r\n/lamp.itm\r\nmissing.itm\r\n\tlamp.itm");
    EXPECT_TRUE(db.LoadItemList("town"));
    std::vector<std::string> keys;
    for (const auto& e : db.Level().Entries())
        keys.push_back(e->Key);
    // Entries come newest first: sword, key and lamp were loaded in that order and are listed in
    // reverse.
    EXPECT_EQ(keys, (std::vector<std::string>{"lamp", "key", "sword"}));
    // A line that leads out of the folder is dropped before any read, while a missing file is
    // tried once and then passed over.
    EXPECT_EQ(readsOf("Items\\..\\lamp.itm"), 0);
    EXPECT_EQ(readsOf("Items\\missing.itm"), 1);

    // The line with d is refused although it would end up inside the folder: a parent step is
    // enough. A plain subfolder is accepted.
    EXPECT_EQ(ParseItemList(Bytes("a.itm\n\n b.itm \r\n..\\c.itm\nd\\..\\e.itm\nsub\\f.itm"), "x"),
              (std::vector<std::string>{"a.itm", "b.itm", "sub\\f.itm"}));
}

TEST_F(ItemDatabaseTest, EachListStartsTheLevelAfresh)
{
    item("sword.itm", Item("sword", 1, kItemSword));
    item("key.itm", Item("key", 2));
    list("a", "sword.itm");
    list("b", "key.itm");
    ASSERT_TRUE(db.LoadItemList("a"));
    ASSERT_TRUE(db.LoadItemList("b"));
    // A count of 1 shows that the sword of the first list is gone.
    EXPECT_EQ(db.Level().Count(), 1u);
    EXPECT_TRUE(db.Level().FindKey("key"));
    // A missing or unsafe list still empties the level's list.
    EXPECT_FALSE(db.LoadItemList("nosuch"));
    EXPECT_EQ(db.Level().Count(), 0u);
    // Fills the level again, so that the refused names below have something to empty.
    ASSERT_TRUE(db.LoadItemList("b"));
    EXPECT_FALSE(db.LoadItemList("..\\b"));
    EXPECT_FALSE(db.LoadItemList(""));
    EXPECT_EQ(db.Level().Count(), 0u);
    EXPECT_EQ(readsOf("Items\\..\\b.res"), 0);
}

TEST_F(ItemDatabaseTest, TheFirstFileOfAKeyWins)
{
    TItemRecord first = Item("sword", 1, kItemSword);
    first.Power = 3;
    // Keys are compared without regard to case, so this counts as a second sword.
    TItemRecord second = Item("Sword", 2, kItemSword);
    second.Power = 9;
    item("a.itm", first);
    item("b.itm", second);
    list("l", "a.itm\nb.itm");
    db.LoadItemList("l");
    ASSERT_EQ(db.Level().Count(), 1u);
    EXPECT_EQ(db.Level().GetNode(0)->Power, 3);
    EXPECT_EQ(db.Level().GetNode(0)->Id, 1);
}

// Only a repeated key drops an item. A repeated number keeps both and logs the later item with the
// name of the earlier one.
TEST_F(ItemDatabaseTest, TwoKeysOfOneNumberAreBothKeptAndLogged)
{
    item("a.itm", Item("apple", 7));
    item("b.itm", Item("bread", 7));
    list("l", "a.itm\nb.itm");
    // Logging has to be on while the items load, and is switched off again so later tests stay
    // quiet.
    SetLogEnabled(true);
    ::testing::internal::CaptureStderr();
    db.LoadItemList("l");
    const std::string log = ::testing::internal::GetCapturedStderr();
    SetLogEnabled(false);
    EXPECT_EQ(db.Level().Count(), 2u);
    EXPECT_EQ(db.Level().FindKey("apple")->Id, 7);
    EXPECT_NE(log.find("item bread: item number 7 is also apple's"), std::string::npos) << log;
}

TEST_F(ItemDatabaseTest, RefusedItemsAreInNoList)
{
    item("ghost.itm", Item("ghost", 4, 1)); // kind 1 would be taken for the hero
    item("coin.itm", Item("coin", 5, 17));  // kind 17 for money
    item("good.itm", Item("good", 6));
    list("l", "ghost.itm\ncoin.itm\ngood.itm");
    // The refused items are listed here too, so the wider search cannot bring them in either.
    list("allresources", "ghost.itm\ncoin.itm\ngood.itm");
    ASSERT_TRUE(db.LoadItemList("l"));
    EXPECT_EQ(db.Level().Count(), 1u);
    EXPECT_EQ(db.FindKnown("ghost"), nullptr);
    EXPECT_EQ(db.FindKnownId(5), nullptr);
    // The good item is in both lists but is known once.
    EXPECT_EQ(db.Known().Count(), 1u);
}

TEST_F(ItemDatabaseTest, ItemsOfEarlierLevelsAreStillKnown)
{
    TItemRecord vinegar = Item("vinegar", 911);
    item("cider.itm", Item("cider", 910));
    item("vinegar.itm", vinegar);
    item("bell.itm", Item("bell", 1));
    list("cellar", "cider.itm\nvinegar.itm");
    list("chapel", "bell.itm");
    db.LoadItemList("cellar");
    db.LoadItemList("chapel");
    // The level holds the chapel's items alone; the vinegar is left to the record of known items.
    EXPECT_FALSE(db.Level().FindKey("vinegar"));
    auto found = db.FindKnown("VINEGAR");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id, 911);
    EXPECT_EQ(db.FindKnownId(910)->Key, "cider");
    EXPECT_EQ(db.FindKnown("bell")->Id, 1);
    EXPECT_EQ(readsOf("Items\\allresources.res"), 0) << "no need to look further";
}

TEST_F(ItemDatabaseTest, AnItemNoListLoadedIsFoundInAllResourcesOnce)
{
    item("candle.itm", Item("candle", 40));
    item("bell.itm", Item("bell", 1));
    list("chapel", "bell.itm");
    list("allresources", "bell.itm\ncandle.itm");
    db.LoadItemList("chapel");
    // The first lookup misses among the known items and so loads the list of all resources.
    ASSERT_NE(db.FindKnown("Candle"), nullptr);
    EXPECT_EQ(db.FindKnown("candle")->Id, 40);
    EXPECT_EQ(db.FindKnownId(40)->Key, "candle");
    EXPECT_EQ(db.FindKnown("lamp"), nullptr);
    EXPECT_EQ(db.FindKnownId(41), nullptr);
    // Two more lookups failed since, yet the list was read once: a miss does not start the search
    // again.
    EXPECT_EQ(readsOf("Items\\allresources.res"), 1);
    EXPECT_FALSE(db.Level().FindKey("candle")) << "the level's list decides placement and stock";

    // Clearing forgets the items and also that the full list was read, so the next miss reads it a
    // second time.
    db.Clear();
    EXPECT_EQ(db.Known().Count(), 0u);
    EXPECT_NE(db.FindKnown("candle"), nullptr);
    EXPECT_EQ(readsOf("Items\\allresources.res"), 2);
}

class GameItemsTest : public fixtures::DataFolderTest {
protected:
    void TearDown() override
    {
        // The game's database outlives the test, so its items would otherwise be known in the next
        // one.
        GameItems().Clear();
        DataFolderTest::TearDown();
    }
};

TEST_F(GameItemsTest, TheLevelHookLoadsFromTheDataFolderIgnoringCase)
{
    // The names on disk differ in case from those asked for below.
    fixtures::WriteFile(data() / "items" / "Sword.ITM", FileOf(Item("sword", 1, kItemSword)));
    fixtures::WriteFile(data() / "items" / "Town.res", Bytes("sword.itm\n"));
    EXPECT_TRUE(LoadItemList("town"));
    EXPECT_NE(GameItems().Level().FindKey("sword"), nullptr);
    // A failed load empties the level, but the sword stays known.
    EXPECT_FALSE(LoadItemList("forest"));
    EXPECT_EQ(GameItems().Level().Count(), 0u);
    EXPECT_NE(GameItems().FindKnown("sword"), nullptr);
}

} // namespace

} // namespace tarvek
