#pragma once
// The statements of the level script language, in the order lines are recognised, with the
// argument counts each one takes. The interpreter and tarvek-lint both read this one table.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

enum class Statement : uint8_t {
    If,
    IfNot,
    IfRocks,
    CreateObj, // createobj, createitem, createmonster
    CreatePerson,
    AddHealth,
    AddExp,
    CreateWarp,
    DisplayTypeText,
    DisplayInfoText,
    DisplayBook,
    GiveItem,
    LoseItem,
    EquipItem,
    CreateTalk,
    ExecuteBuySell,
    Assignment,
    MonsterPopup,
    ItemPopup,
    ChangeTile2,
    ChangeTile,
    DisplayAnim,
    IfHaveItem,
    PlayWav,
    RndSoundFile,
    GiveCash,
    KillObj,
    Inc,
    InTown,
    Rapids,
    CreateBoss,
    EndIf,
    Empty,
    Unknown,
};

// How the text after the keyword is read.
enum class StatementForm : uint8_t {
    Arguments, // split at commas, trimmed, lower-cased
    Text,      // taken whole, letter case kept
    Condition, // name = value, or a number for ifrocks
    Line,      // the whole line (assignment)
    None,
};

struct StatementInfo {
    std::string_view keyword; // empty for the assignment, which is found by its "="
    Statement id;
    StatementForm form;
    uint8_t minArgs;
    uint8_t maxArgs;
};

// Recognition order; the first entry that matches a line wins.
std::span<const StatementInfo> ScriptStatements();
const StatementInfo* FindStatement(Statement id);

// Arguments beyond this many are dropped.
inline constexpr size_t kMaxScriptArgs = 13;

struct ScriptLine {
    Statement id = Statement::Empty;
    const StatementInfo* info = nullptr;
    std::string_view keyword;
    std::string_view rest;  // after the keyword, the blanks and an opening parenthesis
    bool parenthesised = false;
};

// True for the keywords recognised before the assignment ("if", "giveitem"...): a variable of
// that name would come back from a save line as that statement, so none may be made.
bool IsStatementKeyword(std::string_view name);

// A line already cut at its comment and trimmed. A keyword counts when the line is the keyword
// alone or it is followed by "(" or a blank; a line with "=" anywhere is an assignment unless
// an earlier statement claimed it.
ScriptLine RecogniseLine(std::string_view line);

// The opening keywords of blocks; a line that is exactly "endif" closes one.
bool OpensBlock(Statement id);

struct SplitResult {
    std::vector<std::string> args;
    bool unterminatedQuote = false;
    size_t givenCount = 0; // before dropping those beyond kMaxScriptArgs
};

// Splits at commas outside double quotes. An argument that begins with a double quote is the
// text inside the quotes; others are kept as written. Every argument is trimmed and lower-cased.
// A parenthesised statement loses its closing ")" when it has one. "()" gives no arguments.
SplitResult SplitArguments(std::string_view rest, bool parenthesised);
// The text of displaytypetext and displayinfotext: as written, without the closing ")".
std::string StatementText(std::string_view rest, bool parenthesised);
// The condition of if and ifnot: up to the first ")" outside quotes, trimmed.
std::string_view ConditionText(std::string_view rest);

// Kind codes that killobj may remove. The hero (1) is not among them: removing it would leave
// every later hero command and lookup without a hero.
bool KillObjAccepts(int kind);

// A member name the level archive can hold: 1 to 32 characters of letters, digits, '_', '.' and
// '-', not beginning with a dot. Script text names members, so nothing else may pass.
bool IsSafeMemberName(std::string_view name);

// The event words of createwarp and the kind codes their fields get.
struct EventWord {
    std::string_view word;
    uint16_t kind;
    bool layoutB; // rectangle first; otherwise target first
};
std::span<const EventWord> EventWords();
const EventWord* FindEventWord(std::string_view word);
// The type words of createobj, which are tried before item and monster names.
std::span<const std::string_view> TypeWords();
// The names an assignment gives to the level's header rather than (only) to a variable.
std::span<const std::string_view> HeaderKeys();

} // namespace tarvek
