/*
 * Three sources of script text, an archive, a folder and plain memory, are asked the same two
 * things: whether a member exists and what its lines are. All of them match names without regard
 * to case. The archive and the folder also turn down names that contain a path.
 */
#include "levels/ScriptMembers.h"

#include "levels/StuffBytes.h"
#include "media/Stuff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

std::unique_ptr<tStuff> Archive(const std::vector<std::pair<std::string, std::string>>& members)
{
    return tStuff::FromBytes(StuffBytes(members), "maps_n_levels_n_junk.stuff");
}

TEST(ScriptMembers, ArchiveMembersReadAsLines)
{
    // The lines end in CR LF and the last has no line end; both must come out bare. The empty
    // town.lvl still counts as present.
    auto stuff = Archive({{"Chest.readlevel", "addexp(1)\r\ngiveitem(key, 1)"}, {"town.lvl", ""}});
    ASSERT_NE(stuff, nullptr);
    StuffScriptMembers members(*stuff);
    auto lines = members.ReadLines("chest.readlevel");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (std::vector<std::string>{"addexp(1)", "giveitem(key, 1)"}));
    EXPECT_TRUE(members.Has("TOWN.LVL"));
    EXPECT_FALSE(members.Has("cave.lvl"));
    EXPECT_FALSE(members.ReadLines("cave.lvl").has_value());
    EXPECT_FALSE(members.Has("../town.lvl"));
}

TEST(ScriptMembers, FolderMembersIgnoreCaseAndStayInside)
{
    fs::path dir = fs::path(TARVEK_BINARY_DIR) / "script_members";
    // Files left by an interrupted run would change the answers, so the folder starts out empty.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(dir / "Bossroom.lvl") << "createboss\n";
    std::ofstream(dir / "sub" / "x.readlevel") << "addexp(1)\n";
    FolderScriptMembers members(dir);
    EXPECT_TRUE(members.Has("bossroom.lvl"));
    EXPECT_EQ(members.ReadLines("BOSSROOM.LVL"), (std::vector<std::string>{"createboss"}));
    EXPECT_FALSE(members.Has("sub/x.readlevel"));
    // This path leads back to a file that does exist, so only a check of the name itself can
    // refuse it.
    EXPECT_FALSE(members.Has("../script_members/Bossroom.lvl"));
    EXPECT_FALSE(members.Has("sub"));
    fs::remove_all(dir);
}

TEST(ScriptMembers, MemoryMembers)
{
    MemoryScriptMembers members;
    members.Add("A.readlevel", "x = 1\ny = 2");
    EXPECT_TRUE(members.Has("a.READLEVEL"));
    EXPECT_EQ(members.ReadLines("a.readlevel")->size(), 2u);
    EXPECT_FALSE(members.Has("b.readlevel"));
}

} // namespace

} // namespace tarvek
