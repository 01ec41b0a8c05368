/*
 * Runs the archive command line in process through RunStuffTool, with string streams standing in
 * for the terminal, and checks the exit status, the messages and the files left on disk. Input is
 * laid out below the fixture's folder, and archives come either from the pack command or, when
 * they must hold names that pack refuses, from BuildStuff written straight to disk. The tests
 * expect status 0 for success, 1 for input the tool cannot accept and 2 for a malformed command
 * line. Every run empties both streams first, so text needed later has to be copied before the
 * next run.
 */
#include "StuffTool.h"

#include "../media/MediaFixtures.h"
#include "StuffWriter.h"
#include "media/Stuff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace tarvek {

using fixtures::Bytes;

namespace {

class StuffTool : public fixtures::DataFolderTest {
protected:
    int Run(std::vector<std::string> args)
    {
        // Emptying both streams before the call makes a check on err or out speak about the latest
        // command alone, never about leftovers of an earlier one.
        out.str({});
        err.str({});
        return RunStuffTool(args, out, err);
    }
    // The files to pack sit one level below dir_, so an archive written into dir_ cannot end up
    // among its own input.
    fs::path in() const { return dir_ / "in"; }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::ostringstream out, err;
};

TEST_F(StuffTool, PackListAndExtractRoundTrip)
{
    // 32 characters is the longest name that pack takes; the next test shows 33 being refused.
    const std::string name32(32, 'n');
    fixtures::WriteFile(in() / "b.lvl", Bytes("level b"));
    fixtures::WriteFile(in() / "A.txt", Bytes("text"));
    // This member has no bytes at all, so the round trip also covers size 0.
    fixtures::WriteFile(in() / name32, {});
    fixtures::WriteFile(in() / ".gitkeep", {});
    fixtures::WriteFile(dir_ / "extra.cfg", Bytes("1\n2\n"));
    ASSERT_EQ(Run({"pack", Path("out.stuff"), in().string(), Path("extra.cfg")}), 0) << err.str();

    // Reading the result through tStuff checks pack without relying on the tool's own list or
    // extract.
    auto archive = tStuff::Open(dir_ / "out.stuff");
    ASSERT_TRUE(archive);
    std::vector<std::string> names;
    for (const auto& m : archive->Members())
        names.push_back(m.name);
    // extra.cfg would sort before the 32 n's, so its place at the end shows that sorting stays
    // within the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "b.lvl", name32, "extra.cfg"}))
        << "a folder's files sorted, then the files in command order; hidden files left out";

    ASSERT_EQ(Run({"list", Path("out.stuff")}), 0);
    std::istringstream listing(out.str());
    std::string first;
    int32_t size = 0, offset = 0;
    listing >> first >> size >> offset;
    EXPECT_EQ(first, "A.txt");
    EXPECT_EQ(size, 4);
    // With four members the first one's data starts at 12 + 4 * 40 = 172.
    EXPECT_EQ(offset, 12 + 4 * 40);

    ASSERT_EQ(Run({"extract", Path("out.stuff"), "-C", Path("all")}), 0) << err.str();
    for (const auto& n : names)
        EXPECT_EQ(ReadWholeFile(dir_ / "all" / n), archive->MemberBytes(n)) << n;

    // The member is stored as b.lvl and asked for as B.LVL: lookup ignores case, while the file on
    // disk takes the stored spelling.
    ASSERT_EQ(Run({"extract", Path("out.stuff"), "B.LVL", "-C", Path("one")}), 0) << err.str();
    EXPECT_TRUE(fs::exists(dir_ / "one" / "b.lvl")) << "written under the member's own name";
    EXPECT_FALSE(fs::exists(dir_ / "one" / "A.txt"));
    EXPECT_NE(Run({"extract", Path("out.stuff"), "nothing.txt", "-C", Path("one")}), 0);
    EXPECT_NE(err.str().find("nothing.txt"), std::string::npos);
}

TEST_F(StuffTool, PackRefusesNamesTheGameCannotTellApart)
{
    // Three folders, each with one reason to be refused: two names differing only in case, a name
    // of 33 characters, and a subfolder.
    fixtures::WriteFile(dir_ / "case" / "Door.wav", Bytes("1"));
    fixtures::WriteFile(dir_ / "case" / "door.WAV", Bytes("2"));
    fixtures::WriteFile(dir_ / "long" / std::string(33, 'x'), Bytes("3"));
    fixtures::WriteFile(dir_ / "nested" / "sub" / "x", Bytes("4"));
    for (const char* folder : {"case", "long", "nested"}) {
        EXPECT_EQ(Run({"pack", Path("bad.stuff"), Path(folder)}), 1) << folder;
        EXPECT_FALSE(err.str().empty()) << folder;
        // A refused pack must not leave an archive behind, not even a partial one.
        EXPECT_FALSE(fs::exists(dir_ / "bad.stuff")) << folder;
    }
    EXPECT_EQ(Run({"pack", Path("bad.stuff"), Path("missing")}), 1);
}

TEST_F(StuffTool, ExtractKeepsMembersInsideTheFolder)
{
    // BuildStuff puts these names into the archive unchecked. ok.txt and OK.TXT are the same name
    // once case is ignored, and the first of the two has to win.
    const std::vector<StuffEntry> members = {
        {"../escape.txt", Bytes("x")}, {"sub\\y.txt", Bytes("y")}, {"ok.txt", Bytes("ok")}, {"OK.TXT", Bytes("hidden")}};
    fixtures::WriteFile(dir_ / "evil.stuff", BuildStuff(members));
    // Status 1 does not mean that nothing was written: the bad names are reported and ok.txt is
    // still extracted.
    EXPECT_EQ(Run({"extract", Path("evil.stuff"), "-C", Path("out")}), 1);
    EXPECT_FALSE(fs::exists(dir_ / "escape.txt"));
    EXPECT_EQ(ReadWholeFile(dir_ / "out" / "ok.txt"), Bytes("ok"));
    EXPECT_FALSE(fs::exists(dir_ / "out" / "OK.TXT")) << "only the member the game would find";
    // Counting the folder's entries also rules out sub\y.txt in whatever form it might have been
    // created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 1);
    // Asking for the member by name must not get round the check made when everything is
    // extracted.
    EXPECT_EQ(Run({"extract", Path("evil.stuff"), "../escape.txt", "-C", Path("out")}), 1);
    EXPECT_FALSE(fs::exists(dir_ / "escape.txt"));
}

// Member names come from whoever made the archive: the listing and the messages must not pass
// their bytes to the terminal, and extract writes only what pack would have taken.
TEST_F(StuffTool, HostileMemberNamesAreShownEscapedAndNotExtracted)
{
    // Apart from ok.txt, every name has something extract turns down: a control byte, a byte
    // outside ASCII, a backslash or a leading dot.
    const std::vector<StuffEntry> members = {
        {"red\x1b[31m.txt", Bytes("1")}, {"two\nlines.txt", Bytes("2")}, {"tab\t.txt", Bytes("3")},
        {"caf\xc3\xa9.txt", Bytes("4")}, {"back\\slash", Bytes("5")}, {".hidden", Bytes("6")},
        {"bell\x07\x7f", Bytes("7")},    {"ok.txt", Bytes("ok")}};
    fixtures::WriteFile(dir_ / "odd.stuff", BuildStuff(members));
    ASSERT_EQ(Run({"list", Path("odd.stuff")}), 0);
    const std::string listing = out.str();
    std::vector<std::string> names;
    std::istringstream lines(listing);
    // Each line is cut at its first space, which works because none of these names contains one. A
    // newline printed raw would split its name over two lines and upset the comparison.
    for (std::string line; std::getline(lines, line);)
        names.push_back(line.substr(0, line.find(' ')));
    // The backslash is doubled, so a name that really contains the text \x0a cannot be mistaken
    // for an escaped newline.
    EXPECT_EQ(names, (std::vector<std::string>{"red\\x1b[31m.txt", "two\\x0alines.txt", "tab\\x09.txt",
                                               "caf\\xc3\\xa9.txt", "back\\\\slash", ".hidden", "bell\\x07\\x7f",
                                               "ok.txt"}));
    // Newline is exempt because it ends the tool's own lines. The cast matters where char is
    // signed: 0xC3 would be negative there and slip past the upper bound.
    auto shownRaw = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return (u < 0x20 && c != '\n') || u >= 0x7F;
        });
    };
    EXPECT_FALSE(shownRaw(listing));

    EXPECT_EQ(Run({"extract", Path("odd.stuff"), "-C", Path("out")}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadWholeFile(dir_ / "out" / "ok.txt"), Bytes("ok"));
    EXPECT_FALSE(shownRaw(err.str())) << err.str();
    EXPECT_NE(err.str().find("red\\x1b[31m.txt"), std::string::npos) << err.str();
    for (const char* name : {"tab\t.txt", ".hidden", "caf\xc3\xa9.txt"}) {
        EXPECT_EQ(Run({"extract", Path("odd.stuff"), name, "-C", Path("one")}), 1) << name;
        EXPECT_FALSE(shownRaw(err.str())) << err.str();
    }
    // fs::is_empty throws when the path does not exist, so this also needs extract to have created
    // the folder although it wrote no member.
    EXPECT_TRUE(fs::is_empty(dir_ / "one"));
    // Pack refuses the same names, and says so without passing them raw either.
    fixtures::WriteFile(dir_ / "odd" / "red\x1b[31m.txt", Bytes("1"));
    EXPECT_EQ(Run({"pack", Path("odd-again.stuff"), Path("odd")}), 1);
    EXPECT_FALSE(shownRaw(err.str())) << err.str();
    EXPECT_NE(err.str().find("red\\x1b[31m.txt"), std::string::npos) << err.str();
}

TEST_F(StuffTool, CommandLineErrors)
{
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("usage"), std::string::npos);
    // --help wins wherever it stands; the file x does not exist and is not looked for.
    EXPECT_EQ(Run({"list", "x", "--help"}), 0);
    // None of the archives named with status 2 exists, so the status must come from the arguments
    // before a file is opened.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"unpack", "x"}), 2);
    EXPECT_EQ(Run({"pack", Path("a.stuff")}), 2);
    EXPECT_EQ(Run({"list"}), 2);
    EXPECT_EQ(Run({"extract", Path("a.stuff"), "-C"}), 2);
    // From here the command line is well formed and the file is at fault, hence 1 and not 2.
    fixtures::WriteFile(dir_ / "not.stuff", Bytes("Stuffs31 and more"));
    EXPECT_EQ(Run({"list", Path("not.stuff")}), 1);
    EXPECT_EQ(Run({"list", Path("missing.stuff")}), 1);
    EXPECT_FALSE(err.str().empty());
}

} // namespace

} // namespace tarvek
