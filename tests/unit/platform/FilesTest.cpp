#include "platform/Files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarvek {

namespace {

struct NameCase {
    const char* name;
    bool safeRelative;
    bool plain;
};

TEST(Files, NameSafety)
{
    const NameCase cases[] = {
        {"letter.vsp", true, true},
        {"Art16\\letter.vsp", true, false},
        {"Art16/letter.vsp", true, false},
        {"..\\secret", false, false},
        {"a/../b", false, false},
        {"/etc/passwd", false, false},
        {"C:\\windows", false, false},
        {"a//b", false, false},
        {"", false, false},
        {".", false, false},
        {"save 1", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeRelativeName(c.name), c.safeRelative) << c.name;
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
    }
}

TEST(Files, MasksIgnoreCase)
{
    EXPECT_TRUE(MatchMask("Game1.SAV", "*.sav"));
    EXPECT_TRUE(MatchMask("abc", "a?c"));
    EXPECT_TRUE(MatchMask("abc", "*"));
    EXPECT_TRUE(MatchMask("aXbXc", "a*b*c"));
    EXPECT_FALSE(MatchMask("abc", "a?"));
    EXPECT_FALSE(MatchMask("abcd", "*.sav"));
    EXPECT_TRUE(MatchMask("", "*"));
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("tarvek-files-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Art16");
        std::ofstream(dir_ / "Art16" / "Letter.VSP") << "x";
        std::ofstream(dir_ / "game.cfg") << "1\n2\n";
        SetDataDir(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(DataFolder, ResolvesBackslashNamesIgnoringCase)
{
    auto p = ResolveDataPath("art16\\letter.vsp");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->filename(), "Letter.VSP");
    EXPECT_TRUE(ResolveDataPath("GAME.CFG"));
    EXPECT_FALSE(ResolveDataPath("Art16\\missing.vsp"));
    EXPECT_FALSE(ResolveDataPath("Art16")) << "a folder is not a file";
    EXPECT_FALSE(ResolveDataPath("Art16\\..\\game.cfg"));
}

TEST_F(DataFolder, AtomicWriteReplacesAndListsSorted)
{
    fs::path target = dir_ / "b.sav";
    const uint8_t first[] = {1, 2, 3};
    const uint8_t second[] = {9};
    ASSERT_TRUE(WriteFileAtomic(target, first));
    ASSERT_TRUE(WriteFileAtomic(target, second));
    auto bytes = ReadWholeFile(target);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::vector<uint8_t>{9});
    EXPECT_FALSE(fs::exists(dir_ / "b.sav.tmp"));
    std::ofstream(dir_ / "A.sav") << "";
    std::ofstream(dir_ / ".hidden.sav") << "";
    EXPECT_EQ(ListFiles(dir_, "*.SAV"), (std::vector<std::string>{"A.sav", "b.sav"}));
}

} // namespace

} // namespace tarvek
