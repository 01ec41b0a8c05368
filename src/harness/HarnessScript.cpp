/*
 * Turns the text of an input script into a list of commands, or into one error that names the
 * line. The parser goes line by line: it cuts the comment, splits the rest into words, picks a
 * branch by the first word and fills a command from the others. The first mistake ends the parse
 * and empties the list, so no script is ever handed on in part. The other functions read and print
 * comparison signs, compare values, and escape typed text so that the parser reads it back
 * unchanged.
 */
#include "harness/HarnessScript.h"

#include "platform/Joystick.h"

#include "media/TextLines.h"
#include "platform/Files.h"

#include <charconv>
#include <sstream>

namespace tarvek {

namespace {

// Takes the word only when all of it is one decimal number that fits 64 bits: "12ms", "+5" and an
// overflowing number fail, "-3" passes.
bool ParseInt(const std::string& word, int64_t& out)
{
    if (word.empty())
        return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc{} && end == word.data() + word.size();
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The text after the first word, leading blanks removed (for type and log).
std::string Rest(const std::string& line)
{
    // For "  log  a b" start is 2, space is 5 and rest is 7, which leaves "a b". Blanks inside and
    // at the end of the text stay. The parser passes only lines that hold a word, so start is a
    // real position.
    size_t start = line.find_first_not_of(" \t");
    size_t space = line.find_first_of(" \t", start);
    if (space == std::string::npos)
        return {};
    size_t rest = line.find_first_not_of(" \t", space);
    return rest == std::string::npos ? std::string{} : line.substr(rest);
}

// "\s" stands for a space and "\\" for a backslash, so a recording can type a lone space.
std::string UnescapeTyped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash before any other character, or at the very end, is kept as it stands: "a\b"
        // stays three characters.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == '\\')) {
            out.push_back(text[i + 1] == 's' ? ' ' : '\\');
            // Steps over the second character of the pair. In "\\s" the second backslash would
            // otherwise pair up with the s too; as it is, the result is a backslash and an s.
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

const char* const kStickDirections[] = {"centre", "up", "down", "left", "right", "up-left", "up-right", "down-left", "down-right"};

} // namespace

std::optional<CompareOp> ParseCompareOp(const std::string& w)
{
    if (w == "=" || w == "==")
        return CompareOp::Equal;
    if (w == "!=")
        return CompareOp::NotEqual;
    if (w == "<")
        return CompareOp::Less;
    if (w == "<=")
        return CompareOp::LessEqual;
    if (w == ">")
        return CompareOp::Greater;
    if (w == ">=")
        return CompareOp::GreaterEqual;
    return std::nullopt;
}

// The reverse of ParseCompareOp, except that "==" comes back as "=".
const char* CompareOpText(CompareOp op)
{
    switch (op) {
    case CompareOp::Equal: return "=";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
    }
    return "?";
}

bool CompareValues(const std::string& seen, CompareOp op, const std::string& wanted)
{
    int64_t s = 0, w = 0;
    // Both sides must be integers for the numeric way: "07" equals "7" and "10" is greater than
    // "9". With a number and a word, such as "5" and "five", the text comparison below decides.
    if (ParseInt(seen, s) && ParseInt(wanted, w)) {
        switch (op) {
        case CompareOp::Equal: return s == w;
        case CompareOp::NotEqual: return s != w;
        case CompareOp::Less: return s < w;
        case CompareOp::LessEqual: return s <= w;
        case CompareOp::Greater: return s > w;
        case CompareOp::GreaterEqual: return s >= w;
        }
    }
    if (op == CompareOp::Equal)
        return seen == wanted;
    if (op == CompareOp::NotEqual)
        return seen != wanted;
    // Text has no order here: <, <=, > and >= are false whatever the words are, even for "abc" <=
    // "abc".
    return false;
}

std::string EscapeTyped(std::string_view text)
{
    // Each space becomes "\s" and each backslash is doubled, which is just what UnescapeTyped
    // undoes: "a \" becomes "a\s\\" and comes back as "a \".
    std::string out;
    for (char c : text) {
        if (c == ' ')
            out += "\\s";
        else if (c == '\\')
            out += "\\\\";
        else
            out.push_back(c);
    }
    return out;
}

bool IsGuiField(const std::string& field)
{
    return field == "text" || field == "selection" || field == "enabled" || field == "visible" || field == "focused";
}

HarnessParseResult ParseHarnessScript(const std::string& text)
{
    HarnessParseResult result;
    using K = HarnessCommand::Kind;
    int lineNo = 0;
    for (const std::string& raw : SplitLines(text)) {
        // Counted before blank and comment lines are skipped, so the number in a command or an
        // error is the line's place in the text, from 1.
        ++lineNo;
        std::string line = raw.substr(0, raw.find('#'));
        std::vector<std::string> w = Words(line);
        if (w.empty())
            continue;
        HarnessCommand c;
        c.line = lineNo;
        // Records the mistake and drops the commands read so far. It does not leave the parser, so
        // each use needs a return after it; the helpers below return false to bring that about.
        auto fail = [&](const std::string& why) {
            result.error = std::to_string(lineNo) + ": " + why;
            result.commands.clear();
        };
        // Reads word i into out as a number from 0 up. A missing word and a bad one both fail, but
        // only a bad one is quoted in the message.
        auto number = [&](size_t i, int64_t& out) {
            if (i >= w.size() || !ParseInt(w[i], out) || out < 0) {
                fail("'" + w[0] + "' needs a whole number" + (i < w.size() ? ", not '" + w[i] + "'" : ""));
                return false;
            }
            return true;
        };
        // lo and hi count the words after the command itself. The line has at least one word here,
        // so the subtraction cannot wrap below zero.
        auto arity = [&](size_t lo, size_t hi) {
            if (w.size() - 1 < lo || w.size() - 1 > hi) {
                fail("'" + w[0] + "' takes " + std::to_string(lo) + (hi > lo ? " to " + std::to_string(hi) : "") + " arguments");
                return false;
            }
            return true;
        };
        auto duration = [&](size_t i, int64_t& out) {
            if (!number(i, out))
                return false;
            // The bound itself is refused: 4294967295 passes, 4294967296 does not.
            if (out >= kMaxHarnessMs) {
                fail("'" + w[0] + "' takes less than 4294967296 ms, not " + w[i]);
                return false;
            }
            return true;
        };
        const std::string& cmd = w[0];
        if (cmd == "wait" || cmd == "step") {
            c.kind = cmd == "wait" ? K::Wait : K::Step;
            // A step count is no time, so it has no 32-bit bound; only wait goes through duration.
            if (!arity(1, 1) || !(c.kind == K::Wait ? duration(1, c.a) : number(1, c.a)))
                return result;
        } else if (cmd == "press" || cmd == "down" || cmd == "up") {
            c.kind = cmd == "press" ? K::Press : (cmd == "down" ? K::Down : K::Up);
            if (!arity(1, 1))
                return result;
            c.text = w[1];
        } else if (cmd == "hold") {
            c.kind = K::Hold;
            if (!arity(2, 2) || !duration(2, c.a))
                return result;
            c.text = w[1];
        } else if (cmd == "type") {
            c.kind = K::Type;
            c.text = UnescapeTyped(Rest(line));
            if (c.text.empty()) {
                fail("'type' needs text");
                return result;
            }
        } else if (int64_t ignored = 0; cmd == "click" && w.size() >= 2 && !ParseInt(w[1], ignored) && w[1][0] != '-') {
            // click NAME [right]: the widget of that name on the running menu screen.
            c.kind = K::ClickWidget;
            // Chosen when the second word is no integer and does not start with '-'. "click OK"
            // names a widget, while "click 10 20" goes on to the coordinates below; so does "click
            // -5 20", which is then refused as no whole number instead of being taken for a
            // widget's name.
            c.text = w[1];
            if (w.size() > 3) {
                fail("'click NAME' takes the widget's name and 'right' or nothing");
                return result;
            }
            if (w.size() == 3) {
                if (w[2] != "right") {
                    fail("the mouse button is 'right' or left out, not '" + w[2] + "'");
                    return result;
                }
                c.right = true;
            }
        } else if (cmd == "click" || cmd == "mousedown" || cmd == "mouseup" || cmd == "move") {
            c.kind = cmd == "click" ? K::Click : cmd == "mousedown" ? K::MouseDown : cmd == "mouseup" ? K::MouseUp : K::Move;
            // A move has no button, so a third argument is refused for it and allowed for the
            // others.
            if (!arity(2, c.kind == K::Move ? 2 : 3) || !number(1, c.a) || !number(2, c.b))
                return result;
            if (w.size() == 4) {
                if (w[3] != "right") {
                    fail("the mouse button is 'right' or left out, not '" + w[3] + "'");
                    return result;
                }
                c.right = true;
            }
        } else if (cmd == "pad") {
            if (w.size() < 3 || w.size() > 4) {
                fail("'pad' takes 'button N [MS]' or 'stick DIR [MS]'");
                return result;
            }
            if (w[1] == "button") {
                c.kind = K::PadButton;
                // Back and Start sit above the four face buttons, as the joystick reading has them.
                if (w[2] == "back" || w[2] == "start") {
                    c.a = w[2] == "back" ? kPadBackButton : kPadStartButton;
                } else {
                    if (!number(2, c.a))
                        return result;
                    // Only written numbers are held to this range; the two named buttons take
                    // theirs from the joystick constants.
                    if (c.a < 1 || c.a > 4) {
                        fail("pad buttons are 1 to 4, back or start");
                        return result;
                    }
                }
            } else if (w[1] == "stick") {
                c.kind = K::PadStick;
                bool known = false;
                for (const char* d : kStickDirections)
                    known = known || w[2] == d;
                if (!known) {
                    fail("unknown stick direction '" + w[2] + "'");
                    return result;
                }
                c.text = w[2];
            } else {
                fail("'pad' takes 'button' or 'stick', not '" + w[1] + "'");
                return result;
            }
            if (w.size() == 4) {
                // Tells a given time of 0 from none at all. The time goes into b because a may
                // already hold the button's number.
                c.timed = true;
                if (!duration(3, c.b))
                    return result;
            }
        } else if (cmd == "expect") {
            if (w.size() < 3) {
                fail("'expect' needs what and a value");
                return result;
            }
            const std::string& what = w[1];
            if (what == "screen" || what == "level") {
                c.kind = what == "screen" ? K::ExpectScreen : K::ExpectLevel;
                if (!arity(2, 2))
                    return result;
                c.value = w[2];
            } else if (what == "var" || what == "hero" || what == "item" || what == "objects") {
                c.kind = what == "var" ? K::ExpectVar : what == "hero" ? K::ExpectHero : what == "item" ? K::ExpectItem : K::ExpectObjects;
                // In "expect hero money >= 50" the words after the command are hero, money, >= and
                // 50, hence four. Whether the name exists is not checked here.
                if (!arity(4, 4))
                    return result;
                auto op = ParseCompareOp(w[3]);
                if (!op) {
                    fail("unknown comparison '" + w[3] + "'");
                    return result;
                }
                c.text = w[2];
                c.op = *op;
                c.value = w[4];
            } else if (what == "gui") {
                c.kind = K::ExpectGui;
                // A text may hold spaces: its words are joined again by single spaces.
                const bool text = w.size() > 3 && w[3] == "text";
                // Six words at least, counting from expect to the value. Only a text may go beyond
                // that; after any other field's value a further word is a mistake.
                if (w.size() < 6 || (!text && w.size() > 6)) {
                    fail(std::string("'expect gui' takes NAME FIELD OP VALUE") + (text ? "" : ", the value one word"));
                    return result;
                }
                if (!IsGuiField(w[3])) {
                    fail("a widget's fields are text, selection, enabled, visible and focused, not '" + w[3] + "'");
                    return result;
                }
                auto op = ParseCompareOp(w[4]);
                if (!op) {
                    fail("unknown comparison '" + w[4] + "'");
                    return result;
                }
                c.text = w[2];
                c.field = w[3];
                c.op = *op;
                c.value = w[5];
                // Runs of blanks in the script collapse on the way: "New   Game" is stored as "New
                // Game".
                for (size_t i = 6; i < w.size(); ++i)
                    c.value += " " + w[i];
            } else if (what == "steps" || what == "time") {
                // World steps since the start, game milliseconds since the start.
                c.kind = what == "steps" ? K::ExpectSteps : K::ExpectTime;
                if (!arity(3, 3))
                    return result;
                auto op = ParseCompareOp(w[2]);
                if (!op) {
                    fail("unknown comparison '" + w[2] + "'");
                    return result;
                }
                c.op = *op;
                if (!number(3, c.a))
                    return result;
                c.value = w[3];
            } else {
                fail("unknown expectation '" + what + "'");
                return result;
            }
        } else if (cmd == "shot") {
            c.kind = K::Shot;
            if (!arity(1, 1))
                return result;
            c.text = w[1];
            // A shared recording must not write over files elsewhere: a shot goes inside the
            // shot folder (the working folder unless --shot-dir says otherwise).
            if (!IsSafeRelativeName(c.text) || c.text.find('\\') != std::string::npos) {
                fail("a shot is named by a path inside the shot folder, not '" + c.text + "'");
                return result;
            }
        } else if (cmd == "golden") {
            c.kind = K::Golden;
            if (!arity(1, 1))
                return result;
            c.text = w[1];
            // No separators and no "..", not even inside a name: "title.a" passes, "a..b" and
            // "x/title" do not.
            bool plain = !c.text.empty() && c.text.find_first_of("/\\") == std::string::npos && c.text.find("..") == std::string::npos;
            if (!plain) {
                fail("a golden picture is named by a plain name, not '" + c.text + "'");
                return result;
            }
        } else if (cmd == "log") {
            c.kind = K::Log;
            c.text = Rest(line);
        } else if (cmd == "quit") {
            // Lines after quit are still parsed, so a mistake there refuses the script as well.
            c.kind = K::Quit;
            if (!arity(0, 0))
                return result;
        } else {
            fail("unknown command '" + cmd + "'");
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

} // namespace tarvek
