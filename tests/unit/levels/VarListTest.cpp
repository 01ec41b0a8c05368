/*
 * Checks the script variable list: how assignments and conditions are parsed, how variables are
 * written as save lines, and how the tree that holds them survives removals. The tests fill a
 * tvarlist through Assign, SetText or Store and look at it through Find, ValueText, Test and
 * WriteAll. WriteAll ties these together, because its lines must be readable as assignments again
 * and their pre-order shows the shape of the tree. Texts and names that would break such a line
 * have to be refused on the way in.
 */
#include "levels/VarList.h"

#include "levels/Script.h"
#include "levels/ScriptMembers.h"
#include "media/TextLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace tarvek {

namespace {

// The fields after parses count only when the statement is accepted; refused cases carry fillers
// there. Text values are compared through text, integers and truth values through number, with
// true as 1 and false as 0.
struct AssignCase {
    const char* statement;
    bool parses;
    const char* name;
    VarKind kind;
    int32_t number;
    const char* text;
};

// With a = 5 (integer) and s = "dog" (text) already stored.
TEST(VarList, AssignmentSyntax)
{
    // Decimal numbers must fit 32 signed bits, so 2147483648 is refused while -2147483648 passes.
    // A number after $ is hexadecimal and may use all 32 bits: $FFFFFFFF becomes -1, and a ninth
    // digit is too much. Script words such as if and giveitem cannot be names, yet endif and
    // monsterpopup can. An equals sign inside quotes belongs to the text.
    const AssignCase cases[] = {
        {"x = true", true, "x", VarKind::Truth, 1, ""},
        {"x = TRUE", true, "x", VarKind::Truth, 1, ""},
        {"x=False", true, "x", VarKind::Truth, 0, ""},
        {"x = \"TRUE\"", true, "x", VarKind::Text, 0, "TRUE"},
        {"x = 'a b'", true, "x", VarKind::Text, 0, "a b"},
        {"x = \"\"", true, "x", VarKind::Text, 0, ""},
        {"x = \" pad \"", true, "x", VarKind::Text, 0, " pad "},
        {"x = \"a'", false, "", VarKind::Truth, 0, ""},
        {"x = \"", false, "", VarKind::Truth, 0, ""},
        {"x = 42", true, "x", VarKind::Integer, 42, ""},
        {"x = -7", true, "x", VarKind::Integer, -7, ""},
        {"x = +3", true, "x", VarKind::Integer, 3, ""},
        {"x = $FF", true, "x", VarKind::Integer, 255, ""},
        {"x = -$10", true, "x", VarKind::Integer, -16, ""},
        {"x = $FFFFFFFF", true, "x", VarKind::Integer, -1, ""},
        {"x = 2147483647", true, "x", VarKind::Integer, 2147483647, ""},
        {"x = -2147483648", true, "x", VarKind::Integer, INT32_MIN, ""},
        {"x = 2147483648", false, "", VarKind::Truth, 0, ""},
        {"x = 99999999999", false, "", VarKind::Truth, 0, ""},
        {"x = $FFFFFFFFF", false, "", VarKind::Truth, 0, ""},
        {"x = 12abc", false, "", VarKind::Truth, 0, ""},
        {"x = -", false, "", VarKind::Truth, 0, ""},
        {"x = $", false, "", VarKind::Truth, 0, ""},
        {"x =", false, "", VarKind::Truth, 0, ""},
        {"x = hello", false, "", VarKind::Truth, 0, ""},
        {"x 5", false, "", VarKind::Truth, 0, ""},
        {"= 5", false, "", VarKind::Truth, 0, ""},
        {"1x = 5", false, "", VarKind::Truth, 0, ""},
        {"my var = 5", false, "", VarKind::Truth, 0, ""},
        {"_v9 = 5", true, "_v9", VarKind::Integer, 5, ""},
        {"  Rock1   =   true  ", true, "Rock1", VarKind::Truth, 1, ""},
        {"b = a", true, "b", VarKind::Integer, 5, ""},
        {"t = s", true, "t", VarKind::Text, 0, "dog"},
        {"true = 5", false, "", VarKind::Truth, 0, ""},
        {"FALSE = 5", false, "", VarKind::Truth, 0, ""},
        {"if = 1", false, "", VarKind::Truth, 0, ""},
        {"giveitem = 1", false, "", VarKind::Truth, 0, ""},
        {"executebuysell = 1", false, "", VarKind::Truth, 0, ""},
        {"monsterpopup = 1", true, "monsterpopup", VarKind::Integer, 1, ""},
        {"endif = 1", true, "endif", VarKind::Integer, 1, ""},
        {"x = a = b", false, "", VarKind::Truth, 0, ""},
        {"x = \"a = b\"", true, "x", VarKind::Text, 0, "a = b"},
    };
    tvarlist vars;
    // An unquoted word on the right side is looked up as a variable, so a and s must exist for "b
    // = a" and "t = s", while "x = hello" fails because nothing of that name is stored.
    ASSERT_TRUE(vars.Assign("a = 5"));
    ASSERT_TRUE(vars.Assign("s = \"dog\""));
    for (const auto& c : cases) {
        // A new record for each statement, so that a value left by the case before cannot satisfy
        // this one.
        tvariable out;
        bool parsed = vars.ParseAssignment(c.statement, out);
        EXPECT_EQ(parsed, c.parses) << c.statement;
        // A refused statement leaves nothing worth comparing, and a wrong verdict has already been
        // reported.
        if (!parsed || !c.parses)
            continue;
        EXPECT_EQ(out.VarName, c.name) << c.statement;
        EXPECT_EQ(out.ValueKind, c.kind) << c.statement;
        if (c.kind == VarKind::Text)
            EXPECT_EQ(out.Text, c.text) << c.statement;
        else
            EXPECT_EQ(out.Number, c.number) << c.statement;
    }
}

// A refused assignment must neither touch the old value of a known name, as with door, nor create
// an unknown one, as with other.
TEST(VarList, FailedAssignmentChangesNothing)
{
    tvarlist vars;
    EXPECT_TRUE(vars.Assign("door = 1"));
    EXPECT_FALSE(vars.Assign("door = 12abc"));
    EXPECT_FALSE(vars.Assign("other = nothere"));
    EXPECT_EQ(vars.ValueText("door"), "1");
    EXPECT_EQ(vars.Count(), 1u);
    EXPECT_EQ(vars.Find("other"), nullptr);
}

// Too long a text is no error: of 300 characters the first 255 are stored and Assign still
// succeeds.
TEST(VarList, TextsAreCutTo255)
{
    tvarlist vars;
    std::string long300(300, 'q');
    ASSERT_TRUE(vars.Assign("t = \"" + long300 + "\""));
    EXPECT_EQ(vars.Find("t")->Text, std::string(255, 'q'));
}

TEST(VarList, CopyKeepsAFullLengthText)
{
    // Going through a quoted literal would need 257 characters and lose the copy.
    tvarlist vars;
    std::string full(255, 'z');
    ASSERT_TRUE(vars.Assign("s = \"" + full + "\""));
    ASSERT_TRUE(vars.Assign("t = s"));
    EXPECT_EQ(vars.Find("t")->Text, full);
    // A condition resolves s in the same way, and must compare it at its full 255 characters.
    EXPECT_TRUE(vars.Test("t = s"));
}

// A variable has no fixed kind. Each assignment replaces value and kind together in the same
// entry, which is why the count stays at 1 after four of them.
TEST(VarList, NewValueBringsItsKind)
{
    tvarlist vars;
    ASSERT_TRUE(vars.Assign("x = \"abc\""));
    ASSERT_TRUE(vars.Assign("x = 65"));
    EXPECT_EQ(vars.Find("x")->ValueKind, VarKind::Integer);
    EXPECT_EQ(vars.ValueText("x"), "65");
    ASSERT_TRUE(vars.Assign("x = true"));
    EXPECT_EQ(vars.ValueText("x"), "true");
    ASSERT_TRUE(vars.Assign("x = 'back'"));
    EXPECT_EQ(vars.ValueText("x"), "back");
    EXPECT_EQ(vars.Count(), 1u);
}

// If true could be stored as a name, the second assignment would copy the integer 5 instead of
// setting a truth value.
TEST(VarList, TrueAndFalseStayLiterals)
{
    tvarlist vars;
    EXPECT_FALSE(vars.Assign("true = 5"));
    ASSERT_TRUE(vars.Assign("x = true"));
    EXPECT_EQ(vars.Find("x")->ValueKind, VarKind::Truth);
}

// Both results are listed because TestNot is not simply the opposite of Test: when the variable is
// undefined or the statement cannot be parsed, both are false.
struct TestCase {
    const char* statement;
    bool test;
    bool testNot;
};

TEST(VarList, Conditions)
{
    tvarlist vars;
    ASSERT_TRUE(vars.Assign("door = \"1\""));
    ASSERT_TRUE(vars.Assign("count = 3"));
    ASSERT_TRUE(vars.Assign("flag = false"));
    ASSERT_TRUE(vars.Assign("name = \"Dog\""));
    ASSERT_TRUE(vars.Assign("three = 3"));
    // Equality needs the same kind as well as the same value, so flag, which is false, does not
    // equal the integer 0. The right side is read as in an assignment: $3 is 3, and three stands
    // for the value stored under that name.
    const TestCase cases[] = {
        {"door = 1", false, true},  // text "1" against integer 1: kinds differ
        {"door = \"1\"", true, false},
        {"count = 3", true, false},
        {"count = $3", true, false},
        {"count = 4", false, true},
        {"count = three", true, false},
        {"flag = FALSE", true, false},
        {"flag = 0", false, true},
        {"name = \"dog\"", false, true}, // texts compare with their letter case
        {"name = 'Dog'", true, false},
        {"missing = 1", false, false},   // undefined: both false
        {"count = 12abc", false, false}, // unparsable: both false
        {"count", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vars.Test(c.statement), c.test) << c.statement;
        EXPECT_EQ(vars.TestNot(c.statement), c.testNot) << c.statement;
    }
}

// Increment adds one to an integer, flips a truth value and leaves a text alone. The largest
// integer wraps round to the smallest, and a missing name is not created.
TEST(VarList, ValueTextAndIncrement)
{
    tvarlist vars;
    ASSERT_TRUE(vars.Assign("n = 41"));
    ASSERT_TRUE(vars.Assign("b = true"));
    ASSERT_TRUE(vars.Assign("t = \"x\""));
    ASSERT_TRUE(vars.Assign("top = 2147483647"));
    vars.Increment("n");
    vars.Increment("b");
    vars.Increment("t");
    vars.Increment("top");
    vars.Increment("missing");
    EXPECT_EQ(vars.ValueText("n"), "42");
    EXPECT_EQ(vars.ValueText("b"), "false");
    EXPECT_EQ(vars.ValueText("t"), "x");
    EXPECT_EQ(vars.ValueText("top"), "-2147483648");
    EXPECT_EQ(vars.ValueText("missing"), "");
    EXPECT_EQ(vars.Find("missing"), nullptr);
    vars.Increment("b");
    EXPECT_EQ(vars.ValueText("b"), "true");
}

TEST(VarList, SaveLinesInPreOrder)
{
    // Tree: m at the root; c (with a, and e then itemlist) on the less side; x on the greater side.
    tvarlist vars;
    for (const char* s : {"m = 1", "c = true", "x = \"say \"hi\"\"", "a = -2", "e = false", "itemlist = \"town\""})
        ASSERT_TRUE(vars.Assign(s));
    // The value of itemlist is not saved as it stands: "town" is written as "allresources". Quotes
    // inside a text are written without any escape, as in the line for x.
    std::vector<std::string> expected = {"m = 1",     "c = true", "a = -2", "e = false", "itemlist = \"allresources\"",
                                         "x = \"say \"hi\"\""};
    EXPECT_EQ(vars.WriteAll(), expected);
}

// The texts are ones a careless reader would alter: outer blanks must stay, and the two
// apostrophes in q must not shrink to one. Only itemlist comes back different, because WriteAll
// had already replaced "cave".
TEST(VarList, SaveLinesReadBack)
{
    tvarlist vars;
    for (const char* s : {"b = true", "n = -9", "t = \" pad \"", "q = 'it''s'", "itemlist = \"cave\""})
        ASSERT_TRUE(vars.Assign(s));
    tvarlist loaded;
    for (const std::string& line : vars.WriteAll())
        ASSERT_TRUE(loaded.Assign(line)) << line;
    EXPECT_EQ(loaded.WriteAll(), vars.WriteAll());
    EXPECT_EQ(loaded.ValueText("t"), " pad ");
    EXPECT_EQ(loaded.ValueText("q"), "it''s");
    EXPECT_EQ(loaded.ValueText("itemlist"), "allresources");
}

// A loaded game goes through a text file: the save lines are joined one per line, split again and
// run as a script.
tvarlist ThroughSaveFile(const tvarlist& vars, ScriptHost& host)
{
    // Joining and splitting again matters: a line break inside a value would come back as two
    // statements, which comparing the lines directly would not show.
    std::string text;
    for (const std::string& line : vars.WriteAll())
        text += line + "\n";
    tvarlist loaded;
    TLevelInfo info;
    info.AllResources = true;
    MemoryScriptMembers members;
    // The context refers to loaded, so the assignments in the script end up in the list that is
    // returned.
    RunScriptLines("save", SplitLines(text), ScriptKind::SavedGame, ScriptContext{info, loaded, host, members});
    return loaded;
}

// Script parameters come from the command line and may hold anything; whatever is stored must
// come back from a save as itself, and nothing else with it.
TEST(VarList, HostileTextsReadBackAsWritten)
{
    // Counts the calls a stored text could cause if part of it were run as a statement, since some
    // of the texts spell out giveitem. The comma counts the call first and then reports success.
    struct Counting : ScriptPart {
        int calls = 0;
        bool GiveItem(std::string_view, int32_t) override { return ++calls, true; }
        bool AddExp(int32_t) override { return ++calls, true; }
    };
    // The texts imitate what surrounds them in a save line: closing quotes, separators, comments,
    // conditions and the name of the other variable. The one with a zero byte gives its length, 3
    // + 1 + 6 = 10, because a string built from the bare pointer would end at that byte. The last
    // holds 255 quotes, the longest text that is kept.
    const std::string texts[] = {
        "\"",
        "\"\"",
        "x\" ; level = \"evil",
        "end\"\ngiveitem(key,9)", // refused: a line break
        "a = b",
        "giveitem(key,1)",
        "if(n = 1)",
        "endif",
        "n",
        "true",
        "'single'",
        " \t pad \t ",
        ";// comment",
        std::string("nul\0inside", 10),
        "\x1b[31mred\x7f\x01",
        "C:\\new\\",
        "caf\xc3\xa9",
        std::string(255, '"'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        tvarlist vars;
        // n is a bystander that must come back unchanged, and "before" is what param1 has to keep
        // when the new text is refused.
        ASSERT_TRUE(vars.Assign("n = 1"));
        ASSERT_TRUE(vars.Assign("param1 = \"before\""));
        // A line feed is the only kind of line break among these texts, so looking for it is
        // enough to know which one is refused.
        const bool oneLine = text.find('\n') == std::string::npos;
        EXPECT_EQ(vars.SetText("param1", text), oneLine);
        ScriptHost parts;
        // parts owns the counter, so the reference holds only as long as parts does.
        Counting& host = parts.Add(std::make_unique<Counting>());
        tvarlist loaded = ThroughSaveFile(vars, parts);
        // Equal counts show that no text smuggled in a further variable, such as level.
        EXPECT_EQ(loaded.Count(), vars.Count());
        EXPECT_EQ(loaded.ValueText("n"), "1");
        EXPECT_EQ(loaded.ValueText("param1"), oneLine ? text : "before");
        EXPECT_EQ(loaded.WriteAll(), vars.WriteAll());
        EXPECT_EQ(host.calls, 0);
    }
}

// What a save line cannot carry is refused as a whole, whichever way it comes in.
TEST(VarList, StoreRefusesWhatASaveLineCannotCarry)
{
    tvarlist vars;
    ASSERT_TRUE(vars.Assign("p = \"old\""));
    // Each text is tried on p, which exists, and on q, which does not, because a refusal must
    // neither change a value nor leave a new entry behind.
    for (const char* text : {"a\nb", "a\rb", "a\r\nb", "\n", "x\"\nlevel = \"evil"}) {
        EXPECT_FALSE(vars.SetText("p", text)) << text;
        EXPECT_FALSE(vars.SetText("q", text)) << text;
    }
    EXPECT_EQ(vars.ValueText("p"), "old");
    EXPECT_EQ(vars.Find("q"), nullptr);
    // Store takes a finished record and so bypasses the parsing of a statement; it has to apply
    // the same rules for names itself.
    for (const char* name : {"", "two words", "9lives", "true", "FALSE", "if", "giveitem", "a=b", "a\nb"}) {
        tvariable var;
        var.VarName = name;
        var.ValueKind = VarKind::Integer;
        var.Number = 1;
        EXPECT_FALSE(vars.Store(var)) << name;
    }
    EXPECT_EQ(vars.Count(), 1u);
    // Truth values and integers hold no text, whatever the record's text field says.
    tvariable number;
    number.VarName = "k";
    number.ValueKind = VarKind::Integer;
    number.Number = 3;
    number.Text = "stale\n";
    EXPECT_TRUE(vars.Store(number));
    // p is the root and k sorts before it, so the line for k comes second and last.
    EXPECT_EQ(vars.WriteAll().back(), "k = 3");
}

// Every name stays reachable and in order after removing leaves, inner nodes and the root.
TEST(VarList, RemoveKeepsTheTreeWhole)
{
    // Added in this order the names fill four complete levels: m, then f and t, then b, h, p and
    // w, then the leaves. Removing m, f, t or h therefore takes out a node with two children, and
    // a or z a leaf.
    const std::vector<std::string> names = {"m", "f", "t", "b", "h", "p", "w", "a", "c", "g", "k", "n", "r", "u", "z"};
    for (const std::string gone : {"m", "f", "t", "a", "h", "z", "nothere"}) {
        tvarlist vars;
        for (size_t i = 0; i < names.size(); ++i)
            ASSERT_TRUE(vars.Assign(names[i] + " = " + std::to_string(i)));
        EXPECT_EQ(vars.Remove(gone), gone != "nothere");
        // One of the 15 names is gone, except in the round for "nothere", where nothing is
        // removed.
        size_t expected = names.size() - (gone == "nothere" ? 0 : 1);
        EXPECT_EQ(vars.Count(), expected) << gone;
        EXPECT_EQ(vars.WriteAll().size(), expected) << gone;
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == gone)
                EXPECT_EQ(vars.Find(names[i]), nullptr);
            else
                EXPECT_EQ(vars.ValueText(names[i]), std::to_string(i)) << "after removing " << gone;
        }
        // Adding again after a removal reuses the slot and stays findable.
        ASSERT_TRUE(vars.Assign(gone + " = 99"));
        EXPECT_EQ(vars.ValueText(gone), "99");
    }
}

TEST(VarList, RemoveRootRepeatedly)
{
    tvarlist vars;
    // level gets bell and rock as children and each of those gets two more, so the first removal
    // has to join two subtrees under a new root.
    const char* names[] = {"level", "bell", "rock", "apple", "cat", "pear", "zoo"};
    for (const char* n : names)
        ASSERT_TRUE(vars.Assign(std::string(n) + " = 1"));
    for (size_t i = 0; i < std::size(names); ++i) {
        // The first line of the pre-order walk is always the root.
        std::string root = vars.WriteAll().front();
        // A save line reads "level = 1", so the name ends at the first blank.
        std::string rootName = root.substr(0, root.find(' '));
        EXPECT_TRUE(vars.Remove(rootName));
        EXPECT_EQ(vars.Find(rootName), nullptr);
        EXPECT_EQ(vars.WriteAll().size(), std::size(names) - i - 1);
    }
    EXPECT_EQ(vars.Count(), 0u);
    EXPECT_TRUE(vars.WriteAll().empty());
}

// Names inserted in order make a chain as deep as the list is long.
TEST(VarList, DeepChains)
{
    tvarlist vars;
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        char name[16];
        // The zeros in front make the order of the names follow the numbers, so each new name is
        // greater than all before it and goes to the end of the chain. The letter, six digits and
        // the closing zero take 8 of the 16 bytes.
        std::snprintf(name, sizeof name, "v%06d", i);
        vars.SetText(name, "x");
    }
    EXPECT_EQ(vars.Count(), static_cast<size_t>(count));
    EXPECT_EQ(vars.WriteAll().size(), static_cast<size_t>(count));
    // The first name is the root with everything else on its greater side; the last one, at the
    // far end, must still be found once it is gone.
    EXPECT_TRUE(vars.Remove("v000000"));
    EXPECT_EQ(vars.ValueText("v002999"), "x");
}

} // namespace

} // namespace tarvek
