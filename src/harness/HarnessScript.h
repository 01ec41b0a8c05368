#pragma once
// The input-script language of headless runs: one command a line, '#' starts a comment.
// Parsing is separate from running so a script's mistakes show before the game starts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct HarnessCommand {
    enum class Kind {
        Wait, Step, Press, Hold, Down, Up, Type, Click, MouseDown, MouseUp, Move, PadButton, PadStick,
        ExpectScreen, ExpectLevel, ExpectVar, ExpectHero, ExpectItem, ExpectObjects, ExpectSteps, ExpectTime, Shot,
        Golden, Log, Quit, ClickWidget, ExpectGui
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;    // key name, file, text, screen, level, variable, field, item, kind or widget
    std::string field;   // the widget's field an `expect gui` reads
    int64_t a = 0;       // milliseconds, x, button number
    int64_t b = 0;       // y
    bool right = false;  // right mouse button
    bool timed = false;  // a duration was given (pad)
    CompareOp op = CompareOp::Equal;
    std::string value;   // the value an expectation compares with
};

struct HarnessParseResult {
    std::vector<HarnessCommand> commands;
    std::string error; // "LINE: problem"; empty when the script is good
};

HarnessParseResult ParseHarnessScript(const std::string& text);
// The fields `expect gui NAME FIELD OP VALUE` reads: text, selection, enabled, visible, focused.
bool IsGuiField(const std::string& field);
// Waits and durations are game milliseconds on a 32-bit clock: longer ones are refused.
inline constexpr int64_t kMaxHarnessMs = int64_t{1} << 32;
// Typed text as a `type` line holds it: spaces as "\s", backslashes doubled.
std::string EscapeTyped(std::string_view text);
std::optional<CompareOp> ParseCompareOp(const std::string& word);
const char* CompareOpText(CompareOp op);
// Compares numerically when both sides are integers, as text otherwise (= and != only).
bool CompareValues(const std::string& seen, CompareOp op, const std::string& wanted);

} // namespace tarvek
