#pragma once
// RunScript: the level script interpreter. One statement a line; ";" starts a comment; blocks
// open with if, ifnot or ifrocks and close with a line that is exactly "endif"; a false
// condition skips to its matching endif, counting every nested opener.

#include "world/LevelInfo.h"
#include "levels/ScriptHost.h"
#include "levels/ScriptMembers.h"
#include "levels/VarList.h"

#include <span>
#include <string>
#include <string_view>

namespace tarvek {

struct ScriptContext {
    TLevelInfo& info;
    tvarlist& vars;
    ScriptHost& host;
    const ScriptMembers& members;
};

// Runs within runs (ifhaveitem, or a host that runs a script while carrying out a statement)
// stop at this depth, and one outermost run starts at most kMaxScriptRuns runs in all, so a
// script that reads itself ends.
inline constexpr int kMaxScriptNesting = 8;
inline constexpr int kMaxScriptRuns = 256;

// ".lvl" runs (exactly that extension) are level runs; every other member is an event run.
ScriptKind KindOfScript(std::string_view fileName);

// Runs a member of the level archive, its name with the extension ("town.lvl",
// "chest.readlevel"). A level run first sets LevelFile, removes "level" and "levelfile",
// turns the ambience off and empties the exits, and at its end sets "level" to the script's
// name. Event runs leave all of that alone. A refused name, a missing member or the nesting
// limit change nothing and answer false.
bool RunScript(std::string_view fileName, const ScriptContext& ctx);

// Runs lines that are not a member. A saved game's lines are run without cutting comments, so
// texts holding ";" come back whole.
void RunScriptLines(std::string_view name, std::span<const std::string> lines, ScriptKind kind,
                    const ScriptContext& ctx);

// The number of the variables Rock1 to Rock12 that hold true: the rocks the hero has lifted.
int32_t RockCount(const tvarlist& vars);

} // namespace tarvek
