// The script commands that drive menu screens: clicking a widget by name and reading a widget.
#include "harness/HarnessScript.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

using K = HarnessCommand::Kind;

// One word decides between the two forms of click: if the first word after it reads as a number,
// coordinates follow, otherwise it is a widget's name.
TEST(HarnessGuiCommands, ClickByNameBesideClickByCoordinates)
{
    // All four lines go through one parse, so the commands must also come out in script order.
    HarnessParseResult r = ParseHarnessScript("click CLOSE\n"
                                              "click PAGES right\n"
                                              "click 12 34\n"
                                              "click 1x\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].kind, K::ClickWidget);
    EXPECT_EQ(r.commands[0].text, "CLOSE");
    EXPECT_FALSE(r.commands[0].right);
    EXPECT_EQ(r.commands[1].kind, K::ClickWidget);
    EXPECT_TRUE(r.commands[1].right);
    EXPECT_EQ(r.commands[2].kind, K::Click);
    EXPECT_EQ(r.commands[2].a, 12);
    EXPECT_EQ(r.commands[2].b, 34);
    // Not a number, so a name.
    EXPECT_EQ(r.commands[3].kind, K::ClickWidget);
    EXPECT_EQ(r.commands[3].text, "1x");
}

// The parser only splits and checks the words. Values stay text, even "0" and "1", and are not
// compared with a widget here.
TEST(HarnessGuiCommands, ExpectGuiReadsEachField)
{
    struct Case {
        const char* line;
        const char* name;
        const char* field;
        CompareOp op;
        const char* value;
    };
    // For the text field the value is the rest of the line, with each run of blanks shrunk to one:
    // "A    B  C" becomes "A B C". Expected texts with double blanks can therefore not be written
    // in a script. The other fields take a single word.
    const Case cases[] = {
        {"expect gui HELPTEXT text = ARROWS WALK", "HELPTEXT", "text", CompareOp::Equal, "ARROWS WALK"},
        {"expect gui HELPTEXT   text   !=   A    B  C", "HELPTEXT", "text", CompareOp::NotEqual, "A B C"},
        {"expect gui PAGES selection >= 0", "PAGES", "selection", CompareOp::GreaterEqual, "0"},
        {"expect gui CLOSE enabled = 1", "CLOSE", "enabled", CompareOp::Equal, "1"},
        {"expect gui CLOSE visible = 0", "CLOSE", "visible", CompareOp::Equal, "0"},
        {"expect gui PAGES focused != 1", "PAGES", "focused", CompareOp::NotEqual, "1"},
    };
    // Each line is parsed as a script of its own, so a failure points to one form.
    for (const Case& c : cases) {
        HarnessParseResult r = ParseHarnessScript(std::string(c.line) + "\n");
        ASSERT_EQ(r.error, "") << c.line;
        ASSERT_EQ(r.commands.size(), 1u) << c.line;
        const HarnessCommand& cmd = r.commands[0];
        EXPECT_EQ(cmd.kind, K::ExpectGui) << c.line;
        EXPECT_EQ(cmd.text, c.name) << c.line;
        EXPECT_EQ(cmd.field, c.field) << c.line;
        EXPECT_EQ(cmd.op, c.op) << c.line;
        EXPECT_EQ(cmd.value, c.value) << c.line;
    }
}

// The whole message is compared, line number included, so a change of wording in the parser has to
// be made here too.
TEST(HarnessGuiCommands, RefusesMistakesWithTheirLine)
{
    struct Case {
        const char* script;
        const char* error;
    };
    // Lines count from 1 and blank ones count too, which is why the case with a leading line break
    // reports 2. "-1 5" is taken as coordinates and refused for its sign, not looked up as a name.
    // A text value needs at least one word, so an empty text cannot be expected this way.
    const Case cases[] = {
        {"click CLOSE middle\n", "1: the mouse button is 'right' or left out, not 'middle'"},
        {"click CLOSE right now\n", "1: 'click NAME' takes the widget's name and 'right' or nothing"},
        {"click -1 5\n", "1: 'click' needs a whole number, not '-1'"},
        {"\nexpect gui CLOSE colour = 1\n", "2: a widget's fields are text, selection, enabled, visible and focused, not 'colour'"},
        {"expect gui CLOSE visible ~ 1\n", "1: unknown comparison '~'"},
        {"expect gui CLOSE visible =\n", "1: 'expect gui' takes NAME FIELD OP VALUE, the value one word"},
        {"expect gui CLOSE visible = 1 2\n", "1: 'expect gui' takes NAME FIELD OP VALUE, the value one word"},
        {"expect gui CLOSE text =\n", "1: 'expect gui' takes NAME FIELD OP VALUE"},
    };
    // A refused script must hand back no commands, so that a caller cannot run part of it.
    for (const auto& c : cases) {
        HarnessParseResult r = ParseHarnessScript(c.script);
        EXPECT_EQ(r.error, c.error) << c.script;
        EXPECT_TRUE(r.commands.empty());
    }
}

} // namespace

} // namespace tarvek
