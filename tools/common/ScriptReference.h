#pragma once
// The modders' reference of the level-script language (docs/level-scripts.md), made from the
// interpreter's own tables: the statements in their recognition order with their argument
// counts, the event words with their kinds and layouts, the type words and the header keys.
// The prose for each entry lives here, keyed by its word; a word of the tables without prose,
// or prose for a word the tables do not have, is an error, so the page cannot drift from the
// game.

#include <string>
#include <vector>

namespace tarvek {

struct ScriptReference {
    std::string markdown;
    std::vector<std::string> problems; // empty when every table entry has its prose and no more
};

ScriptReference MakeScriptReference();

} // namespace tarvek
