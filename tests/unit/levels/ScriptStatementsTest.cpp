/*
 * Checks how a single script line is taken apart, without running a script. RecogniseLine yields a
 * statement id and the rest behind the keyword, and the inputs for SplitArguments, StatementText
 * and ConditionText have the form of that rest, closing parenthesis included. The remaining tests
 * pin the statement table and the lookups that decide which object kinds, member names and event
 * words are accepted.
 */
#include "levels/ScriptStatements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarvek {

namespace {

// One line and what RecogniseLine should make of it; rest is the text behind the keyword and its
// opening parenthesis or blank, or the whole line for an assignment.
struct RecogniseCase {
    const char* line;
    Statement id;
    bool parenthesised;
    const char* rest;
};

// The order of the tests matters because a line can fit two forms. giveitem(a = b, 1) stays
// GiveItem, as its keyword is tried before the assignment, while killobj(x = 1) becomes an
// assignment. Keywords must match in case and as whole words: If(a) is unknown, but If(a = 1)
// still holds "=" and so falls through to the assignment.
TEST(ScriptStatements, RecognitionOrder)
{
    const RecogniseCase cases[] = {
        {"if(door = 1)", Statement::If, true, "door = 1)"},
        {"if door = 1", Statement::If, false, "door = 1"},
        {"if (door = 1)", Statement::If, true, "door = 1)"},
        {"ifnot(a = 1)", Statement::IfNot, true, "a = 1)"},
        {"ifrocks(3)", Statement::IfRocks, true, "3)"},
        {"ifhaveitem(secret, 4)", Statement::IfHaveItem, true, "secret, 4)"},
        {"createobj(bell, 1, 2, 3)", Statement::CreateObj, true, "bell, 1, 2, 3)"},
        {"createitem key, 1, 2", Statement::CreateObj, false, "key, 1, 2"},
        {"createmonster(rat, 1, 2)", Statement::CreateObj, true, "rat, 1, 2)"},
        {"createperson(man, 1, 2)", Statement::CreatePerson, true, "man, 1, 2)"},
        {"addhealth(5)", Statement::AddHealth, true, "5)"},
        {"addexp\t7", Statement::AddExp, false, "7"},
        {"createwarp(hurt, x, 0, 0, 1, 1)", Statement::CreateWarp, true, "hurt, x, 0, 0, 1, 1)"},
        {"displaytypetext(Hi = there)", Statement::DisplayTypeText, true, "Hi = there)"},
        {"displayinfotext Hello", Statement::DisplayInfoText, false, "Hello"},
        {"displaybook(t, 1)", Statement::DisplayBook, true, "t, 1)"},
        {"giveitem(key, 1)", Statement::GiveItem, true, "key, 1)"},
        {"loseitem(4)", Statement::LoseItem, true, "4)"},
        {"equipitem(sword, 12)", Statement::EquipItem, true, "sword, 12)"},
        {"createtalk(x)", Statement::CreateTalk, true, "x)"},
        {"executebuysell()", Statement::ExecuteBuySell, true, ")"},
        {"executebuysell", Statement::ExecuteBuySell, false, ""},
        {"map = \"town\"", Statement::Assignment, false, "map = \"town\""},
        // Commands after the assignment in the order become assignments when they hold "=".
        {"monsterpopup(a=b)", Statement::Assignment, false, "monsterpopup(a=b)"},
        {"killobj(x = 1)", Statement::Assignment, false, "killobj(x = 1)"},
        {"giveitem(a = b, 1)", Statement::GiveItem, true, "a = b, 1)"},
        {"monsterpopup(rat, 1, 2)", Statement::MonsterPopup, true, "rat, 1, 2)"},
        {"itempopup(key, 1, 2)", Statement::ItemPopup, true, "key, 1, 2)"},
        {"changetile2(1, 2, 3)", Statement::ChangeTile2, true, "1, 2, 3)"},
        {"changetile(1, 2, 3)", Statement::ChangeTile, true, "1, 2, 3)"},
        {"displayanim(fire, 1, 2)", Statement::DisplayAnim, true, "fire, 1, 2)"},
        {"playwav(door)", Statement::PlayWav, true, "door)"},
        {"rndsoundfile(bird)", Statement::RndSoundFile, true, "bird)"},
        {"givecash(5)", Statement::GiveCash, true, "5)"},
        {"killobj(11)", Statement::KillObj, true, "11)"},
        {"inc(count)", Statement::Inc, true, "count)"},
        {"intown(true)", Statement::InTown, true, "true)"},
        {"rapids(false)", Statement::Rapids, true, "false)"},
        {"createboss", Statement::CreateBoss, false, ""},
        {"endif", Statement::EndIf, false, ""},
        {"", Statement::Empty, false, ""},
        {"endifx", Statement::Unknown, false, ""},
        {"ifx(a)", Statement::Unknown, false, ""},
        {"If(a)", Statement::Unknown, false, ""},
        {"If(a = 1)", Statement::Assignment, false, "If(a = 1)"},
        {"GIVEITEM(key, 1)", Statement::Unknown, false, ""},
        {"giveitems(key, 1)", Statement::Unknown, false, ""},
        {"hello world", Statement::Unknown, false, ""},
    };
    for (const auto& c : cases) {
        ScriptLine sl = RecogniseLine(c.line);
        EXPECT_EQ(sl.id, c.id) << c.line;
        // The id check above already reports a wrong statement, so the details are compared only
        // when it matched. Unknown, Empty and EndIf are left out, so the last two columns of their
        // rows are not tested.
        if (sl.id == c.id && c.id != Statement::Unknown && c.id != Statement::Empty && c.id != Statement::EndIf) {
            EXPECT_EQ(sl.parenthesised, c.parenthesised) << c.line;
            EXPECT_EQ(sl.rest, c.rest) << c.line;
        }
    }
}

// The keywords must be unique, whereas ids may repeat because several keywords can share one
// statement, as createobj, createitem and createmonster do. Hence only the keyword insert is
// checked for success.
TEST(ScriptStatements, TableCoversEveryStatementOnce)
{
    std::set<std::string_view> keywords;
    std::set<Statement> ids;
    for (const auto& info : ScriptStatements()) {
        EXPECT_TRUE(keywords.insert(info.keyword).second) << info.keyword;
        ids.insert(info.id);
        EXPECT_LE(info.minArgs, info.maxArgs) << info.keyword;
        EXPECT_LE(info.maxArgs, kMaxScriptArgs) << info.keyword;
        EXPECT_EQ(FindStatement(info.id)->id, info.id);
    }
    EXPECT_EQ(keywords.size(), 33u); // 31 entries, three keywords for the creating entry
    EXPECT_EQ(ids.size(), 31u);
}

struct SplitCase {
    const char* rest;
    bool parenthesised;
    std::vector<std::string> args;
    bool unterminated;
};

// Quotes count only at the start of an argument: there they protect commas and fall away with any
// text up to the next comma, but on = "x" keeps its own. Blanks are trimmed even inside quotes,
// and A to Z become small letters. An empty argument between commas keeps its place, so later ones
// do not shift. Just one closing parenthesis is dropped: a (b)) gives a (b).
TEST(ScriptStatements, ArgumentSplitting)
{
    const SplitCase cases[] = {
        {"bell, 320, 200, 0)", true, {"bell", "320", "200", "0"}, false},
        {"bell, 320, 200, 0", false, {"bell", "320", "200", "0"}, false},
        {"\"Red Candle\", 1)", true, {"red candle", "1"}, false},
        {"key, \"Red Candle\")", true, {"key", "red candle"}, false},
        {"\"a,b\", c)", true, {"a,b", "c"}, false},
        {"\" spaced \" , x)", true, {"spaced", "x"}, false},
        {"\"quoted\" tail, x)", true, {"quoted", "x"}, false},
        {"on = \"x\", off = \"y\")", true, {"on = \"x\"", "off = \"y\""}, false},
        {"\"abc, d)", true, {"abc, d"}, true},
        {"A, B\t,\tC )", true, {"a", "b", "c"}, false},
        {"a,,c)", true, {"a", "", "c"}, false},
        {"a, b", true, {"a", "b"}, false}, // no closing parenthesis: nothing is dropped
        {"a (b))", true, {"a (b)"}, false},
        {")", true, {}, false},
        {"", false, {}, false},
        {"x)", true, {"x"}, false},
        {"Caf\xC3\xA9, Z)", true, {"caf\xC3\xA9", "z"}, false}, // bytes above 127 stay
    };
    for (const auto& c : cases) {
        SplitResult r = SplitArguments(c.rest, c.parenthesised);
        EXPECT_EQ(r.args, c.args) << c.rest;
        EXPECT_EQ(r.unterminatedQuote, c.unterminated) << c.rest;
    }
}

// Fourteen arguments go in, a0 to a13. The last is dropped from args, but givenCount still says
// 14, so the surplus can be noticed.
TEST(ScriptStatements, AtMostThirteenArguments)
{
    SplitResult r = SplitArguments("a0,a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,a13)", true);
    ASSERT_EQ(r.args.size(), 13u);
    EXPECT_EQ(r.args.back(), "a12");
    EXPECT_EQ(r.givenCount, 14u);
}

TEST(ScriptStatements, LongLinesAreNotCut)
{
    std::string rest = std::string(300, 'k') + ", 1)";
    SplitResult r = SplitArguments(rest, true);
    ASSERT_EQ(r.args.size(), 2u);
    EXPECT_EQ(r.args[0].size(), 300u);
}

// StatementText keeps commas and capitals, and drops only the final parenthesis. ConditionText
// instead stops at the first closing parenthesis outside quotes and trims blanks, so " door = 1 )
// trailing" gives "door = 1" while the one in "a)b" survives.
TEST(ScriptStatements, TextAndCondition)
{
    EXPECT_EQ(StatementText("Hello, World)", true), "Hello, World");
    EXPECT_EQ(StatementText("Hello, World", false), "Hello, World");
    EXPECT_EQ(StatementText("Two^Lines (really))", true), "Two^Lines (really)");
    EXPECT_EQ(ConditionText("door = 1)"), "door = 1");
    EXPECT_EQ(ConditionText(" door = 1 ) trailing"), "door = 1");
    EXPECT_EQ(ConditionText("name = \"a)b\")"), "name = \"a)b\"");
    EXPECT_EQ(ConditionText("door = 1"), "door = 1");
}

TEST(ScriptStatements, KillObjKinds)
{
    // Collecting the whole accepted set over a wide range, negative kinds included, catches a kind
    // let in by mistake as well as one left out. Note the gap at 109.
    std::set<int> accepted;
    for (int kind = -5; kind < 5000; ++kind)
        if (KillObjAccepts(kind))
            accepted.insert(kind);
    EXPECT_EQ(accepted, (std::set<int>{11, 12, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 111}));
}

// Length counts the whole name, with 32 characters as the limit. Path separators, blanks and a
// leading dot are refused, so a name cannot point outside the members.
TEST(ScriptStatements, MemberNames)
{
    EXPECT_TRUE(IsSafeMemberName("chest.readlevel"));
    EXPECT_TRUE(IsSafeMemberName("Bossroom.lvl"));
    EXPECT_TRUE(IsSafeMemberName("lever_2-b.iteminfo"));
    EXPECT_TRUE(IsSafeMemberName(std::string(32, 'a')));
    EXPECT_FALSE(IsSafeMemberName(std::string(33, 'a')));
    EXPECT_FALSE(IsSafeMemberName(""));
    EXPECT_FALSE(IsSafeMemberName("..\\x.readlevel"));
    EXPECT_FALSE(IsSafeMemberName("../x.readlevel"));
    EXPECT_FALSE(IsSafeMemberName("/etc/passwd"));
    EXPECT_FALSE(IsSafeMemberName(".readlevel"));
    EXPECT_FALSE(IsSafeMemberName("red candle.iteminfo"));
}

TEST(ScriptStatements, EventWords)
{
    // An ASSERT, since the next lines dereference the result. The lookup is case-sensitive:
    // Teleport is found in a script only because SplitArguments has made it teleport first.
    ASSERT_NE(FindEventWord("teleport"), nullptr);
    EXPECT_EQ(FindEventWord("teleport")->kind, 99);
    EXPECT_FALSE(FindEventWord("teleport")->layoutB);
    EXPECT_TRUE(FindEventWord("openwith")->layoutB);
    EXPECT_EQ(FindEventWord("openwith")->kind, 108);
    EXPECT_EQ(FindEventWord("Teleport"), nullptr);
    EXPECT_EQ(EventWords().size(), 16u);
}

} // namespace

} // namespace tarvek
