/*
 * Turns a raw script line into a clean statement, then a key and value, then call arguments or a
 * 32-bit integer. CleanStatement feeds SplitStatement, whose value suits QuotedValue, RawValue,
 * ParseCall or EvalExpression. No state is kept between calls: variables and object sizes reach
 * the evaluator through the callbacks in ExprNames. EvalExpression walks the operators and hands
 * each term to EvalTerm, and a failure travels back as text in ExprResult.
 */
#include "gui/GuiText.h"

#include <array>
#include <climits>

namespace tarvek {

namespace {

// The last test covers every byte outside ASCII as well. A tab is below 32, so it vanishes instead
// of becoming a space: A, tab, B reads as AB.
bool Removed(unsigned char c) { return c < 32 || c == '&' || c == '\'' || c == ';' || c == '?' || c == '`' || c >= 123; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

constexpr int64_t Int32Min = INT32_MIN;
constexpr int64_t Int32Max = INT32_MAX;

struct Named {
    std::string_view name;
    int32_t value;
};
// Names must be upper case here, because EvalTerm compares them with the upper-cased term.
constexpr std::array<Named, 7> kConstants = {{{"TRUE", 1},
                                              {"FALSE", 0},
                                              {"OS_SCROLLLEFT", 0},
                                              {"OS_SCROLLRIGHT", 1},
                                              {"OS_SCROLLTOP", 2},
                                              {"OS_SCROLLBOTTOM", 3},
                                              {"OS_BLIT", 4}}};

// Gives nullopt for empty text, a lone "$" or any foreign character, which EvalTerm takes as a cue
// to try a variable name. "$1F" gives 1 * 16 + 15 = 31. Signs are not accepted; EvalExpression
// consumes them first.
std::optional<int64_t> ParseNumber(std::string_view text)
{
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

ExprResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }

// The order of the tests decides what a name means: constants, calls, numbers, then variables. A
// script variable called TRUE therefore cannot replace the constant.
ExprResult EvalTerm(std::string_view term, const ExprNames& names)
{
    const std::string upper = [&] {
        std::string s(term);
        for (char& c : s)
            c = Upper(c);
        return s;
    }();
    for (const Named& named : kConstants)
        if (upper == named.name)
            return {named.value, {}};
    if (const size_t open = upper.find('('); open != std::string::npos) {
        const auto call = ParseCall(upper);
        if (!call)
            return Fail("\"" + upper + "\" is not a call of WIDTHOF or HEIGHTOF");
        if (call->name != "WIDTHOF" && call->name != "HEIGHTOF")
            return Fail("unknown function \"" + call->name + "\" (WIDTHOF and HEIGHTOF are known)");
        if (call->args.size() != 1 || call->args[0].empty())
            return Fail(call->name + " needs one object name");
        const std::string name = RawValue(call->args[0]);
        // Without a sizeOf callback the size counts as 0, so the expression still evaluates.
        return {names.sizeOf ? names.sizeOf(name, call->name == "WIDTHOF") : 0, {}};
    }
    if (auto number = ParseNumber(upper)) {
        // Refused here, before the narrowing cast: "$FFFFFFFF" is 4294967295 and gives an error,
        // not -1.
        if (*number > Int32Max)
            return Fail("\"" + upper + "\" is too large");
        return {static_cast<int32_t>(*number), {}};
    }
    if (names.integer)
        if (auto value = names.integer(upper))
            return {*value, {}};
    // This lookup only picks a clearer message; the term fails either way.
    if (names.isString && names.isString(upper))
        return Fail("\"" + upper + "\" is a text variable, not a number");
    return Fail("\"" + upper + "\" is not a number");
}

} // namespace

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// For example, a = "x;y" ; note becomes A = "X;Y". Text in either kind of quotes is upper-cased
// too.
std::string CleanStatement(std::string_view line)
{
    std::string out;
    out.reserve(line.size());
    bool inDouble = false;
    bool protectedMode = false;
    for (char raw : line) {
        const auto c = static_cast<unsigned char>(raw);
        // Single quotes do not shield a semicolon: this test looks at double quotes alone.
        if (c == ';' && !inDouble)
            break;
        if (c == '"')
            inDouble = !inDouble;
        // The apostrophe itself is dropped, and it switches protection even inside double quotes.
        if (c == '\'') {
            protectedMode = !protectedMode;
            continue;
        }
        if (!protectedMode && Removed(c) && !(c == ';' && inDouble))
            continue;
        out.push_back(Upper(raw));
    }
    return std::string(TrimSpaces(out));
}

// Expects one cleaned statement. A=B=C gives key A and value BC, while A="B=C" keeps its inner
// sign. Without a separator the whole text is the key and hasEquals stays false, which tells "A"
// from "A=".
Statement SplitStatement(std::string_view statement)
{
    Statement result;
    bool inDouble = false;
    size_t equals = std::string_view::npos;
    for (size_t i = 0; i < statement.size(); ++i) {
        if (statement[i] == '"')
            inDouble = !inDouble;
        else if (statement[i] == '=' && !inDouble) {
            equals = i;
            break;
        }
    }
    if (equals == std::string_view::npos) {
        result.key = std::string(TrimSpaces(statement));
        return result;
    }
    result.hasEquals = true;
    result.key = std::string(TrimSpaces(statement.substr(0, equals)));
    std::string value;
    inDouble = false;
    for (char c : statement.substr(equals + 1)) {
        if (c == '"')
            inDouble = !inDouble;
        if (c == '=' && !inDouble)
            continue;
        value.push_back(c);
    }
    result.value = std::string(TrimSpaces(value));
    return result;
}

// The length test stops a single quote mark from counting as both ends, which would make the
// size() - 2 in RawValue wrap around.
bool IsQuoted(std::string_view value) { return value.size() >= 2 && value.front() == '"' && value.back() == '"'; }

// Differs from RawValue when more quotes follow: "A" "B" gives A here, whereas RawValue strips
// just the outermost pair.
std::string QuotedValue(std::string_view value)
{
    const size_t first = value.find('"');
    if (first == std::string_view::npos)
        return std::string(TrimSpaces(value));
    const size_t second = value.find('"', first + 1);
    if (second == std::string_view::npos)
        return std::string(value.substr(first + 1));
    return std::string(value.substr(first + 1, second - first - 1));
}

std::string RawValue(std::string_view value)
{
    value = TrimSpaces(value);
    if (IsQuoted(value))
        return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

std::optional<CallForm> ParseCall(std::string_view text)
{
    text = TrimSpaces(text);
    const size_t open = text.find('(');
    // A "(" was found, so the text is not empty and back() is valid. Requiring ")" at the end also
    // keeps the length computed for inside from going below zero.
    if (open == std::string_view::npos || text.back() != ')')
        return std::nullopt;
    CallForm call;
    call.name = std::string(TrimSpaces(text.substr(0, open)));
    const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    // F() has no arguments, but F(A,) has two, the second empty, so callers must check for empty
    // ones.
    if (TrimSpaces(inside).empty())
        return call;
    bool inDouble = false;
    std::string arg;
    for (char c : inside) {
        if (c == '"')
            inDouble = !inDouble;
        if (c == ',' && !inDouble) {
            call.args.emplace_back(TrimSpaces(arg));
            arg.clear();
            continue;
        }
        arg.push_back(c);
    }
    call.args.emplace_back(TrimSpaces(arg));
    return call;
}

// Keeps a running total and applies each operator as it is met: 2+3*4 is (2+3)*4 = 20.
ExprResult EvalExpression(std::string_view text, const ExprNames& names)
{
    text = TrimSpaces(text);
    size_t pos = 0;
    auto skipSpaces = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    // Spaces and operators end a term only outside parentheses, so WIDTHOF(MY-BOX) stays whole.
    auto readTerm = [&]() -> std::string_view {
        const size_t start = pos;
        int depth = 0;
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            else if (depth <= 0 && (IsOperator(c) || c == ' '))
                break;
            ++pos;
        }
        return text.substr(start, pos - start);
    };

    int64_t total = 0;
    // A leading operator leaves the total at 0 and is handled by the loop, so -5 is computed as 0
    // - 5.
    if (pos < text.size() && !IsOperator(text[pos])) {
        ExprResult first = EvalTerm(readTerm(), names);
        if (!first.value)
            return first;
        total = *first.value;
    }
    while (true) {
        skipSpaces();
        if (pos >= text.size())
            break;
        const char op = text[pos];
        if (!IsOperator(op))
            return Fail("\"" + std::string(text) + "\": an operator (+ - * /) is missing before \"" +
                        std::string(text.substr(pos)) + "\"");
        ++pos;
        skipSpaces();
        bool negative = false;
        // Each minus flips the sign and a plus leaves it: 5--3 is 5 - (-3) = 8, and 10*-2 is -20.
        while (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            negative = negative != (text[pos] == '-');
            ++pos;
            skipSpaces();
        }
        const std::string_view termText = readTerm();
        // Reached at the end of the text, as in "5+", or when * or / follows another operator, as
        // in "5+*3".
        if (termText.empty())
            return Fail("\"" + std::string(text) + "\": a number is missing after \"" + std::string(1, op) + "\"");
        ExprResult value = EvalTerm(termText, names);
        if (!value.value)
            return value;
        int64_t term = *value.value;
        if (negative)
            term = -term;
        switch (op) {
        case '+': total += term; break;
        case '-': total -= term; break;
        case '*': total *= term; break;
        default:
            if (term == 0)
                return Fail("\"" + std::string(text) + "\" divides by zero");
            // Division truncates toward zero, so -7/2 gives -3.
            total /= term;
            break;
        }
        // Checked after every step, not just at the end. Both operands then fit 32 bits, so the
        // next product cannot overflow the 64-bit total; an intermediate result out of range fails
        // even if a later term would bring it back.
        if (total < Int32Min || total > Int32Max)
            return Fail("\"" + std::string(text) + "\" is too large");
    }
    return {static_cast<int32_t>(total), {}};
}

} // namespace tarvek
