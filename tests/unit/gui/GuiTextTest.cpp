/*
 * Checks the text layer of the GUI scripts in the order a line passes through it. A raw line is
 * first cleaned, then split into key and value, and the value is read as quoted text, as a call or
 * as a number. Expressions get their names through callbacks, so the tests here need no screen.
 */
#include "gui/GuiText.h"

#include <gtest/gtest.h>

#include <map>

using namespace tarvek;

TEST(GuiText, CleanStatementCutsCommentsCasesAndStrips)
{
    // A semicolon starts a comment only outside double quotes. Apostrophes go even inside them, so
    // IT'S becomes ITS, while blanks around the equals sign stay for SplitStatement to trim. The
    // last literal is written in two pieces because a hex escape takes in every hex digit after
    // it, and would swallow the B.
    struct Case {
        const char* line;
        const char* clean;
    } cases[] = {
        {"top=10 ;a comment", "TOP=10"},
        {"  KEY = 1  ", "KEY = 1"},
        {"TEXT=\"A;B\" ; note", "TEXT=\"A;B\""},
        {"TEXT=\"IT'S\"", "TEXT=\"ITS\""},
        {"M='WHY?'", "M=WHY?"},
        {"M=WHY?&`", "M=WHY"},
        {"NAME=A|B~C{D}", "NAME=ABCD"},
        {"\tTOP=1\r", "TOP=1"},
        {"; only a comment", ""},
        {"A=\xE9\xFF" "B", "A=B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanStatement(c.line), c.clean) << c.line;
}

TEST(GuiText, SplitAndValueForms)
{
    // Only the first equals sign splits. Later ones are dropped from the value, A=B giving AB,
    // unless they stand in quotes.
    Statement s = SplitStatement("KEY = A=B");
    EXPECT_TRUE(s.hasEquals);
    EXPECT_EQ(s.key, "KEY");
    EXPECT_EQ(s.value, "AB");
    s = SplitStatement("TEXT=\"X=Y\"");
    EXPECT_EQ(s.value, "\"X=Y\"");
    s = SplitStatement("[END]");
    EXPECT_FALSE(s.hasEquals);
    EXPECT_EQ(s.key, "[END]");

    // Reading stops at the closing quote, so the tail is lost; with no closing quote it runs to
    // the end.
    EXPECT_EQ(QuotedValue("\"ABC\" TAIL"), "ABC");
    EXPECT_EQ(QuotedValue("\"OPEN"), "OPEN");
    EXPECT_EQ(QuotedValue("PLAIN"), "PLAIN");
    EXPECT_EQ(RawValue("\"Q\""), "Q");
    EXPECT_EQ(RawValue("Q"), "Q");

    // A comma inside quotes does not part arguments, and the quotes stay on the argument.
    auto call = ParseCall("ADDFLOWEVENT(2, \"A,B\")");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, "ADDFLOWEVENT");
    ASSERT_EQ(call->args.size(), 2u);
    EXPECT_EQ(call->args[0], "2");
    EXPECT_EQ(call->args[1], "\"A,B\"");
    EXPECT_FALSE(ParseCall("NOCALL"));
    // Empty brackets mean no arguments, not one empty argument.
    EXPECT_TRUE(ParseCall("EMPTY()")->args.empty());
}

TEST(GuiText, ExpressionsLeftToRight)
{
    std::map<std::string, int32_t> ints = {{"W", 10}};
    ExprNames names;
    names.integer = [&](std::string_view n) -> std::optional<int32_t> {
        auto it = ints.find(std::string(n));
        return it == ints.end() ? std::nullopt : std::optional<int32_t>(it->second);
    };
    names.isString = [](std::string_view n) { return n == "S"; };
    names.sizeOf = [](std::string_view n, bool width) { return n == "P" ? (width ? 40 : 12) : 0; };

    // Operators have no precedence: 2+3*4 is 5*4 = 20, and 0-WIDTHOF(P)/2+320 is -40/2+320 = 300.
    // A leading operator works as if 0 stood before it, so *5 is 0. Division cuts towards zero,
    // and empty text counts as 0. Overflow gives no value instead of wrapping round.
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"2+3*4", 20},         {"-5", -5},         {"+5", 5},           {"*5", 0},
        {"", 0},               {"7/2", 3},         {"-7/2", -3},        {"2--3", 5},
        {"10*-2", -20},        {" 5", 5},          {"5 ", 5},           {"5 +3", 8},
        {"$1F", 31},           {"-$10", -16},      {"$", std::nullopt}, {"0x10", std::nullopt},
        {"1E3", std::nullopt}, {"TRUE+TRUE", 2},   {"FALSE-1", -1},     {"OS_BLIT*2", 8},
        {"OS_SCROLLTOP-OS_SCROLLRIGHT", 1},        {"W*2", 20},         {"S", std::nullopt},
        {"WIDTHOF(P)", 40},    {"HEIGHTOF(P)", 12}, {"WIDTHOF(Q)", 0},  {"SIZEOF(P)", std::nullopt},
        {"WIDTHOF()", std::nullopt},               {"0-WIDTHOF(P)/2+320", 300},
        {"1/0", std::nullopt}, {"5/FALSE", std::nullopt},               {"2147483647+1", std::nullopt},
        {"99999999999", std::nullopt},             {"5+", std::nullopt}, {"5 5", std::nullopt},
        {"UNKNOWN", std::nullopt},
    };
    for (const Case& c : cases) {
        ExprResult r = EvalExpression(c.text, names);
        EXPECT_EQ(r.value, c.value) << c.text << " " << r.error;
        // A failed expression must also say why, as the caller has nothing else to report.
        if (!c.value)
            EXPECT_FALSE(r.error.empty()) << c.text;
    }
}
