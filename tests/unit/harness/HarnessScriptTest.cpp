/*
 * Feeds short scripts to ParseHarnessScript and checks what comes back: either an empty error and
 * one command per statement, or an error that opens with the line number and an empty command
 * list. The refusals are kept as tables of script and exact error text, so rewording a message in
 * the parser means changing its row here. EscapeTyped is tested through the parser, since its
 * output has to survive being read back as a type statement. CompareValues needs no script and is
 * checked on plain pairs of texts.
 */
#include "harness/HarnessScript.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

using K = HarnessCommand::Kind;

TEST(HarnessScript, ParsesEveryCommand)
{
    // One script holds all the statements, so the positions checked below count statements, not
    // lines: the comment line and the blank line with its carriage return give no command. A
    // statement added in the middle shifts every index after it.
    const char* script = "# a comment line\n"
                         "wait 3000\n"
                         "press Return   # trailing comment\n"
                         "hold Right 800\n"
                         "down LShift\n"
                         "up LShift\n"
                         "type ab cd\n"
                         "click 320 240\n"
                         "click 10 20 right\n"
                         "move 5 6\n"
                         "pad button 3\n"
                         "pad button 1 250\n"
                         "pad stick up-left 400\n"
                         "pad stick centre\n"
                         "expect screen menu\n"
                         "expect level forest\n"
                         "expect var bridgecollapsed = true\n"
                         "expect hero hitpoints >= 5\n"
                         "expect item sword != 0\n"
                         "expect objects 3 < 10\n"
                         "shot frames/after.png\n"
                         "golden title\n"
                         "log hello there\n"
                         "\r\n"
                         "quit\n";
    HarnessParseResult r = ParseHarnessScript(script);
    ASSERT_EQ(r.error, "");
    // Same order as the script. Both click forms share one kind, as do both forms of pad button
    // and pad stick; the optional last argument shows up in the fields instead.
    const K kinds[] = {K::Wait, K::Press, K::Hold, K::Down, K::Up, K::Type, K::Click, K::Click, K::Move, K::PadButton,
                       K::PadButton, K::PadStick, K::PadStick, K::ExpectScreen, K::ExpectLevel, K::ExpectVar,
                       K::ExpectHero, K::ExpectItem, K::ExpectObjects, K::Shot, K::Golden, K::Log, K::Quit};
    // Stops the test on a wrong count, because the loop and the checks after it index up to 22
    // without looking at the size.
    ASSERT_EQ(r.commands.size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(r.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(r.commands[0].a, 3000);
    EXPECT_EQ(r.commands[1].text, "Return");
    EXPECT_EQ(r.commands[1].line, 3);
    EXPECT_EQ(r.commands[2].a, 800);
    EXPECT_EQ(r.commands[5].text, "ab cd");
    EXPECT_TRUE(r.commands[7].right);
    EXPECT_FALSE(r.commands[6].right);
    // The optional time of a pad button lands in b, as in 'pad button 1 250'.
    EXPECT_EQ(r.commands[10].b, 250);
    // The stick tells a given time from a missing one by a flag: 'up-left 400' is timed, 'centre'
    // is not.
    EXPECT_TRUE(r.commands[11].timed);
    EXPECT_FALSE(r.commands[12].timed);
    EXPECT_EQ(r.commands[15].text, "bridgecollapsed");
    EXPECT_EQ(r.commands[15].value, "true");
    EXPECT_EQ(r.commands[16].op, CompareOp::GreaterEqual);
    EXPECT_EQ(r.commands[20].text, "title");
    EXPECT_EQ(r.commands[21].text, "hello there");
}

TEST(HarnessScript, RefusesMistakesWithTheirLine)
{
    struct Case {
        const char* script;
        const char* error;
    };
    // Each script has one mistake. The two empty lines before 'jump 3' show that blank lines still
    // count towards the number in the message, which is 3 there and 1 elsewhere.
    const Case cases[] = {
        {"wait\n", "1: 'wait' takes 1 arguments"},
        {"wait soon\n", "1: 'wait' needs a whole number, not 'soon'"},
        {"wait -5\n", "1: 'wait' needs a whole number, not '-5'"},
        {"\n\njump 3\n", "3: unknown command 'jump'"},
        {"click 1\n", "1: 'click' takes 2 to 3 arguments"},
        {"click 1 2 middle\n", "1: the mouse button is 'right' or left out, not 'middle'"},
        {"pad button 5\n", "1: pad buttons are 1 to 4, back or start"},
        {"pad stick sideways\n", "1: unknown stick direction 'sideways'"},
        {"expect hero hitpoints ~ 5\n", "1: unknown comparison '~'"},
        {"expect weather sunny\n", "1: unknown expectation 'weather'"},
        {"type\n", "1: 'type' needs text"},
        {"quit now\n", "1: 'quit' takes 0 arguments"},
        {"golden ../title\n", "1: a golden picture is named by a plain name, not '../title'"},
        {"golden a/b\n", "1: a golden picture is named by a plain name, not 'a/b'"},
    };
    for (const auto& c : cases) {
        HarnessParseResult r = ParseHarnessScript(c.script);
        EXPECT_EQ(r.error, c.error) << c.script;
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(HarnessScript, StepsAndTimeCompareWithWholeNumbers)
{
    // 4294967295 is the longest wait accepted, one below the limit that the next test sees
    // refused. Kept in a signed 32-bit field it would read back as -1.
    HarnessParseResult r = ParseHarnessScript("expect steps >= 395\nexpect time = 10000\nwait 4294967295\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 3u);
    EXPECT_EQ(r.commands[0].kind, K::ExpectSteps);
    EXPECT_EQ(r.commands[0].op, CompareOp::GreaterEqual);
    EXPECT_EQ(r.commands[0].a, 395);
    EXPECT_EQ(r.commands[1].kind, K::ExpectTime);
    // The wanted number is also kept as text, the form in which CompareValues takes its operands.
    EXPECT_EQ(r.commands[1].value, "10000");
    EXPECT_EQ(r.commands[2].a, 4294967295);
}

// Durations are cut to the 32-bit game clock nowhere: they are refused. Shots are written inside
// the shot folder only, so a shared recording cannot write elsewhere.
TEST(HarnessScript, RefusesDurationsPastTheClockAndShotsOutsideTheirFolder)
{
    struct Case {
        const char* script;
        const char* error;
    };
    // The limit has its own message, but 99999999999999999999 does not even fit in 64 bits and is
    // reported as no whole number. For shots, climbing out is refused with either slash and also
    // after a folder name, as are a leading slash and a drive letter; 'a\..\x.png' is refused
    // although it would end up back in the shot folder.
    const Case cases[] = {
        {"wait 4294967296\n", "1: 'wait' takes less than 4294967296 ms, not 4294967296"},
        {"hold Right 4294967297\n", "1: 'hold' takes less than 4294967296 ms, not 4294967297"},
        {"wait 99999999999999999999\n", "1: 'wait' needs a whole number, not '99999999999999999999'"},
        {"pad button 1 4294967296\n", "1: 'pad' takes less than 4294967296 ms, not 4294967296"},
        {"pad stick up 5000000000\n", "1: 'pad' takes less than 4294967296 ms, not 5000000000"},
        {"expect steps > many\n", "1: 'expect' needs a whole number, not 'many'"},
        {"expect time ~ 5\n", "1: unknown comparison '~'"},
        {"expect steps 5\n", "1: 'expect' takes 3 arguments"},
        {"shot ../../x.png\n", "1: a shot is named by a path inside the shot folder, not '../../x.png'"},
        {"shot /tmp/x.png\n", "1: a shot is named by a path inside the shot folder, not '/tmp/x.png'"},
        {"shot a/../../x.png\n", "1: a shot is named by a path inside the shot folder, not 'a/../../x.png'"},
        {"shot a\\..\\x.png\n", "1: a shot is named by a path inside the shot folder, not 'a\\..\\x.png'"},
        {"shot C:x.png\n", "1: a shot is named by a path inside the shot folder, not 'C:x.png'"},
    };
    for (const auto& c : cases) {
        HarnessParseResult r = ParseHarnessScript(c.script);
        EXPECT_EQ(r.error, c.error) << c.script;
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(HarnessScript, TypedTextEscapesRoundTrip)
{
    // A lone blank or a leading one would be lost as a separator if it were written as it is. The
    // text of a backslash followed by s has to come back as those two characters, so EscapeTyped
    // must escape the backslash too, or the parser would read it as a blank.
    for (const char* text : {" ", "a b", " lead", "back\\slash", "\\s", "plain"}) {
        HarnessParseResult r = ParseHarnessScript("type " + EscapeTyped(text) + "\n");
        ASSERT_EQ(r.error, "") << text;
        ASSERT_EQ(r.commands.size(), 1u);
        EXPECT_EQ(r.commands[0].text, text);
    }
    // The escape written by hand: a backslash and s inside the word stand for one blank.
    EXPECT_EQ(ParseHarnessScript("type a\\sb\n").commands[0].text, "a b");
}

TEST(HarnessScript, Comparisons)
{
    struct Case {
        const char* seen;
        CompareOp op;
        const char* wanted;
        bool result;
    };
    // Two whole numbers compare by value: 10 is greater than 9, though not as text, and 7 equals
    // 007. Other texts can only be equal or different, so 'abc' < 'abd' is false in spite of the
    // alphabet, and 7 against 'seven' is simply not equal.
    const Case cases[] = {
        {"5", CompareOp::GreaterEqual, "5", true}, {"4", CompareOp::GreaterEqual, "5", false},
        {"10", CompareOp::Greater, "9", true},     {"-3", CompareOp::Less, "0", true},
        {"true", CompareOp::Equal, "true", true},  {"true", CompareOp::NotEqual, "false", true},
        {"abc", CompareOp::Less, "abd", false},    {"7", CompareOp::Equal, "007", true},
        {"7", CompareOp::Equal, "seven", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareValues(c.seen, c.op, c.wanted), c.result) << c.seen << CompareOpText(c.op) << c.wanted;
}

} // namespace

} // namespace tarvek
