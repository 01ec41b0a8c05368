// The start-up: the start configuration, the archives the game cannot start without, and the
// idle pass.

#include "shell/ShellFixture.h"

#include "StuffWriter.h"

#include "media/Stuff.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "levels/Session.h"
#include "media/Resources.h"
#include "shell/GameState.h"

namespace tarvek {

namespace {

// Runs the start-up against a temporary data folder and checks what it reports. The tests write
// archives and loose files there with Archive and Text, call Start, and look for the expected
// words on stderr; a refused start must also leave no screen procedure set where that is checked.
// Two pieces are tested without InitGame: the parsing of the start configuration and the idle
// pass. TearDown closes the archives held in gRes before the base class removes the folder they
// were opened from.
class ScreenStartup : public ShellFixture {
protected:
    void TearDown() override
    {
        gRes.levelArchive.reset();
        gRes.guiArchive.reset();
        ShellFixture::TearDown();
    }

    // Writes an archive into the test's data folder; without members it is an empty but valid one.
    // The assertion returns from this helper alone, so a failed write marks the test failed but
    // lets it run on.
    void Archive(const char* name, std::vector<StuffEntry> members = {})
    {
        std::string error;
        ASSERT_TRUE(WriteStuffFile(dir_ / name, members, error)) << error;
    }

    static StuffEntry Text(const char* name, const std::string& text) { return {name, {text.begin(), text.end()}}; }

    // InitGame's result and what it said on stderr.
    static std::pair<bool, std::string> Start()
    {
        // Only one stderr capture can be open at a time, so each call has to end its own before a
        // test that loops calls Start again.
        testing::internal::CaptureStderr();
        const bool started = InitGame(ProgramOptions{});
        return {started, testing::internal::GetCapturedStderr()};
    }
};

// A global, since a plain function used as the screen procedure has nowhere else to count; the
// test that uses it sets it to 0 first.
int gIdleCalls = 0;
void CountingScreen() { ++gIdleCalls; }

} // namespace

TEST(GameConfigText, ReadsTheStartAndTreatsBadNumbersAsZero)
{
    // Lines are x, y and level name, and a fourth is ignored. Blanks and tabs around a number and
    // a leading plus are accepted. A number must fill its line, so "12abc" gives 0 and not 12, and
    // 99999999999, too big for 32 bits, gives 0 as well. Lines that are not there count as 0 or an
    // empty name.
    struct Case {
        std::vector<std::string> lines;
        int32_t x, y;
        std::string level;
    } cases[] = {
        {{"320", "240", "start", "other"}, 320, 240, "start"},
        {{" 64 ", "\t-32", "cave"}, 64, -32, "cave"},
        {{"+7", "12abc", "hall"}, 7, 0, "hall"},
        {{"east", "", "meadow"}, 0, 0, "meadow"},
        {{"99999999999", "5"}, 0, 5, ""},
        {{"10"}, 10, 0, ""},
        {{}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const GameConfig config = ParseGameConfig(c.lines);
        EXPECT_EQ(config.startX, c.x) << testing::PrintToString(c.lines);
        EXPECT_EQ(config.startY, c.y) << testing::PrintToString(c.lines);
        EXPECT_EQ(config.startLevel, c.level) << testing::PrintToString(c.lines);
    }
}

TEST_F(ScreenStartup, EachMissingArchiveStopsTheStartAndIsNamed)
{
    const char* names[] = {"invstuff.stuff", "maps_n_levels_n_junk.stuff", "sounds.stuff", "title.stuff"};
    for (const char* missing : names) {
        // The round before left three archives behind, so all four go first; otherwise the one now
        // meant to be missing would still be there.
        for (const char* name : names)
            fs::remove(dir_ / name);
        // Comparing pointers is enough here, because missing is itself one of the entries of
        // names.
        for (const char* name : names)
            if (name != missing)
                Archive(name, {Text("game.cfg", "1\n2\nstart\n\n")});
        auto [started, said] = Start();
        EXPECT_FALSE(started) << missing;
        EXPECT_NE(said.find(missing), std::string::npos) << said;
        EXPECT_EQ(gGame.screenProc, nullptr);
    }
}

TEST_F(ScreenStartup, AnArchiveWithTheWrongMagicCountsAsMissing)
{
    Archive("invstuff.stuff");
    Archive("sounds.stuff");
    Archive("title.stuff");
    // The file stands under the right name, so its contents alone can cause the refusal. The
    // temporary stream closes at the end of the statement, which puts the bytes on disk before
    // Start runs.
    std::ofstream(dir_ / "maps_n_levels_n_junk.stuff") << "Stuffs31xxxxxxxx";
    auto [started, said] = Start();
    EXPECT_FALSE(started);
    EXPECT_NE(said.find("maps_n_levels_n_junk.stuff"), std::string::npos) << said;
}

TEST_F(ScreenStartup, WithoutGameCfgThereIsNoStartAndNothingIsDeleted)
{
    Archive("invstuff.stuff");
    Archive("sounds.stuff");
    Archive("title.stuff");
    Archive("maps_n_levels_n_junk.stuff", {Text("start.lvl", "")});
    // Same name as the archive's empty member, but 14 bytes long: had the member been unpacked
    // over it, its size in the listing would drop to 0.
    std::ofstream(dir_ / "start.lvl") << "map = \"loose\"\n";
    auto listing = [this] {
        std::vector<std::pair<std::string, uintmax_t>> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            files.emplace_back(entry.path().string(), entry.is_regular_file() ? entry.file_size() : 0);
        // Directory iteration has no fixed order, so the lists are sorted to be comparable.
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = listing();
    auto [started, said] = Start();
    EXPECT_FALSE(started);
    EXPECT_NE(said.find("game.cfg"), std::string::npos) << said;
    // Every archive and loose file is still there, at its size.
    EXPECT_EQ(listing(), before);
}

TEST_F(ScreenStartup, AStartOutsideTheWorldIsRefusedNamingGameCfg)
{
    // The allowed range is that of a signed 16-bit number, and 32768 is the first value past it.
    // The second case has a good x, so the message must name y.
    struct Case {
        const char* cfg;
        const char* said;
    } cases[] = {
        {"2147483000\n240\nstart\n\n", "game.cfg: the start x 2147483000 is outside the world (-32768 to 32767)"},
        {"320\n-2147483648\nstart\n\n", "game.cfg: the start y -2147483648 is outside the world"},
        {"32768\n0\nstart\n\n", "game.cfg: the start x 32768 is outside the world"},
    };
    for (const Case& c : cases) {
        Archive("invstuff.stuff");
        Archive("sounds.stuff");
        Archive("title.stuff");
        // Each round replaces the level archive, so the start reads that case's game.cfg.
        Archive("maps_n_levels_n_junk.stuff", {Text("game.cfg", c.cfg)});
        auto [started, said] = Start();
        EXPECT_FALSE(started) << c.cfg;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    // The edges of the world are fine.
    const GameConfig edge = ParseGameConfig({"-32768", "32767", "start"});
    EXPECT_EQ(edge.error, "");
    EXPECT_EQ(edge.startX, -32768);
}

TEST_F(ScreenStartup, ALooseGameCfgBesideTheArchivesWinsAndStays)
{
    Archive("maps_n_levels_n_junk.stuff", {Text("game.cfg", "1\n2\nfrom-archive\n\n")});
    std::ofstream(dir_ / "game.cfg") << "50\r\n60\r\nfrom-file\r\n\r\n";
    // ReadGameConfig is called without InitGame, so the test opens the level archive itself; both
    // copies of game.cfg are then within reach.
    gRes.levelArchive = tStuff::OpenData("maps_n_levels_n_junk.stuff");
    ASSERT_TRUE(ReadGameConfig());
    EXPECT_EQ(gSession.startX, 50);
    EXPECT_EQ(gSession.startY, 60);
    // The loose file has CR LF line ends, so this also shows that no carriage return stays on the
    // name.
    EXPECT_EQ(gSession.startLevel, "from-file");
    EXPECT_TRUE(fs::exists(dir_ / "game.cfg"));
}

TEST_F(ScreenStartup, TheIdlePassRunsTheScreenOnlyWhileTheWindowIsActive)
{
    gIdleCalls = 0;
    gGame.screenProc = CountingScreen;
    GameIdle();
    // Of the four calls up to the first check, the two made while inactive must not count, which
    // leaves 2.
    gGame.applicationActive = false;
    GameIdle();
    GameIdle();
    gGame.applicationActive = true;
    GameIdle();
    EXPECT_EQ(gIdleCalls, 2);
    // With the window active again, a null screen procedure must be skipped and not called.
    gGame.screenProc = nullptr;
    GameIdle();
    EXPECT_EQ(gIdleCalls, 2);
}

} // namespace tarvek

namespace tarvek {

namespace {

TEST_F(ScreenStartup, ALevelTableWithoutLevelOnesHitPointsStopsTheStart)
{
    struct Case {
        const char* what;
        const char* table; // null: no playerinfo.txt
        const char* said;
    };
    // A table counts only if it gives level 1 a complete entry with hit points above 0. The one
    // cut short does have hp: 30 but stops before mp, str and next, and so is treated like a table
    // without level 1.
    const Case cases[] = {
        {"no table", nullptr, "playerinfo.txt is missing"},
        {"empty table", "", "playerinfo.txt gives no hit points for level 1"},
        {"only level 2", "lvl: 2\ndef: 1\natt: 1\nhp: 30\nmp: 5\nstr: 1\nnext: 50\n",
         "playerinfo.txt gives no hit points for level 1"},
        {"level 1 cut short", "lvl: 1\ndef: 1\natt: 1\nhp: 30\n", "playerinfo.txt gives no hit points for level 1"},
        {"level 1 with 0 hit points", "lvl: 1\ndef: 1\natt: 1\nhp: 0\nmp: 5\nstr: 1\nnext: 50\n",
         "playerinfo.txt gives no hit points for level 1"},
    };
    Archive("invstuff.stuff");
    Archive("sounds.stuff");
    Archive("title.stuff");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StuffEntry> members{Text("game.cfg", "1\n2\nstart\n")};
        // A null table leaves the member out, while an empty string stores an empty one; the two
        // give different messages.
        if (c.table)
            members.push_back(Text("playerinfo.txt", c.table));
        Archive("maps_n_levels_n_junk.stuff", members);
        auto [started, said] = Start();
        EXPECT_FALSE(started);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(gGame.screenProc, nullptr);
    }
}

} // namespace

} // namespace tarvek
