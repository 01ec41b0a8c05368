/*
 * Runs the script checker over short scripts and compares the complete list of formatted messages,
 * so a message too many fails a test just as a missing one does. The file name handed in matters
 * as much as the text: level scripts, event scripts and init.lvl are held to different rules. The
 * fixture's tests look names up in sets kept in memory; the later ones use folders on disk, run
 * the built program through the shell, and finally check the scripts in the content folder, where
 * only errors count.
 */
#include "ScriptLint.h"

#include "levels/StuffBytes.h"
#include "media/TextLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(std::string_view text) { return SplitLines(text); }

// Gives one string a message, in the order LintScript returns them: "addexp(1)\nendif" under
// chest.readlevel yields just "chest.readlevel:2: error: endif without an open block". file is not
// opened; it only steers the rules and prefixes the messages. With the default options there is no
// member or sound set to look names up in.
std::vector<std::string> Messages(std::string_view file, std::string_view text, const LintOptions& options = {})
{
    std::vector<std::string> out;
    for (const LintMessage& m : LintScript(file, Lines(text), options))
        out.push_back(FormatLintMessage(file, m));
    return out;
}

// options points at the two sets beside it, so all three live and end together. gtest builds a new
// fixture for each test, so a name added in one is not seen by another.
class LintFixture : public ::testing::Test {
protected:
    MemoryScriptMembers members;
    MemoryScriptMembers sounds;
    LintOptions options;

    void SetUp() override
    {
        // The contents stay empty because these tests depend on the names alone. Scripts mostly
        // leave the extension out: map = "townmap" is looked up as townmap.map.
        for (const char* name : {"town.lvl", "field.lvl", "cave.lvl", "townmap.map", "fountain.readlevel",
                                 "secret.readlevel", "lever.readlevel", "man.talk", "candle.iteminfo"})
            members.Add(name, "");
        sounds.Add("door.wav", "");
        sounds.Add("bird.wav", "");
        options.members = &members;
        options.sounds = &sounds;
    }
};

TEST_F(LintFixture, GoodLevelScriptIsClean)
{
    // An empty result means no warnings either. The ifrocks block sits inside the ifnot block, so
    // each needs its own endif. The readlevel warp names its script as argument 9, fountain, while
    // the spacewarp puts it in argument 2 with a dot at the end: "lever." stands for
    // lever.readlevel. The text after the semicolon is a comment, and "true" is quoted because the
    // bare word draws a warning.
    const char* script = "map = \"townmap\"        ; header first\n"
                         "left = \"field\"\nright = \"field\"\n"
                         "randomsound = \"true\"\n"
                         "rndsoundfile(bird.wav)\n"
                         "intown(true)\n"
                         "candle = 0\n"
                         "if(candle = 0)\n"
                         "  createperson(man0101, 100, 200, candle, man, 1, 3, true)\n"
                         "endif\n"
                         "ifnot(candle = 0)\n"
                         "  ifrocks(3)\n"
                         "    createobj(talk, 0, 0, 32, 32, candle = 1, man, 2, gamewin = true)\n"
                         "  endif\n"
                         "endif\n"
                         "createwarp(readlevel, x, 10, 10, 40, 40, 0, 0, fountain, 1)\n"
                         "createwarp(teleport, cave, 0, 0, 64, 32, 100, 200)\n"
                         "createwarp(spacewarp, lever., 0, 0, 64, 32, 0, 0)\n"
                         "createwarp(openwith, 0, 0, 32, 64, 5, 6, 0, 7)\n"
                         "createobj(warp, field, 0, 0, 32, 32, 10, 10)\n"
                         "createobj(switch, lever, 10, 10, 40, a = 1, a = 0, door)\n"
                         "createitem(\"Red Candle\", 50, 60, candle, man, 1)\n"
                         "displaytypetext(Welcome, traveller)\n";
    EXPECT_EQ(Messages("town.lvl", script, options), std::vector<std::string>{});
}

TEST_F(LintFixture, GoodEventScriptIsClean)
{
    // ifhaveitem begins with "if" but opens no block, so it stands here without an endif; its
    // first argument names secret.readlevel. playwav adds .wav to its name, while rndsoundfile
    // wants the full file name. A negative number is a valid argument, and changetile draws its
    // warning only in a level script, not here.
    const char* script = "giveitem(\"Red Candle\", 1)\n"
                         "ifhaveitem(secret, 4, 5)\n"
                         "changetile(3, 4, 453)\nchangetile2(3, 4, 0)\n"
                         "itempopup(key, 10, 20)\n"
                         "playwav(door)\n"
                         "rndsoundfile(door.wav)\n"
                         "addhealth(-2)\naddexp(10)\ngivecash()\nloseitem(910)\nkillobj(111)\ninc(count)\n"
                         "displaybook(man, 2, page, text, 1, 1, 1, 1)\n"
                         "executebuysell()\n";
    EXPECT_EQ(Messages("chest.readlevel", script, options), std::vector<std::string>{});
}

// The message carries its file name, so tables run under different names can share this type.
struct BadCase {
    const char* script;
    const char* message; // the one message expected, file chest.readlevel
};

TEST_F(LintFixture, EachProblemIsNamedWithItsLine)
{
    const BadCase cases[] = {
        {"addexp(1)\nfrobnicate(1, 2)", "chest.readlevel:2: error: unknown statement: frobnicate"},
        {"GiveItem(key, 1)", "chest.readlevel:1: error: unknown statement: GiveItem"},
        {"if(a = 1)\naddexp(1)", "chest.readlevel:1: error: block opened here has no endif"},
        {"addexp(1)\nendif", "chest.readlevel:2: error: endif without an open block"},
        {"if(a = 1)\nifnot(b = 2)\nendif", "chest.readlevel:1: error: block opened here has no endif"},
        {"changetile(1, 2)", "chest.readlevel:1: error: changetile takes 3 arguments, 2 given"},
        {"giveitem(key)", "chest.readlevel:1: error: giveitem takes 2 arguments, 1 given"},
        {"executebuysell(now)", "chest.readlevel:1: error: executebuysell takes 0 arguments, 1 given"},
        {"changetile(a, 2, 3)", "chest.readlevel:1: error: argument 1 is not a number: a"},
        {"killobj(109)", "chest.readlevel:1: error: killobj(109) removes nothing"},
        {"killobj(1)", "chest.readlevel:1: error: killobj(1): the hero cannot be removed"},
        {"intown(yes)", "chest.readlevel:1: error: expects true or false"},
        {"playwav(\"door)", "chest.readlevel:1: error: unterminated quote"},
        {"if(a 1)\nendif", "chest.readlevel:1: error: condition is not of the form name = value: a 1"},
        {"ifrocks(lots)\nendif", "chest.readlevel:1: error: ifrocks needs a number"},
        {"x = 12abc", "chest.readlevel:1: error: assignment does not parse and is ignored: x = 12abc"},
        {"map = town", "chest.readlevel:1: error: header value must be a quoted text: map = town"},
        {"map = \"nomap\"", "chest.readlevel:1: error: member not found: nomap.map"},
        {"ifhaveitem(nothere, 1)", "chest.readlevel:1: error: member not found: nothere.readlevel"},
        {"ifhaveitem(../up, 1)", "chest.readlevel:1: error: name is not a plain file name: ../up.readlevel"},
        {"playwav(bang)", "chest.readlevel:1: error: sound not found: bang.wav"},
        {"rndsoundfile(bang.wav)", "chest.readlevel:1: error: sound not found: bang.wav"},
        {"rndsoundfile(door)", "chest.readlevel:1: error: sound not found: door"},
        {"giveitem(key, 0)", "chest.readlevel:1: warning: giveitem with a count of 0 gives nothing"},
        {"sendifo = 1",
         "chest.readlevel:1: warning: the letters \"endif\" outside an endif line end a skipped block in some readings"},
        {"randomsound = true", "chest.readlevel:1: warning: only the quoted text \"true\" turns the ambient sounds on"},
        {"createwarp(teleport, cave, 0, 0, 64, 32)",
         "chest.readlevel:1: warning: createwarp outside a level script: the object joins the next level"},
        {"createobj(switch, lever, 1, 2, 40, a = 1, a = 0, door)",
         "chest.readlevel:1: warning: createobj outside a level script: the object joins the next level"},
    };
    // Each script must give its one message and nothing else, so a new rule that also fires on one
    // of these lines shows up here.
    for (const auto& c : cases)
        EXPECT_EQ(Messages("chest.readlevel", c.script, options), std::vector<std::string>{c.message}) << c.script;
}

// The bell's ingredient choice acts as it is made, so the bell's mouth script may make it.
TEST_F(LintFixture, BellInvFromAReadlevelIsNoWarning)
{
    // Any other createobj in a readlevel script draws the "joins the next level" warning. The
    // carriage return must not count as part of the statement.
    EXPECT_EQ(Messages("bellinv.readlevel", "createobj(bellinv)\r\n", options), std::vector<std::string>{});
    // Spaces and capitals in the type word do not matter, unlike those in a statement's name.
    EXPECT_EQ(Messages("bellinv.readlevel", "createobj( BellInv )\r\n", options), std::vector<std::string>{});
}

TEST_F(LintFixture, EventsAndObjects)
{
    // Run as town.lvl, where createwarp and createobj belong, so their arguments are what is
    // judged. The event or type word decides which argument is a file and of what kind: teleport
    // wants a .lvl, spacewarp a .readlevel, talk a .talk. An empty argument keeps its place, so
    // "nobody" is still the sixth for the person. A lock takes "no key" as well as name = value,
    // but not "locked". The hurt rectangle runs from x 64 back to 0, hence its warning.
    const BadCase cases[] = {
        {"createwarp(vanish, x, 0, 0, 1, 1)", "town.lvl:1: error: unknown event word: vanish"},
        {"createwarp(teleport, nowhere, 0, 0, 64, 32, 1, 1)", "town.lvl:1: error: member not found: nowhere.lvl"},
        {"createwarp(readlevel, x, 0, 0, 64, 32, 0, 0)", "town.lvl:1: error: the event needs a script name (argument 9)"},
        {"createwarp(spacewarp, gone., 0, 0, 64, 32)", "town.lvl:1: error: member not found: gone.readlevel"},
        {"createwarp(hurt, x, 64, 0, 0, 32, 5)",
         "town.lvl:1: warning: rectangle corners should run from top left to bottom right"},
        {"createobj(talk, 0, 0, 32, 32, a = 1, nobody, 1)", "town.lvl:1: error: member not found: nobody.talk"},
        {"createobj(talk, 0, 0, 32, 32, always, man, 1)",
         "town.lvl:1: error: condition is not of the form name = value: always"},
        {"createobj(conditionwarp, cave, 0, 0, 32, 32, 1, 1, lever)",
         "town.lvl:1: error: condition is not of the form name = value: lever"},
        {"createmonster(rat, 1, 2, nothing)", "town.lvl:1: error: member not found: nothing.iteminfo"},
        {"createobj(person, villager, 1, 2, , nobody, 1, 3)", "town.lvl:1: error: member not found: nobody.talk"},
        {"createobj(dancer, dancer, 1, 2, , nobody, 4, 1, 3)", "town.lvl:1: error: member not found: nobody.talk"},
        {"changetile(1, 1, 1)", "town.lvl:1: warning: changetile in a level script acts on the level being left"},
        {"createobj(lock, 0, 0, 32, 32, locked, man, 1, candle)",
         "town.lvl:1: error: condition is not of the form name = value: locked"},
        {"createobj(lock, 0, 0, 32, 32, no key, man, 1, gone)", "town.lvl:1: error: member not found: gone.iteminfo"},
        {"createobj(blocker, 32, 0, 0, 32)",
         "town.lvl:1: warning: rectangle corners should run from top left to bottom right"},
    };
    // The amounts of money and healing are no script names.
    EXPECT_TRUE(Messages("town.lvl", "createobj(money, 1, 2, 30)\ncreateobj(healing, 1, 2, 5)", options).empty());
    // The sound counterpart of the two lock cases: a proper condition, and candle.iteminfo exists.
    EXPECT_TRUE(Messages("town.lvl", "createobj(lock, 0, 0, 32, 32, key = 1, man, 1, candle)", options).empty());
    for (const auto& c : cases)
        EXPECT_EQ(Messages("town.lvl", c.script, options), std::vector<std::string>{c.message}) << c.script;
}

TEST(Lint, InitScriptHasNoHero)
{
    // The file name alone brings this warning; under chest.readlevel the same statement is
    // accepted.
    EXPECT_EQ(Messages("init.lvl", "addexp(1)"),
              std::vector<std::string>{"init.lvl:1: warning: addexp in init.lvl: there is no hero yet"});
}

TEST(Lint, DataFilesAreLookedUpInTheDataFolder)
{
    fs::path dir = fs::path(TARVEK_BINARY_DIR) / "lint_data";
    // Clears what an interrupted run may have left, which could make a missing file seem present.
    fs::remove_all(dir);
    fs::create_directories(dir / "Music");
    fs::create_directories(dir / "items");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the check. "theme" must find Music/Theme.mid, so case is ignored here even where the file
    // system minds it.
    std::ofstream(dir / "Music" / "Theme.mid") << "x";
    std::ofstream(dir / "items" / "town.res") << "x";
    std::ofstream(dir / "outdoor.Tiles") << "x";
    LintOptions options;
    options.dataDir = dir;
    EXPECT_EQ(Messages("town.lvl", "music = \"theme\"\nitemlist = \"town\"\ntileset = \"outdoor\"", options),
              std::vector<std::string>{});
    // items/town.res does not satisfy monsterlist = "town": each key looks in its own folder and
    // for its own extension.
    EXPECT_EQ(Messages("town.lvl", "music = \"quiet\"\nmonsterlist = \"town\"\ntileset = \"indoor\"", options),
              (std::vector<std::string>{"town.lvl:1: error: file not found: music/quiet.mid",
                                        "town.lvl:2: error: file not found: Monsters/town.mst",
                                        "town.lvl:3: error: file not found: indoor.Tiles"}));
    fs::remove_all(dir);
}

// The program itself: exit codes and message format over a folder of members.
TEST(Lint, ProgramExitsNonZeroOnProblems)
{
    fs::path tool = fs::path(TARVEK_BINARY_DIR) / "tools" / "tarvek-lint";
    if (!fs::exists(tool))
        GTEST_SKIP() << "tarvek-lint is not built";
    fs::path dir = fs::path(TARVEK_BINARY_DIR) / "lint_program";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "good.lvl") << "map = \"good\"\r\nif(a = 1)\r\naddexp(1)\r\nendif\r\n";
    std::ofstream(dir / "good.map") << "x";
    std::string base = tool.string() + " --members " + dir.string();
    // system returns a wait status rather than the plain exit code, so these checks only compare
    // it with 0. No script is named here: the tool takes those in the folder.
    EXPECT_EQ(std::system((base + " > /dev/null").c_str()), 0);
    EXPECT_EQ(std::system((tool.string() + " --help > /dev/null").c_str()), 0);
    EXPECT_NE(std::system((tool.string() + " --bogus 2> /dev/null").c_str()), 0);

    // The archive itself serves as well as a folder of its members.
    std::vector<uint8_t> stuff = StuffBytes({{"good.lvl", "map = \"good\""}, {"good.map", "x"}});
    std::ofstream(dir / "levels.stuff", std::ios::binary).write(reinterpret_cast<const char*>(stuff.data()),
                                                               static_cast<std::streamsize>(stuff.size()));
    std::string archive = tool.string() + " --members " + (dir / "levels.stuff").string() + " ";
    // The script is read from disk, but its map is looked up in the archive, which holds good.map.
    EXPECT_EQ(std::system((archive + (dir / "good.lvl").string() + " > /dev/null").c_str()), 0);
    // The archive has no other.map, so this script must fail.
    std::ofstream(dir / "other.lvl") << "map = \"other\"\n";
    EXPECT_NE(std::system((archive + (dir / "other.lvl").string() + " > /dev/null 2>&1").c_str()), 0);
    // Both must go before the folder is checked again: other.lvl would add a fault of its own, and
    // the first line of output is compared below.
    fs::remove(dir / "other.lvl");
    fs::remove(dir / "levels.stuff");

    std::ofstream(dir / "bad.readlevel") << "addexp(1)\nwhatever(2)\n";
    fs::path out = dir / "out.txt";
    // Only standard output reaches out.txt, so the message has to be printed there. system waits
    // for the command to end, so the file is complete when it is read.
    EXPECT_NE(std::system((base + " > " + out.string() + " 2> /dev/null").c_str()), 0);
    std::ifstream in(out);
    std::string first;
    std::getline(in, first);
    // The program prefixes the path, not the bare file name.
    EXPECT_EQ(first, (dir / "bad.readlevel").string() + ":2: error: unknown statement: whatever");
    fs::remove_all(dir);
}

// Every script that ships is checked against the members of its own folder.
TEST(Lint, ScriptsInTheRepositoryAreClean)
{
    fs::path content = fs::path(TARVEK_SOURCE_DIR) / "content";
    std::error_code ec;
    if (!fs::is_directory(content, ec))
        GTEST_SKIP() << "no content folder";
    for (const auto& entry : fs::recursive_directory_iterator(content, ec)) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".lvl" && ext != ".readlevel" && ext != ".iteminfo"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The demo's maps and tile sets are compiled by the build into one folder with the
        // scripts; lint against that folder once it exists.
        const fs::path staged = fs::path(TARVEK_BINARY_DIR) / "content-work" / "levels";
        // Chosen anew for each script by its bare file name: one with a copy in the staged folder
        // is checked against that folder, any other against its neighbours.
        FolderScriptMembers members(fs::exists(staged / entry.path().filename(), ec) ? staged
                                                                                     : entry.path().parent_path());
        LintOptions options;
        options.members = &members;
        // LintScript gets the bare name, since rules such as the one for init.lvl go by it, while
        // a failure shows the full path. Warnings pass; only errors fail the test.
        for (const LintMessage& m : LintScript(entry.path().filename().string(), SplitLines(text), options))
            EXPECT_FALSE(m.error) << FormatLintMessage(entry.path().string(), m);
    }
}

} // namespace

} // namespace tarvek
