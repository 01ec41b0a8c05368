/*
 * Turns one line of a level script into a statement id plus the text that belongs to it, then cuts
 * that text into arguments, a condition or a whole text. RecogniseLine comes first; its rest and
 * parenthesised results are what SplitArguments, StatementText and ConditionText take. The
 * constant tables drive recognition and word lookup, and no function here keeps state between
 * calls. Most results are views into the caller's line, so that line must outlive them.
 */
#include "levels/ScriptStatements.h"

#include "levels/VarList.h"
#include "platform/AsciiCase.h"
#include "world/Kinds.h"

#include <array>

namespace tarvek {

namespace {

using S = Statement;
using F = StatementForm;

// Row order is behaviour. Rows above the empty keyword win over "=" and are reserved as variable
// names; rows below it lose, so "inc = 3" is an assignment while "giveitem = 3" is still giveitem.
// Moving a row across that point changes both RecogniseLine and IsStatementKeyword.
constexpr std::array kStatements = {
    StatementInfo{"if", S::If, F::Condition, 1, 1},
    StatementInfo{"ifnot", S::IfNot, F::Condition, 1, 1},
    StatementInfo{"ifrocks", S::IfRocks, F::Condition, 0, 1},
    StatementInfo{"createobj", S::CreateObj, F::Arguments, 1, 13},
    StatementInfo{"createitem", S::CreateObj, F::Arguments, 1, 13},
    StatementInfo{"createmonster", S::CreateObj, F::Arguments, 1, 13},
    StatementInfo{"createperson", S::CreatePerson, F::Arguments, 3, 8},
    StatementInfo{"addhealth", S::AddHealth, F::Arguments, 0, 1},
    StatementInfo{"addexp", S::AddExp, F::Arguments, 0, 1},
    StatementInfo{"createwarp", S::CreateWarp, F::Arguments, 5, 10},
    StatementInfo{"displaytypetext", S::DisplayTypeText, F::Text, 0, 0},
    StatementInfo{"displayinfotext", S::DisplayInfoText, F::Text, 0, 0},
    StatementInfo{"displaybook", S::DisplayBook, F::Arguments, 1, 8},
    StatementInfo{"giveitem", S::GiveItem, F::Arguments, 2, 2},
    StatementInfo{"loseitem", S::LoseItem, F::Arguments, 1, 1},
    StatementInfo{"equipitem", S::EquipItem, F::Arguments, 1, 2},
    StatementInfo{"createtalk", S::CreateTalk, F::Arguments, 0, 13},
    StatementInfo{"executebuysell", S::ExecuteBuySell, F::Arguments, 0, 0},
    StatementInfo{"", S::Assignment, F::Line, 0, 0},
    StatementInfo{"monsterpopup", S::MonsterPopup, F::Arguments, 3, 8},
    StatementInfo{"itempopup", S::ItemPopup, F::Arguments, 3, 6},
    StatementInfo{"changetile2", S::ChangeTile2, F::Arguments, 3, 3},
    StatementInfo{"changetile", S::ChangeTile, F::Arguments, 3, 3},
    StatementInfo{"displayanim", S::DisplayAnim, F::Arguments, 1, 5},
    StatementInfo{"ifhaveitem", S::IfHaveItem, F::Arguments, 2, 13},
    StatementInfo{"playwav", S::PlayWav, F::Arguments, 1, 1},
    StatementInfo{"rndsoundfile", S::RndSoundFile, F::Arguments, 1, 1},
    StatementInfo{"givecash", S::GiveCash, F::Arguments, 0, 1},
    StatementInfo{"killobj", S::KillObj, F::Arguments, 1, 1},
    StatementInfo{"inc", S::Inc, F::Arguments, 1, 1},
    StatementInfo{"intown", S::InTown, F::Arguments, 1, 1},
    StatementInfo{"rapids", S::Rapids, F::Arguments, 1, 1},
    StatementInfo{"createboss", S::CreateBoss, F::Arguments, 0, 0},
};

constexpr std::array kEventWords = {
    EventWord{"transition", 11, false},   EventWord{"transitional", 11, false},
    EventWord{"teleport", 99, false},     EventWord{"hurt", 101, false},
    EventWord{"readlevel", 102, false},   EventWord{"heal", 103, false},
    EventWord{"playflic", 104, false},    EventWord{"spacewarp", 109, false},
    EventWord{"displaytext", 110, false}, EventWord{"display", 111, false},
    EventWord{"readlevelspace", 112, false}, EventWord{"destroybridge", 114, false},
    EventWord{"useitem", 106, true},      EventWord{"autoopen", 107, true},
    EventWord{"openwith", 108, true},     EventWord{"callending", 113, true},
};

// The size is written out: a word added without raising it fails to compile, and a size too large
// leaves empty words at the end.
constexpr std::array<std::string_view, 19> kTypeWords = {
    "magicpuzzle", "bell", "loopingsound", "bridge", "bellinv", "switch", "machine",
    "bigrock", "warp", "conditionwarp", "talk", "person", "item", "dancer",
    "scriptedperson", "money", "healing", "lock", "blocker",
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string LowerTrimmed(std::string_view text)
{
    return LowerAscii(TrimBlanks(text));
}

// The argument text of a parenthesised statement without its closing ")".
std::string_view WithoutCloser(std::string_view rest, bool parenthesised)
{
    // Trimming comes first so that a ")" followed by blanks is still found at the back. Just one
    // is removed: "f(x))" becomes "f(x)".
    std::string_view text = TrimBlanks(rest);
    if (parenthesised && !text.empty() && text.back() == ')')
        text.remove_suffix(1);
    return TrimBlanks(text);
}

} // namespace

std::span<const StatementInfo> ScriptStatements() { return kStatements; }

// Createobj, createitem and createmonster share an id, so CreateObj gives the createobj row.
// EndIf, Empty and Unknown have no row and give null.
const StatementInfo* FindStatement(Statement id)
{
    for (const auto& info : kStatements)
        if (info.id == id)
            return &info;
    return nullptr;
}

bool IsStatementKeyword(std::string_view name)
{
    for (const auto& info : kStatements) {
        // The assignment row marks the end of the reserved keywords; later ones may be variable
        // names.
        if (info.id == Statement::Assignment)
            return false;
        if (info.keyword == name)
            return true;
    }
    return false;
}

ScriptLine RecogniseLine(std::string_view line)
{
    ScriptLine out;
    if (line.empty())
        return out;
    for (const auto& info : kStatements) {
        if (info.id == Statement::Assignment) {
            // Quotes are not considered: playwav "a=b" ends up here as an assignment, because its
            // row comes later, but displaybook "a=b" was claimed earlier.
            if (line.find('=') != std::string_view::npos) {
                out.id = info.id;
                out.info = &info;
                out.rest = line;
                return out;
            }
            // The empty keyword is a prefix of every line, so this row must not reach the prefix
            // test below.
            continue;
        }
        if (!line.starts_with(info.keyword))
            continue;
        std::string_view after = line.substr(info.keyword.size());
        // The keyword has to end here. "ifnot(x = 1)" begins with "if", but the "n" that follows
        // rejects that row and leaves the line to ifnot.
        if (!after.empty() && after.front() != '(' && !IsBlank(after.front()))
            continue;
        size_t skip = 0;
        while (skip < after.size() && IsBlank(after[skip]))
            ++skip;
        after.remove_prefix(skip);
        out.id = info.id;
        out.info = &info;
        out.keyword = info.keyword;
        if (!after.empty() && after.front() == '(') {
            out.parenthesised = true;
            after.remove_prefix(1);
        }
        // The closing ")" is still in rest: "giveitem (key, 2)" gives "key, 2)" with parenthesised
        // set, and the later readers remove it.
        out.rest = after;
        return out;
    }
    out.id = line == "endif" ? Statement::EndIf : Statement::Unknown;
    return out;
}

// IfHaveItem is not a block opener despite its keyword.
bool OpensBlock(Statement id) { return id == Statement::If || id == Statement::IfNot || id == Statement::IfRocks; }

SplitResult SplitArguments(std::string_view rest, bool parenthesised)
{
    SplitResult out;
    std::string_view text = WithoutCloser(rest, parenthesised);
    if (text.empty())
        return out;
    std::vector<std::string_view> pieces;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == ',' && !quoted) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece has no comma after it. A trailing comma therefore adds an empty argument:
    // "a," gives "a" and "".
    pieces.push_back(text.substr(start));
    out.unterminatedQuote = quoted;
    // Counted before the cap, so a caller can notice the loss: 15 pieces give 15 here but 13 in
    // args.
    out.givenCount = pieces.size();
    for (std::string_view piece : pieces) {
        if (out.args.size() == kMaxScriptArgs)
            break;
        piece = TrimBlanks(piece);
        if (!piece.empty() && piece.front() == '"') {
            // Text after the closing quote is dropped, and a missing one keeps all that follows
            // the opening quote. The inside is trimmed and lower-cased too: " Old Key " in quotes
            // becomes "old key".
            size_t close = piece.find('"', 1);
            piece = close == std::string_view::npos ? piece.substr(1) : piece.substr(1, close - 1);
        }
        out.args.push_back(LowerTrimmed(piece));
    }
    return out;
}

std::string StatementText(std::string_view rest, bool parenthesised)
{
    return std::string(WithoutCloser(rest, parenthesised));
}

// Unlike WithoutCloser, this stops at the first ")" outside quotes and drops what follows: name =
// "a)b") x gives name = "a)b". With no such ")" the whole text counts.
std::string_view ConditionText(std::string_view rest)
{
    bool quoted = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '"')
            quoted = !quoted;
        else if (rest[i] == ')' && !quoted)
            return TrimBlanks(rest.substr(0, i));
    }
    return TrimBlanks(rest);
}

bool KillObjAccepts(int code)
{
    // The range includes both ends, so renumbering kinds in world/Kinds.h can change what passes.
    return code == kind::Warp || code == kind::Healing || code == kind::WarpPlain ||
           (code >= kind::FirstEventField && code <= kind::OwnedItemsDoor) || code == kind::ActionMessage ||
           code == kind::TouchMessage;
}

bool IsSafeMemberName(std::string_view name)
{
    // Refusing a leading dot rules out "." and "..", while "a..b" passes.
    if (name.empty() || name.size() > 32 || name.front() == '.')
        return false;
    for (char c : name) {
        // Spelled-out ranges do not depend on the locale, and they leave out slashes, backslashes,
        // colons and blanks, so a name cannot carry a path.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::span<const EventWord> EventWords() { return kEventWords; }

// The comparison is exact, so the word must already be lower-case, as SplitArguments delivers it.
const EventWord* FindEventWord(std::string_view word)
{
    for (const auto& event : kEventWords)
        if (event.word == word)
            return &event;
    return nullptr;
}

std::span<const std::string_view> TypeWords() { return kTypeWords; }

std::span<const std::string_view> HeaderKeys()
{
    // Static, because the returned span points into this array after the function has ended.
    static constexpr std::string_view keys[] = {"map",   "mapp", "level", "levelfile", "randomsound", "left",       "right",
                                                "up",    "down", "music", "tileset",   "itemlist",    "monsterlist"};
    return keys;
}

} // namespace tarvek
