// tarvek-lint --data checks the item files and lists of the data folder's Items: what the game
// refuses, the pictures and sounds an item names, the files a list names.
#include "StuffWriter.h"
#include "items/ItemFile.h"
#include "tools/ToolTestSupport.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

// Builds a small data folder, runs the lint tool on it and checks the exit status and messages.
// SetUp lays down what a good item refers to, Item and the tests add item files and lists, and
// Lint runs the tool over the result. Sword is the valid record that the failing cases start from
// and spoil.
std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

class LintItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        fs::create_directories(dir / "data" / "Items");
        fs::create_directories(dir / "data" / "Art16");
        std::string error;
        // The sound is the one Sword names as its FailSound. Four bytes are enough, since the good
        // item passes with them: the name has to be found, not a playable wave.
        const std::vector<StuffEntry> levels{{"a.lvl", Text("x = 1\n")}}, sounds{{"pick.wav", Text("RIFF")}};
        ASSERT_TRUE(WriteStuffFile(dir / "data" / "maps_n_levels_n_junk.stuff", levels, error)) << error;
        ASSERT_TRUE(WriteStuffFile(dir / "data" / "sounds.stuff", sounds, error)) << error;
        ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Art16" / "swordicon.vsp", Text("x")));
    }
    // The file is named after the record's Key, so a second item needs a Key of its own or it
    // would replace the first.
    void Item(const TItemRecord& record)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(WriteItemFile(record, bytes, error)) << error;
        ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Items" / (record.Key + ".itm"), bytes));
    }
    ToolRun Lint() { return RunTool("tarvek-lint", {"--data", (dir / "data").string()}); }
    static TItemRecord Sword()
    {
        TItemRecord r;
        r.Key = r.Name = "sword";
        r.Category = kItemSword;
        r.Id = 7;
        r.Icon = "SwordIcon"; // found ignoring case, as the game finds it
        r.FailSound = "pick.wav";
        return r;
    }
    ScratchDir dir;
};

TEST_F(LintItems, AGoodItemAndItsListPass)
{
    Item(Sword());
    // The blank second line of the list must be passed over, not reported as a missing file.
    ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Items" / "all.res", Text("sword.itm\r\n\r\n")));
    const ToolRun run = Lint();
    EXPECT_EQ(run.status, 0) << run.output;
    // The three are a.lvl in the level archive, sword.itm and all.res.
    EXPECT_NE(run.output.find("checked 3 scripts, no problems"), std::string::npos) << run.output;
}

TEST_F(LintItems, MissingPicturesSoundsAndFilesAndRefusedItemsAreErrors)
{
    TItemRecord sword = Sword();
    sword.Icon = "noicon";
    sword.ProjectileSprite = "nobolt";
    sword.UseSound = "nosound.wav";
    Item(sword);
    // Starts again from the good record, so the category is all that is wrong with this item.
    TItemRecord wild = Sword();
    wild.Key = "wild";
    wild.Category = 1; // would pose as the hero
    Item(wild);
    ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Items" / "bad.itm", Text("itemfilx")));
    ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Items" / "all.res", Text("sword.itm\r\ngone.itm\r\n..\\up.itm\r\n")));
    const ToolRun run = Lint();
    EXPECT_EQ(run.status, 1);
    for (const char* text : {"sword.itm:0: error: Icon: file not found: Art16/noicon.vsp",
                             "ProjectileSprite: file not found: Art16/nobolt.vsp", "UseSound: sound not found: nosound.wav",
                             "wild.itm:0: error: the game refuses it: kind 1", "bad.itm:0: error: not an item file",
                             "all.res:2: error: file not found: Items/gone.itm", "all.res:3: error: not a name inside Items"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}

} // namespace

} // namespace tarvek
