#include "levels/ScriptMembers.h"

#include "media/Stuff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void PutLE32(std::vector<uint8_t>& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A level archive holding the given members.
std::unique_ptr<tStuff> Archive(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::vector<uint8_t> bytes(tStuff::Magic.begin(), tStuff::Magic.end());
    PutLE32(bytes, static_cast<int32_t>(members.size()));
    int32_t offset = static_cast<int32_t>(tStuff::HeaderSize + tStuff::EntrySize * members.size());
    for (const auto& [name, text] : members) {
        std::vector<uint8_t> field(tStuff::NameSize, 0);
        std::memcpy(field.data(), name.data(), std::min(name.size(), field.size()));
        bytes.insert(bytes.end(), field.begin(), field.end());
        PutLE32(bytes, static_cast<int32_t>(text.size()));
        PutLE32(bytes, offset);
        offset += static_cast<int32_t>(text.size());
    }
    for (const auto& member : members)
        bytes.insert(bytes.end(), member.second.begin(), member.second.end());
    return tStuff::FromBytes(std::move(bytes), "maps_n_levels_n_junk.stuff");
}

TEST(ScriptMembers, ArchiveMembersReadAsLines)
{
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
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "Bossroom.lvl") << "createboss\n";
    std::ofstream(dir / "sub" / "x.readlevel") << "addexp(1)\n";
    FolderScriptMembers members(dir);
    EXPECT_TRUE(members.Has("bossroom.lvl"));
    EXPECT_EQ(members.ReadLines("BOSSROOM.LVL"), (std::vector<std::string>{"createboss"}));
    EXPECT_FALSE(members.Has("sub/x.readlevel"));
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
