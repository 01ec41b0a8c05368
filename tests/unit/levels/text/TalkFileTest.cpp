/*
 * Checks how talk files are split into numbered lines and how a line is looked up by file name and
 * entry number, first in members held in memory, then in the level archive kept in gRes. TalkFile
 * and TalkMemberName answer a bad entry or name with nullopt, while ReadTalkLine turns every
 * failure into an empty string.
 */
#include "levels/ScriptMembers.h"
#include "levels/StuffBytes.h"
#include "levels/text/TalkFile.h"
#include "media/Resources.h"
#include "media/Stuff.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvek {

namespace {

TEST(TalkFile, EntriesAreLinesNumberedFromZero)
{
    // Mixes all three line endings: "\r\n" has to count as one break, or "first" would become
    // entry 2 and the count 5.
    const std::string text = "dummy\r\nfirst\nsecond\rthird";
    const TalkFile file = TalkFile::FromBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    ASSERT_EQ(file.EntryCount(), 4);
    EXPECT_EQ(file.Entry(0), "dummy");
    EXPECT_EQ(file.Entry(1), "first");
    EXPECT_EQ(file.Entry(3), "third");
    EXPECT_EQ(file.Entry(4), std::nullopt);
    EXPECT_EQ(file.Entry(-1), std::nullopt);
    // The largest index catches a range check that adds one to the entry and overflows.
    EXPECT_EQ(file.Entry(INT32_MAX), std::nullopt);
    EXPECT_EQ(TalkFile::FromBytes({}).EntryCount(), 0);
}

TEST(TalkFile, LookupGivesTheLineOrNothing)
{
    MemoryScriptMembers members;
    members.Add("elder.talk", "never spoken\r\nGo west, boy.\r\nThe bridge is out.\r\n");
    members.Add("empty.talk", "");
    struct Case {
        const char* name;
        const char* file;
        int32_t entry;
        const char* line;
    } cases[] = {
        {"entry 0 is the first line", "elder", 0, "never spoken"},
        {"the last line", "elder", 2, "The bridge is out."},
        {"names ignore letter case", "ELDER", 1, "Go west, boy."},
        {"past the end", "elder", 5, ""},
        {"negative", "elder", -1, ""},
        {"an empty file", "empty", 0, ""},
        {"no such file", "nobody", 0, ""},
        {"a path is refused", "../elder", 1, ""},
        {"a separator is refused", "sub/elder", 1, ""},
        {"a backslash is refused", "sub\\elder", 1, ""},
        {"a drive is refused", "c:elder", 1, ""},
        {"no name", "", 0, ""},
    };
    // An empty expected line covers a missing file, a missing entry and a refused name alike, so
    // the refusal itself is checked on TalkMemberName below.
    for (const Case& c : cases)
        EXPECT_EQ(ReadTalkLine(members, c.file, c.entry), c.line) << c.name;
    EXPECT_EQ(TalkMemberName("elder"), "elder.talk");
    EXPECT_EQ(TalkMemberName(".."), std::nullopt);
    EXPECT_EQ(TalkMemberName(std::string(40, 'a')), std::nullopt);
}

TEST(TalkFile, TheGameReadsTheLevelArchive)
{
    // Relies on gRes holding no archive at the start; this overload takes no members and reads
    // from there.
    EXPECT_EQ(ReadTalkLine("elder", 1), "") << "no archive open";
    gRes.levelArchive = tStuff::FromBytes(StuffBytes({{"Elder.talk", "zero\r\none\r\n"}}), "levels.stuff");
    ASSERT_TRUE(gRes.levelArchive);
    EXPECT_EQ(ReadTalkLine("elder", 1), "one");
    EXPECT_EQ(ReadTalkLine("elder", 2), "");
    // gRes outlives the test, so an archive left in it would be seen by later tests in the same
    // process.
    gRes.levelArchive.reset();
}

} // namespace

} // namespace tarvek
