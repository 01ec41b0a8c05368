// tarvek-lint --data finds scripts, members and files as the game does: loose files of the data
// folder win over archive members, names ignore letter case.
#include "StuffWriter.h"
#include "tools/ToolTestSupport.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// GoogleTest builds a new fixture object for each test, so the tests share no scratch folder and
// may leave their files in any state. SetUp makes the data folder first because Archive and Loose
// write straight into it.
class LintData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        fs::create_directories(dir / "data");
    }
    std::string Data() const { return (dir / "data").string(); }
    // A failed ASSERT in this helper, as in Loose, returns from the helper alone. The test goes
    // on, with the failure recorded.
    void Archive(const std::vector<StuffEntry>& members)
    {
        std::string error;
        ASSERT_TRUE(WriteStuffFile(dir / "data" / "maps_n_levels_n_junk.stuff", members, error)) << error;
    }
    void Loose(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(WriteFileAtomic(dir / "data" / name, Text(text)));
    }
    ScratchDir dir;
};

// The script asks for two things by bare name, which the tests supply or leave out as m.map and
// t.Tiles.
const std::string kLevel = "map = \"m\"\ntileset = \"t\"\n";

TEST_F(LintData, LooseFilesStandInForMembersAsInTheGame)
{
    // The archive holds no m.map, so the map the script names can come from nowhere but the loose
    // M.MAP, whose letter case differs.
    Archive({{"a.lvl", Text(kLevel)}, {"t.Tiles", {}}});
    Loose("M.MAP", "");
    // With --data alone the tool has to find the level archive in the folder itself; the longer
    // form names it outright. Both must give the same result.
    for (const auto& args : {std::vector<std::string>{"--data", Data()},
                             {"--members", Data() + "/maps_n_levels_n_junk.stuff", "--data", Data()}}) {
        const ToolRun run = args.size() == 2 ? RunTool("tarvek-lint", {args[0], args[1]})
                                             : RunTool("tarvek-lint", {args[0], args[1], args[2], args[3]});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("checked 1 script, no problems"), std::string::npos) << run.output;
    }
    // The members folder the build lints is read the same way.
    fs::create_directories(dir / "members");
    // This folder lacks m.map as well, so status 0 still depends on the loose M.MAP in the data
    // folder.
    ASSERT_TRUE(WriteFileAtomic(dir / "members" / "a.lvl", Text(kLevel)));
    ASSERT_TRUE(WriteFileAtomic(dir / "members" / "t.Tiles", {}));
    const ToolRun folder = RunTool("tarvek-lint", {"--members", (dir / "members").string(), "--data", Data()});
    EXPECT_EQ(folder.status, 0) << folder.output;
}

TEST_F(LintData, LooseScriptsAreCheckedAndWinOverMembers)
{
    // The loose A.lvl takes the place of a.lvl, which leaves two scripts to check, A.lvl and
    // b.lvl, rather than three. The archive satisfies b.lvl, so the problem comes from the
    // gone.map that A.lvl asks for.
    Archive({{"a.lvl", Text(kLevel)}, {"m.map", {}}, {"t.Tiles", {}}});
    Loose("A.lvl", "map = \"gone\"\n");
    Loose("b.lvl", kLevel);
    const ToolRun run = RunTool("tarvek-lint", {"--data", Data()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("member not found: gone.map"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("in 2 script(s)"), std::string::npos) << run.output;
}

TEST_F(LintData, WhatIsNowhereIsStillMissing)
{
    // The two lookups are reported differently: a map is a missing member, while music is a
    // missing file under music/ with .mid added to its name.
    Archive({{"a.lvl", Text(kLevel + "music = \"tune\"\n")}, {"t.Tiles", {}}});
    const ToolRun run = RunTool("tarvek-lint", {"--data", Data()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("member not found: m.map"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("file not found: music/tune.mid"), std::string::npos) << run.output;
    // A folder without a level archive or scripts has nothing to check.
    fs::remove(dir / "data" / "maps_n_levels_n_junk.stuff");
    // Status 2 sets a run with nothing to check apart from status 1, which means that problems
    // were found.
    EXPECT_EQ(RunTool("tarvek-lint", {"--data", Data()}).status, 2);
}

TEST_F(LintData, TheDemoDataFolderHasNoProblems)
{
    const fs::path demo = fs::path(TARVEK_BINARY_DIR) / "data";
    if (!fs::exists(demo / "maps_n_levels_n_junk.stuff"))
        GTEST_SKIP() << "the demo data is not built";
    const ToolRun run = RunTool("tarvek-lint", {"--data", demo.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" scripts, no problems"), std::string::npos) << run.output;
}

} // namespace

} // namespace tarvek
