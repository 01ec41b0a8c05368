/*
 * Runs whole scripts and compares the calls that reach the host, in order, as lines of text.
 * ScriptFixture stores a script among the in-memory members, clears the recorded calls and runs
 * it; RecordingHost, the one part added to the fixture's ScriptHost, notes what arrives. Variables
 * and level info live on between the runs of one test, which shows what a level script resets and
 * what an event script leaves alone. The last tests build their own hosts to check the order of
 * parts, the defaults and the log.
 */
#include "levels/Script.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvek {

namespace {

// The bar keeps argument borders visible where an argument holds blanks: "red candle", "1", "2"
// becomes red candle|1|2. No arguments give an empty string, which is why the createboss rows
// expect a trailing blank.
std::string Join(std::span<const std::string> args)
{
    std::string out;
    for (size_t i = 0; i < args.size(); ++i)
        out += (i ? "|" : "") + args[i];
    return out;
}

const char* HowName(CreateHow how)
{
    switch (how) {
    case CreateHow::ByType: return "bytype";
    case CreateHow::Person: return "person";
    case CreateHow::Event: return "event";
    case CreateHow::MonsterPopup: return "monsterpopup";
    case CreateHow::ItemPopup: return "itempopup";
    case CreateHow::Boss: return "boss";
    }
    return "?";
}

// Writes every call it gets as one line of text.
class RecordingHost : public ScriptPart {
public:
    // Grows across runs; Event and Level empty it before each run, and tests that call RunScript
    // themselves must do so where earlier calls would disturb them.
    std::vector<std::string> calls;
    // Item ids that HasItem answers with true.
    std::set<int32_t> owned;
    // Set to false, the calls routed through Hero fail and leave no trace, and HasItem has no
    // answer.
    bool hero = true;

    // A kind other than Level is written as play, so a saved game would read the same as an event
    // script here.
    bool CreateObject(CreateHow how, std::span<const std::string> args, ScriptKind kind) override
    {
        return Log(std::string("create ") + HowName(how) + (kind == ScriptKind::Level ? " level " : " play ") + Join(args));
    }
    bool KillObject(int32_t kind) override { return Log("kill " + std::to_string(kind)); }
    bool AddHealth(int32_t n) override { return Hero("health " + std::to_string(n)); }
    bool AddExp(int32_t n) override { return Hero("exp " + std::to_string(n)); }
    bool GiveCash(int32_t n) override { return Hero("cash " + std::to_string(n)); }
    bool GiveItem(std::string_view name, int32_t n) override { return Hero("give " + std::string(name) + " " + std::to_string(n)); }
    bool LoseItem(int32_t id) override { return Hero("lose " + std::to_string(id)); }
    // Without a hero the answer is nullopt, meaning not known, which differs from false for an
    // item that is not owned. The question is recorded before it is answered, so a test can see
    // where ifhaveitem stopped asking.
    std::optional<bool> HasItem(int32_t id) override
    {
        if (!hero)
            return std::nullopt;
        calls.push_back("has " + std::to_string(id));
        return owned.contains(id);
    }
    bool SetInTown(bool on) override { return Hero(std::string("intown ") + (on ? "true" : "false")); }
    bool SetRapids(bool on) override { return Hero(std::string("rapids ") + (on ? "true" : "false")); }
    bool ShowInfoText(std::string_view t) override { return Hero("info " + std::string(t)); }
    bool ShowTypeText(std::string_view t) override { return Log("type " + std::string(t)); }
    bool ShowBook(const ScriptBook& b) override
    {
        return Log("book " + b.talkFile + " " + std::to_string(b.entry) + " " + b.picture + " " + b.text + " " +
                   std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(b.n7) + " " + std::to_string(b.n8));
    }
    bool ShowAnimation(const ScriptAnimation& a) override
    {
        return Log("anim " + a.sprite + " " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                   std::to_string(a.delay) + (a.loop ? " loop" : " once"));
    }
    bool OpenShop() override { return Log("shop"); }
    // The layer number is joined to the word, so changetile shows as tile1 and changetile2 as
    // tile3. The script kind is not recorded.
    bool ChangeTile(int32_t layer, int32_t c, int32_t r, int32_t t, ScriptKind) override
    {
        return Log("tile" + std::to_string(layer) + " " + std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(t));
    }
    bool PlaySound(std::string_view n) override { return Log("sound " + std::string(n)); }
    bool AddAmbientSound(std::string_view n) override { return Log("ambient " + std::string(n)); }
    void ClearAmbientSounds() override { Log("ambient clear"); }
    void SetRandomSound(bool on) override { Log(std::string("randomsound ") + (on ? "on" : "off")); }
    bool LoadItemList(std::string_view n) override { return Log("items " + std::string(n)); }
    bool LoadMonsterList(std::string_view n) override { return Log("monsters " + std::string(n)); }

private:
    // Returns true to tell the caller that the statement was carried out.
    bool Log(std::string text)
    {
        calls.push_back(std::move(text));
        return true;
    }
    // The && stops before Log when there is no hero, so the statement is neither recorded nor
    // reported as carried out.
    bool Hero(std::string text) { return hero && Log(std::move(text)); }
};

class ScriptFixture : public ::testing::Test {
protected:
    TLevelInfo info;
    tvarlist vars;
    ScriptHost parts;
    // The unique_ptr hands the part to parts, and this reference is the test's way to reach it
    // afterwards. It must be declared after parts, because members are initialised in the order of
    // their declaration.
    RecordingHost& host = parts.Add(std::make_unique<RecordingHost>());
    MemoryScriptMembers members;
    // Refers to the members above instead of copying them, so a test can change info or vars
    // between runs and see what a run changed. It comes last because it needs them all.
    ScriptContext ctx{info, vars, parts, members};

    // Runs text as an event script and answers the calls it made.
    std::vector<std::string> Event(std::string_view text)
    {
        // The same name is used each time, so a new text replaces the one before. Variables, level
        // info and other members stay, which lets a test prepare them before the call.
        members.Add("test.readlevel", text);
        host.calls.clear();
        EXPECT_TRUE(RunScript("test.readlevel", ctx));
        return host.calls;
    }
    // The .lvl ending makes this a level run, so the calls begin with "randomsound off" and
    // "ambient clear" even for an empty script. The name becomes the value of the level variable.
    std::vector<std::string> Level(std::string_view name, std::string_view text)
    {
        members.Add(std::string(name) + ".lvl", text);
        host.calls.clear();
        EXPECT_TRUE(RunScript(std::string(name) + ".lvl", ctx));
        return host.calls;
    }
};

using Calls = std::vector<std::string>;

// A script line and the calls it should cause; an empty list means that nothing may reach the
// host.
struct DispatchCase {
    const char* line;
    Calls calls;
};

TEST_F(ScriptFixture, EveryStatementReachesTheHost)
{
    // ifhaveitem needs all the listed items and stops at the first one missing: with 4, 6, 5 it
    // asks for 4 and 6 but not for 5. An empty argument ends the list, so with 4, , 6 only 4 is
    // asked for and the script is read.
    host.owned = {4, 5};
    // Found through ifhaveitem(Secret, ...), where the name is put in small letters and given the
    // ending .readlevel. Its text then shows up as "info Secret found" behind the has lines.
    members.Add("secret.readlevel", "displayinfotext(Secret found)");
    // Fallback values differ by statement. A number that does not parse is 0 for addhealth but 1
    // for givecash and for the entry of displaybook, whose missing coordinates are 1 as well.
    // Arguments turn to small letters, while the text of displaytypetext and displayinfotext keeps
    // capitals and commas. A semicolon cuts the line even inside parentheses, so "A Sign" arrives
    // without its closing one.
    const DispatchCase cases[] = {
        {"createobj(Bell, 320, 200, 0)", {"create bytype play bell|320|200|0"}},
        {"createobj Bell, 320, 200, 0", {"create bytype play bell|320|200|0"}},
        {"createitem(Key, 10, 20, Chest, Talk, 2)", {"create bytype play key|10|20|chest|talk|2"}},
        {"createmonster(Rat, 1, 2)", {"create bytype play rat|1|2"}},
        {"createperson(Man0101, 5, 6, Shop, Man, 1, 3, TRUE)", {"create person play man0101|5|6|shop|man|1|3|true"}},
        {"createwarp(Teleport, Cave2, 0, 0, 64, 32, 100, 200)", {"create event play teleport|cave2|0|0|64|32|100|200"}},
        {"monsterpopup(Rat, 1, 2)", {"create monsterpopup play rat|1|2"}},
        {"itempopup(\"Red Candle\", 1, 2)", {"create itempopup play red candle|1|2"}},
        {"createboss", {"create boss play "}},
        {"createboss()", {"create boss play "}},
        {"createobj()", {}},
        {"addhealth(5)", {"health 5"}},
        {"addhealth(-3)", {"health -3"}},
        {"addhealth(x)", {"health 0"}},
        {"addexp(12)", {"exp 12"}},
        {"givecash(7)", {"cash 7"}},
        {"givecash()", {"cash 1"}},
        {"givecash(lots)", {"cash 1"}},
        {"giveitem(\"Red Candle\", 1)", {"give red candle 1"}},
        {"giveitem(Key)", {"give key 0"}},
        {"loseitem(910)", {"lose 910"}},
        {"displaytypetext(Hello, World)", {"type Hello, World"}},
        {"displaytypetext Hello, World", {"type Hello, World"}},
        {"displayinfotext(A Sign; the rest is a comment)", {"info A Sign"}},
        {"displaybook(Library, 2, Page, Text)", {"book library 2 page text 1 1 1 1"}},
        {"displaybook(Library, x, Page, Text, 3, 4, 5, 6)", {"book library 1 page text 3 4 5 6"}},
        {"displayanim(Fire, 10, 20, 5, True)", {"anim fire 10 20 5 loop"}},
        {"displayanim(Fire)", {"anim fire 0 0 0 once"}},
        {"executebuysell()", {"shop"}},
        {"executebuysell", {"shop"}},
        {"changetile(3, 4, 453)", {"tile1 3 4 453"}},
        {"changetile2(3, 4, 12)", {"tile3 3 4 12"}},
        {"changetile()", {"tile1 0 0 0"}},
        {"playwav(Door)", {"sound door.wav"}},
        {"playwav()", {}},
        {"rndsoundfile(Bird)", {"ambient bird"}},
        {"killobj(11)", {"kill 11"}},
        {"killobj(111)", {"kill 111"}},
        {"killobj(109)", {}},
        {"killobj(1)", {}},
        {"killobj()", {}},
        {"intown(TRUE)", {"intown true"}},
        {"intown(false)", {"intown false"}},
        {"intown(yes)", {}},
        {"rapids(true)", {"rapids true"}},
        {"createtalk(a, b, c)", {}},
        {"ifhaveitem(Secret, 4, 5)", {"has 4", "has 5", "info Secret found"}},
        {"ifhaveitem(Secret, 4, 6, 5)", {"has 4", "has 6"}},
        {"ifhaveitem(Secret, 4, , 6)", {"has 4", "info Secret found"}},
        {"ifhaveitem(Secret)", {}},
        {"ifhaveitem(Secret, )", {}},
        {"ifhaveitem(../secret, 4)", {"has 4"}},
        {"GIVEITEM(key, 1)", {}},
        {"unknownthing(1, 2)", {}},
        {"endif", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Event(c.line), c.calls) << c.line;
}

// The script kind must reach CreateObject, here seen as "level" where the event runs have "play".
// The two ambience calls come before the first statement, so a level cannot inherit the sounds of
// the one before.
TEST_F(ScriptFixture, LevelRunsTellTheFactoryTheyAreLoading)
{
    Calls calls = Level("town", "createobj(bell, 1, 2, 3)\nchangetile(1, 2, 3)");
    EXPECT_EQ(calls, (Calls{"randomsound off", "ambient clear", "create bytype level bell|1|2|3", "tile1 1 2 3"}));
}

// ifhaveitem is part of this: an item test without an answer counts as not fulfilled, so the named
// script is not read.
TEST_F(ScriptFixture, HeroCommandsWithoutAHeroChangeNothing)
{
    host.hero = false;
    EXPECT_EQ(Event("addhealth(1)\ngiveitem(key, 1)\nifhaveitem(secret, 1)\nintown(true)"), Calls{});
}

// Numbers go up by one, so two calls, one in each form, take count from 1 to 3. A truth value is
// flipped, and a name that does not exist is not created.
TEST_F(ScriptFixture, Inc)
{
    vars.Assign("count = 1");
    vars.Assign("flag = true");
    vars.Assign("Rock1 = false");
    Event("inc(count)\ninc count\ninc(flag)\ninc(nothere)\ninc(Rock1)");
    EXPECT_EQ(vars.ValueText("count"), "3");
    EXPECT_EQ(vars.ValueText("flag"), "false");
    EXPECT_EQ(vars.Find("nothere"), nullptr);
    // Arguments are lower case, so capitalised names are out of reach of inc.
    EXPECT_EQ(vars.ValueText("Rock1"), "false");
}

// Has a name because the scripts span several lines and would make a poor failure message.
struct BlockCase {
    const char* name;
    const char* script;
    Calls calls;
};

TEST_F(ScriptFixture, BlockConditions)
{
    // The quotes make this text. Compared with the number 1 it is unequal, so the if block is
    // skipped and the ifnot block runs. An undefined variable is another matter: there both forms
    // skip.
    vars.Assign("door = \"1\"");
    vars.Assign("one = 1");
    // Rock1 and Rock2 are the two that count, so ifrocks(2) runs its block and ifrocks(3) does
    // not.
    vars.Assign("Rock1 = true");
    vars.Assign("Rock2 = true");
    vars.Assign("Rock3 = false");
    vars.Assign("Rock4 = 1"); // not a truth value: does not count
    // While a block is skipped, each nested if, ifnot and ifrocks must still be matched with its
    // endif. Otherwise the inner endif would end the skip early and "exp 2" would appear beside
    // "exp 3". ifhaveitem opens no block; counting it would use up the endif and lose "exp 1". In
    // the last row the right-hand side is itself a variable name and is replaced by its value.
    const BlockCase cases[] = {
        {"undefined if skips", "if(nothere = 1)\naddexp(1)\nendif\naddexp(2)", {"exp 2"}},
        {"undefined ifnot skips", "ifnot(nothere = 1)\naddexp(1)\nendif\naddexp(2)", {"exp 2"}},
        {"kinds differ", "if(door = 1)\naddexp(1)\nendif\nifnot(door = 1)\naddexp(2)\nendif", {"exp 2"}},
        {"true if runs", "if(one = 1)\naddexp(1)\nendif\naddexp(2)", {"exp 1", "exp 2"}},
        {"blank form", "if one = 1\naddexp(1)\nendif", {"exp 1"}},
        {"nested if in a skip", "if(one = 2)\nif(one = 1)\naddexp(1)\nendif\naddexp(2)\nendif\naddexp(3)", {"exp 3"}},
        {"nested ifnot in a skip", "if(one = 2)\nifnot(one = 2)\naddexp(1)\nendif\naddexp(2)\nendif\naddexp(3)",
         {"exp 3"}},
        {"nested ifrocks in a skip", "if(one = 2)\nifrocks(1)\naddexp(1)\nendif\naddexp(2)\nendif\naddexp(3)",
         {"exp 3"}},
        {"true outer, false inner", "if(one = 1)\nif(one = 2)\naddexp(1)\nendif\naddexp(2)\nendif\naddexp(3)",
         {"exp 2", "exp 3"}},
        {"three deep", "if(one = 1)\nifnot(one = 2)\nifrocks(2)\naddexp(1)\nendif\nendif\nendif", {"exp 1"}},
        {"ifrocks counts true RockN", "ifrocks(2)\naddexp(1)\nendif\nifrocks(3)\naddexp(2)\nendif", {"exp 1"}},
        {"ifrocks without a number", "ifrocks(x)\naddexp(1)\nendif", {"exp 1"}},
        {"endif inside a word does not close", "if(one = 2)\nsendifo = 1\naddexp(1)\nendif\naddexp(2)", {"exp 2"}},
        {"comment after endif", "if(one = 2)\naddexp(1)\n  endif   ; done\naddexp(2)", {"exp 2"}},
        {"stray endif is ignored", "endif\naddexp(1)", {"exp 1"}},
        {"unclosed block skips to the end", "if(one = 2)\naddexp(1)\naddexp(2)", {}},
        {"ifhaveitem is not a block", "if(one = 2)\nifhaveitem(x, 1)\nendif\naddexp(1)", {"exp 1"}},
        {"condition with variable value", "if(one = one)\naddexp(1)\nendif", {"exp 1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Event(c.script), c.calls) << c.name;
}

// Line ends may be CR LF, LF or a lone CR. Blanks and tabs around a statement do not matter, and
// lines that are empty once the comment is gone do nothing.
TEST_F(ScriptFixture, LinesCommentsAndBlanks)
{
    EXPECT_EQ(Event("addexp(1)\r\n\taddexp(2)\t\r\n; whole comment\r\naddexp(3) ; trailing\n\n   \n"),
              (Calls{"exp 1", "exp 2", "exp 3"}));
    EXPECT_EQ(Event("addexp(1)\raddexp(2)"), (Calls{"exp 1", "exp 2"}));
}

TEST_F(ScriptFixture, AssignmentsAndHeaderKeys)
{
    Calls calls = Level("town", "map = \"townmap\"\n"
                                "music = \"theme\"\n"
                                "tileset = \"outdoor\"\n"
                                "left = \"field\"\nright = \"field2\"\nup = \"hill\"\ndown = \"lake\"\n"
                                "itemlist = \"town\"\n"
                                "monsterlist = \"town\"\n"
                                "randomsound = \"true\"\n"
                                "levelfile = \"cave\"\n"
                                "note = 12abc\n"
                                "monsterpopup(a = 1)\n");
    // The lists load at the moment their line is read, so these calls stand in script order behind
    // the two of the level start. Map, music and exits cause no call; they only change info and
    // the variables.
    EXPECT_EQ(calls, (Calls{"randomsound off", "ambient clear", "items town", "monsters town", "randomsound on"}));
    EXPECT_EQ(info.Map, "townmap");
    EXPECT_EQ(info.Music, "theme");
    EXPECT_EQ(info.Tileset, "outdoor");
    EXPECT_EQ(info.LeftLevel, "field");
    EXPECT_EQ(info.RightLevel, "field2");
    EXPECT_EQ(info.UpLevel, "hill");
    EXPECT_EQ(info.DownLevel, "lake");
    EXPECT_EQ(info.ItemList, "town");
    EXPECT_EQ(info.MonsterList, "town");
    EXPECT_EQ(info.LevelFile, "cave");
    EXPECT_EQ(vars.ValueText("map"), "townmap");
    EXPECT_EQ(vars.ValueText("music"), "theme");
    EXPECT_EQ(vars.ValueText("randomsound"), "true");
    EXPECT_EQ(vars.Find("note"), nullptr);
    // The assignment is tested before monsterpopup, and the name is what stands before "=".
    EXPECT_EQ(vars.Find("monsterpopup(a"), nullptr);
    // Taken from the script's name, so it stays town although levelfile set info.LevelFile to
    // cave.
    EXPECT_EQ(vars.ValueText("level"), "town");

    // The lists reload only when their names change; the exits start empty on every level run.
    calls = Level("field", "itemlist = \"town\"\nmonsterlist = \"town\"\nrandomsound = true\nmap = town\n");
    // The first "randomsound off" belongs to the level start, the second to the assignment: only
    // the quoted text "true" switched the sounds on above, and the bare truth value does not.
    EXPECT_EQ(calls, (Calls{"randomsound off", "ambient clear", "randomsound off"}));
    EXPECT_EQ(info.LeftLevel, "");
    EXPECT_EQ(info.Map, "townmap"); // an unquoted name does not parse
    // Unlike the exits, the music survives a level script that does not name any.
    EXPECT_EQ(info.Music, "theme");
    // Back to the script's own name, as this script has no levelfile line to replace it.
    EXPECT_EQ(info.LevelFile, "field");
}

// With AllResources set, the name in the script is replaced for loading and in info, yet the
// variable keeps "holy". The load happens although info.ItemList already holds allresources.
TEST_F(ScriptFixture, AllItemsLoadsTheWholeList)
{
    info.AllResources = true;
    info.ItemList = "allresources";
    EXPECT_EQ(Level("holyroom", "itemlist = \"holy\""), (Calls{"randomsound off", "ambient clear", "items allresources"}));
    EXPECT_EQ(info.ItemList, "allresources");
    EXPECT_EQ(vars.ValueText("itemlist"), "holy");
}

TEST_F(ScriptFixture, LevelVariable)
{
    // The script's own value does not last: the variable is set to the level's name once the
    // script has run.
    Level("town", "level = \"elsewhere\"\n");
    EXPECT_EQ(vars.ValueText("level"), "town");
    EXPECT_EQ(vars.WriteAll(), (std::vector<std::string>{"level = \"town\""}));

    // A level script sees no "level" while it runs; "levelfile" goes too.
    vars.Assign("levelfile = \"old\"");
    // The run before left level as "town", so the first block would run if the variable were still
    // there. Both conditions name something undefined and are skipped.
    Level("cave", "if(level = \"town\")\naddexp(1)\nendif\nif(levelfile = \"old\")\naddexp(2)\nendif");
    EXPECT_EQ(host.calls, (Calls{"randomsound off", "ambient clear"}));
    EXPECT_EQ(vars.Find("levelfile"), nullptr);
    EXPECT_EQ(info.LevelFile, "cave");

    // Event scripts leave the level, its exits and its ambience alone, so a save made after one
    // still names the level.
    info.LeftLevel = "field";
    // The condition holds here because an event script still sees the variable that the last level
    // run has set.
    EXPECT_EQ(Event("if(level = \"cave\")\naddexp(1)\nendif"), Calls{"exp 1"});
    EXPECT_EQ(vars.ValueText("level"), "cave");
    EXPECT_EQ(info.LevelFile, "cave");
    EXPECT_EQ(info.LeftLevel, "field");
}

TEST_F(ScriptFixture, MissingOrRefusedScriptsChangeNothing)
{
    // Gives the test a state worth losing: level and LevelFile are now cave. It also stores
    // cave.lvl, so "../cave.lvl" fails for its form and not for want of a member.
    Level("cave", "");
    info.LeftLevel = "field";
    host.calls.clear();
    EXPECT_FALSE(RunScript("nothere.lvl", ctx));
    EXPECT_FALSE(RunScript("nothere.readlevel", ctx));
    EXPECT_FALSE(RunScript("../cave.lvl", ctx));
    EXPECT_FALSE(RunScript("", ctx));
    // Even the ambience calls are absent, so the reset of a level run must wait until the script
    // has been found.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(vars.ValueText("level"), "cave");
    EXPECT_EQ(info.LevelFile, "cave");
    EXPECT_EQ(info.LeftLevel, "field");
}

TEST_F(ScriptFixture, MemberNamesIgnoreCase)
{
    members.Add("Bossroom.lvl", "addexp(1)");
    EXPECT_TRUE(RunScript("bossroom.lvl", ctx));
    // The last call is looked at because the two ambience calls of the level start come first.
    EXPECT_EQ(host.calls.back(), "exp 1");
    EXPECT_EQ(vars.ValueText("level"), "bossroom");
}

// The comparison is case-sensitive and needs the dot. Whatever fails it runs as an event script
// and so leaves the exits and the level variable untouched.
TEST_F(ScriptFixture, ExtensionMustBeExactlyLvl)
{
    EXPECT_EQ(KindOfScript("town.lvl"), ScriptKind::Level);
    EXPECT_EQ(KindOfScript("init.lvl"), ScriptKind::Level);
    EXPECT_EQ(KindOfScript("town.LVL"), ScriptKind::Event);
    EXPECT_EQ(KindOfScript("chest.readlevel"), ScriptKind::Event);
    EXPECT_EQ(KindOfScript("lvl"), ScriptKind::Event);
}

// Each run asks for three more, so depth alone is a weak limit: four levels already make 1 + 3 + 9
// + 27 = 40 runs. The number of runs therefore has its own bound. The lower bound holds because
// the first chain goes down to the full depth.
TEST_F(ScriptFixture, ScriptThatReadsItselfEnds)
{
    host.owned = {1};
    members.Add("self.readlevel", "addexp(1)\nifhaveitem(self, 1)\nifhaveitem(self, 1)\nifhaveitem(self, 1)");
    EXPECT_TRUE(RunScript("self.readlevel", ctx));
    size_t runs = 0;
    for (const auto& call : host.calls)
        runs += call == "exp 1";
    EXPECT_GE(runs, static_cast<size_t>(kMaxScriptNesting));
    EXPECT_LE(runs, static_cast<size_t>(kMaxScriptRuns));

    // The budget belongs to one outermost run: the next one starts afresh.
    host.calls.clear();
    members.Add("chain.readlevel", "addexp(2)\nifhaveitem(self, 1)");
    EXPECT_TRUE(RunScript("chain.readlevel", ctx));
    EXPECT_EQ(host.calls.front(), "exp 2");
    // If the used-up budget carried over, self would not start from chain and "exp 1" would be
    // missing.
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "exp 1"), host.calls.end());
}

// Each script reads just one other, so the runs do not multiply and the depth limit is what ends
// the chain. a0 counts as the first level, hence the last number is kMaxScriptNesting - 1.
TEST_F(ScriptFixture, NestingDepthIsBounded)
{
    host.owned = {1};
    // a0 -> a1 -> ... each reads the next; only kMaxScriptNesting of them run.
    for (int i = 0; i < 20; ++i)
        members.Add("a" + std::to_string(i) + ".readlevel",
                    "addexp(" + std::to_string(i) + ")\nifhaveitem(a" + std::to_string(i + 1) + ", 1)");
    EXPECT_TRUE(RunScript("a0.readlevel", ctx));
    Calls exp;
    for (const auto& call : host.calls)
        if (call.starts_with("exp"))
            exp.push_back(call);
    ASSERT_EQ(exp.size(), static_cast<size_t>(kMaxScriptNesting));
    EXPECT_EQ(exp.back(), "exp " + std::to_string(kMaxScriptNesting - 1));
}

TEST_F(ScriptFixture, SavedGameTextKeepsSemicolons)
{
    vars.Assign("note = \"a;b\"");
    vars.Assign("pad = \" pad \"");
    vars.Assign("itemlist = \"town\"");
    std::vector<std::string> lines = vars.WriteAll();
    // A save holds statements beside its variables, and both go through the same runner.
    lines.push_back("giveitem(key,2)");
    tvarlist loaded;
    TLevelInfo loadedInfo;
    loadedInfo.AllResources = true;
    host.calls.clear();
    // As SavedGame the lines are not cut at semicolons, which would break "a;b". No ambience calls
    // are expected either, since this is not a level start.
    RunScriptLines("save", lines, ScriptKind::SavedGame, ScriptContext{loadedInfo, loaded, parts, members});
    EXPECT_EQ(loaded.ValueText("note"), "a;b");
    EXPECT_EQ(loaded.ValueText("pad"), " pad ");
    // Here the variable itself takes the replaced name, whereas a level run with AllResources
    // keeps the name from the script.
    EXPECT_EQ(loaded.ValueText("itemlist"), "allresources");
    EXPECT_EQ(host.calls, (Calls{"items allresources", "give key 2"}));
}

// Kind 1 is not among those KillObjAccepts lets through. The refusal drops that one statement, and
// the script goes on with the next line.
TEST_F(ScriptFixture, KillingTheHeroIsRefused)
{
    EXPECT_EQ(Event("killobj(1)\naddhealth(1)"), Calls{"health 1"});
}

// Forms a modder writes that a strict reading would drop without a word: a quoted last argument
// loses its quotes like any other, a keyword alone runs with no arguments, and a blank between
// if or ifnot and the parenthesis still reads the condition inside.
TEST_F(ScriptFixture, ForgivingFormsRunAsTheModderMeantThem)
{
    vars.Assign("one = 1");
    const DispatchCase lines[] = {
        {"playwav(\"Door\")", {"sound door.wav"}},
        {"giveitem(Key, \"2\")", {"give key 2"}},
        {"giveitem \"Red Candle\"", {"give red candle 0"}},
        {"createboss", {"create boss play "}},
        {"executebuysell", {"shop"}},
    };
    for (const auto& c : lines)
        EXPECT_EQ(Event(c.line), c.calls) << c.line;
    // The false row matters as much as the true ones: it shows that the condition is evaluated and
    // that the block is not simply run.
    const BlockCase blocks[] = {
        {"if with a blank", "if (one = 1)\naddexp(1)\nendif\naddexp(2)", {"exp 1", "exp 2"}},
        {"false if with a blank", "if (one = 2)\naddexp(1)\nendif\naddexp(2)", {"exp 2"}},
        {"ifnot with a blank", "ifnot (one = 2)\naddexp(1)\nendif", {"exp 1"}},
    };
    for (const auto& c : blocks)
        EXPECT_EQ(Event(c.script), c.calls) << c.name;
}

// The host asks its parts in order: the first that carries a statement out ends the search, a
// part that does not (or fails, as the hero's statements do without a hero) hands it on, the
// ambience switches reach every part, and the item test takes the first part that knows.
TEST(ScriptHostParts, AskedInOrderUntilOneCarriesTheStatementOut)
{
    struct Part : ScriptPart {
        std::string name;
        // Shared by all parts, so one list shows the order across them. It is not owned; the
        // vector is declared before the host and so outlives the parts.
        std::vector<std::string>* seen;
        bool carries;
        std::optional<bool> has;
        Part(std::string n, std::vector<std::string>* s, bool c, std::optional<bool> h)
            : name(std::move(n)), seen(s), carries(c), has(h) {}
        bool AddHealth(int32_t) override
        {
            seen->push_back(name + " health");
            return carries;
        }
        std::optional<bool> HasItem(int32_t) override
        {
            seen->push_back(name + " has");
            return has;
        }
        void SetRandomSound(bool) override { seen->push_back(name + " random"); }
    };
    std::vector<std::string> seen;
    ScriptHost host;
    // With no parts there is nobody to carry the statement out, and the item question stays open
    // instead of being answered with false.
    EXPECT_FALSE(host.AddHealth(1));
    EXPECT_EQ(host.HasItem(1), std::nullopt);
    host.Add(std::make_unique<Part>("world", &seen, false, std::nullopt));
    host.Add(std::make_unique<Part>("hero", &seen, true, false));
    host.Add(std::make_unique<Part>("items", &seen, true, true));
    EXPECT_TRUE(host.AddHealth(5));
    // A false from hero is a full answer and ends the search; items would say true but is not
    // asked. Only nullopt, as from world, passes the question on.
    EXPECT_EQ(host.HasItem(7), false);
    host.SetRandomSound(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"world health", "hero health", "world has", "hero has", "world random",
                                              "hero random", "items random"}));
}

// A host that implements nothing: every statement is ignored without harm.
TEST(ScriptDefaults, UnimplementedHostIgnoresStatements)
{
    TLevelInfo info;
    tvarlist vars;
    ScriptHost host;
    MemoryScriptMembers members;
    members.Add("all.readlevel",
                "createobj(bell, 1, 2, 3)\ncreatewarp(hurt, x, 0, 0, 9, 9, 5)\naddhealth(1)\ngiveitem(k, 1)\n"
                "ifhaveitem(all, 1)\ndisplaytypetext(hi)\nexecutebuysell()\nchangetile(1, 1, 1)\nplaywav(x)\n"
                "x = 5\ninc(x)\n");
    EXPECT_TRUE(RunScript("all.readlevel", ScriptContext{info, vars, host, members}));
    // Assignments and inc work on vars without the host, so 5 becomes 6. These are the last two
    // lines, which proves that the run did not stop at an ignored statement.
    EXPECT_EQ(vars.ValueText("x"), "6");
}

TEST(ScriptDefaults, IgnoredStatementsAreLogged)
{
    TLevelInfo info;
    tvarlist vars;
    ScriptHost host;
    MemoryScriptMembers members;
    // One line for each kind of message, in the order expected below; messages count lines from 1.
    // The unclosed if is known only at the end, so its message has no line number. The argument
    // count is merely reported: changetile() in the dispatch test still reaches the host, with
    // zeros.
    members.Add("log.readlevel", "giveitem(k, 1)\nfoo(1)\nchangetile(1)\nx = 12abc\nif(a = 1)\n");
    SetLogEnabled(true);
    ::testing::internal::CaptureStderr();
    RunScript("log.readlevel", ScriptContext{info, vars, host, members});
    RunScript("missing.readlevel", ScriptContext{info, vars, host, members});
    std::string log = ::testing::internal::GetCapturedStderr();
    // The switch outlives this test, so it is turned off before the checks.
    SetLogEnabled(false);
    for (const char* expected : {"log.readlevel:1: giveitem has no effect here",
                                 "log.readlevel:2: unknown statement ignored: foo(1)",
                                 "log.readlevel:3: changetile takes 3 to 3 arguments, got 1",
                                 "log.readlevel:4: assignment does not parse, ignored",
                                 "log.readlevel: 1 block(s) not closed by endif", "script not found: missing.readlevel"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\nin:\n" << log;
}

} // namespace

} // namespace tarvek
