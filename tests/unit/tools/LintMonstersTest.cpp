// tarvek-lint's monster check: the monsters a level places must be in the list its header
// names, and the list's files must exist, read back and name sprite sets and sounds that exist.
#include "StuffWriter.h"
#include "Vsp16Writer.h"
#include "actors/monsters/MonsterFile.h"
#include "tools/ToolTestSupport.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

// The characters alone, without the terminating zero: "MST" becomes three bytes.
std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// Names only the wander block; a test that needs other blocks fills them in afterwards. An empty
// sound leaves the list empty instead of adding a nameless entry.
MonsterDef Rat(const std::string& sprite, const std::string& sound)
{
    MonsterDef d;
    d.hitPoints = 5;
    d.block(MonsterBlockId::Wander).sprite = sprite;
    if (!sound.empty())
        d.block(MonsterBlockId::Wander).sounds = {sound};
    return d;
}

// Each test gets its own fixture and so its own data folder, holding one rat that lints without a
// fault. The helpers write files by name, so a test replaces just the part it wants wrong.
class LintMonsters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure during SetUp keeps gtest from running the test body, even one raised in
        // a helper, where ASSERT leaves only that helper.
        ASSERT_TRUE(dir.ok());
        fs::create_directories(dir / "data" / "Monsters");
        fs::create_directories(dir / "data" / "Art16");
        std::string error;
        // The one sound there is. Four bytes will do, as the check goes by the name.
        const std::vector<StuffEntry> sounds{{"squeak.wav", Text("RIFF")}};
        ASSERT_TRUE(WriteStuffFile(dir / "data" / "sounds.stuff", sounds, error)) << error;
        // 16 frames make 4 for each of 4 facings, so the rat's own set draws no message.
        Set("rat", 16);
        Monster("rat", Rat("rat", "squeak.wav"));
        List("den.mst", "rat.monster\n");
    }
    void Set(const std::string& name, int frames)
    {
        std::vector<Vsp16Frame> set(static_cast<size_t>(frames), Vsp16Frame{2, 2, {1, 1, 1, 1}});
        std::string error;
        ASSERT_TRUE(WriteVsp16(dir / "data" / "Art16" / (name + ".vsp"), set, error)) << error;
    }
    void Level(const std::string& body)
    {
        std::string error;
        const std::string text = "map = \"m\"\ntileset = \"t\"\n" + body;
        // Empty members are enough for the map and tile set named above to be found.
        const std::vector<StuffEntry> members{{"a.lvl", Text(text)}, {"m.map", {}}, {"t.Tiles", {}}};
        ASSERT_TRUE(WriteStuffFile(dir / "data" / "maps_n_levels_n_junk.stuff", members, error)) << error;
    }
    void List(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Monsters" / name, Text(text)));
    }
    void Monster(const std::string& name, const MonsterDef& def)
    {
        ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Monsters" / (name + ".monster"), WriteMonsterFile(def)));
    }
    ToolRun Lint() { return RunTool("tarvek-lint", {"--data", (dir / "data").string()}); }
    ScratchDir dir;
};

TEST_F(LintMonsters, PlacedMonstersOfTheListPass)
{
    // "Rat" must match rat.monster whatever its case, and "default" must pass although the archive
    // holds no default.iteminfo.
    Level("monsterlist = \"den\"\ncreatemonster(rat, 10, 20, default)\nmonsterpopup(Rat, 30, 40)\n");
    const ToolRun run = Lint();
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(LintMonsters, EachFaultIsNamedWithItsLine)
{
    struct Case {
        const char* what;
        std::string level;
        std::string list;
        std::string expected;
    };
    // A missing list is reported at the monsterlist line, 3, not at the placement below it. A list
    // is checked even when the level places nothing. In the last case rat and a to j make 11
    // names, and the error sits on the eleventh, the first too many.
    const std::vector<Case> cases = {
        {"a monster the list lacks", "monsterlist = \"den\"\ncreatemonster(bat, 1, 2)\n", "rat.monster\n",
         "a.lvl:4: error: monster not in Monsters/den.mst: bat.monster"},
        {"a list that is not there", "monsterlist = \"cave\"\ncreatemonster(rat, 1, 2)\n", "rat.monster\n",
         "a.lvl:3: error: file not found: Monsters/cave.mst"},
        {"a monster file that is not there", "monsterlist = \"den\"\n", "rat.monster\nghost.monster\n",
         "den.mst:2: error: file not found: Monsters/ghost.monster"},
        {"more than ten monsters", "monsterlist = \"den\"\n",
         "rat.monster\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\n", "den.mst:11: error: more than 10 monsters"},
    };
    // The cases share one folder, so each turn rewrites both the level and the list, and nothing
    // of the case before remains.
    for (const Case& c : cases) {
        Level(c.level);
        List("den.mst", c.list);
        const ToolRun run = Lint();
        // Exactly 1, since RunTool gives -1 for a run that did not exit normally, which must not
        // pass for a fault found.
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << "\n" << run.output;
    }
}

TEST_F(LintMonsters, MonsterFilesNeedTheirSpritesSoundsAndLayout)
{
    Level("monsterlist = \"den\"\ncreatemonster(rat, 1, 2)\n");
    // Replaces the good rat. It is still in the list, so the placement is fine and its faults are
    // reported at its line in den.mst, not in a.lvl.
    Monster("rat", Rat("mouse", "roar.wav"));
    ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Monsters" / "junk.monster", Text("MST")));
    List("den.mst", "rat.monster\njunk.monster\n");
    const ToolRun run = Lint();
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("den.mst:1: error: rat.monster: sprite set not found: Art16/mouse.vsp"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("den.mst:1: error: rat.monster: sound not found: roar.wav"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("den.mst:2: error: not a monster file the game reads: Monsters/junk.monster"),
              std::string::npos)
        << run.output;
}

TEST_F(LintMonsters, ALevelWithoutAListIsWarned)
{
    Level("createmonster(rat, 1, 2)\n");
    // --werror turns the warning into exit code 1, while the message still says "warning".
    const ToolRun run = RunTool("tarvek-lint", {"--werror", "--data", (dir / "data").string()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("a.lvl:3: warning: no monsterlist in this level"), std::string::npos) << run.output;
}

TEST_F(LintMonsters, SpriteSetsMustFitTheBehavioursThatReadThem)
{
    Level("monsterlist = \"den\"\n");
    MonsterDef rat = Rat("rat", "");
    rat.block(MonsterBlockId::Hit).sprite = "tiny";
    rat.block(MonsterBlockId::Death).sprite = "odd";
    rat.block(MonsterBlockId::Wait).sprite = "huge";
    Monster("rat", rat);
    // 3 frames cannot give each of 4 facings one; 18 leaves 2 over after 4 times 4; 32 divides
    // evenly but is 2 past the 30 that the wait behaviour loads.
    Set("tiny", 3);
    Set("odd", 18);
    Set("huge", 32);
    const ToolRun run = RunTool("tarvek-lint", {"--werror", "--data", (dir / "data").string()});
    EXPECT_EQ(run.status, 1) << run.output;
    for (const char* expected :
         {"error: rat.monster [hit]: Art16/tiny.vsp has 3 frames: fewer than one a facing",
          "warning: rat.monster [death]: Art16/odd.vsp has 18 frames, not a multiple of 4",
          "warning: rat.monster [wait]: Art16/huge.vsp has 32 frames; the behaviour loads 30",
          // the hit reaction plays it whatever its block names
          "error: rat.monster: sound not found: hit.wav"})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    // The wander set of 16 is fine.
    EXPECT_EQ(run.output.find("[wander]"), std::string::npos) << run.output;
}

} // namespace

} // namespace tarvek
