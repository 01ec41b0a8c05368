/*
 * Builds the Markdown page of the script language by walking the game's own tables and joining
 * each word to its hand-written text. MakeScriptReference() takes rows and their order from those
 * tables, while the constant prose arrays supply only the wording, looked up through Find(). The
 * match is tested both ways: a table word without text is reported inside each loop, and text
 * without a table word by CheckNoExtra() once that loop has gathered the known words. Both kinds
 * of mismatch go into the problems list, and the page is built to its end regardless.
 */
#include "ScriptReference.h"

#include "levels/ScriptStatements.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace tarvek {

namespace {

// One row of hand-written text, shared by all four prose arrays. The views point at string
// literals, which live as long as the program, so rows can be constexpr and copied freely.
struct Prose {
    // The lookup key. Find() compares it whole and with its letter case, so it has to be spelled
    // exactly as in the game's table; the assignment, whose keyword there is empty, is keyed "=".
    std::string_view word;
    // Shown to the reader only. The Count column comes from StatementInfo instead, so when a
    // statement's argument limits change, this text has to be edited by hand.
    std::string_view arguments;
    // Goes into a Markdown table cell unescaped, so backticks work as code marks, but a vertical
    // bar or a line break in the text would split the row.
    std::string_view effect;
};

// One entry for each statement keyword, in any order; the assignment is the entry "=".
constexpr Prose kStatementProse[] = {
    {"if", "name = value",
     "Runs the lines up to its `endif` when the variable exists and holds that value (a number compares as a "
     "number, a text as a text); otherwise skips them, counting nested `if` blocks. No `else`."},
    {"ifnot", "name = value",
     "The opposite test: runs the block when the variable exists and holds another value. A variable that does "
     "not exist makes both `if` and `ifnot` false."},
    {"ifrocks", "n", "Runs the block when the hero has lifted at least n rocks."},
    {"createobj", "type word or item or monster name, then its arguments",
     "Makes an object by its type word (below); a word that is no type word is tried as an item of the level's "
     "item list, then as a monster of its monster list. Objects join the level at the end of the next level "
     "switch."},
    {"createitem", "as createobj", "The same as `createobj`."},
    {"createmonster", "as createobj", "The same as `createobj`."},
    {"createperson", "monster, x, y, script, talk file, first line, last line, loop",
     "A monster that talks: Space beside it shows its talk lines and then runs `script.iteminfo`."},
    {"addhealth", "n (0)", "Adds n to the hero's hit points."},
    {"addexp", "n (0)", "Adds n to the hero's experience."},
    {"createwarp", "event word, then its arguments",
     "Makes an invisible event field, a rectangle in world pixels (below). It joins the level like `createobj`."},
    {"displaytypetext", "text",
     "Types the text into the text box at the bottom of the screen and waits until the player dismisses it. The "
     "text keeps its letter case and its commas."},
    {"displayinfotext", "text", "Shows the text in the hero's message line in the status bar."},
    {"displaybook", "talk file, entry (1), then six display arguments",
     "Shows the talk file's entry as a book page and waits for the player."},
    {"giveitem", "item name, count (0)", "Gives the hero the item from the level's item list."},
    {"loseitem", "item number (0)", "Takes the item from the hero, whatever the count; no money is given back."},
    {"equipitem", "item name, item number",
     "Puts on an item the hero holds, found by name or else by number (armour, weapon, tool or item slot by its "
     "kind); an item already on stays on. In a saved game the line is left alone."},
    {"createtalk", "anything", "Accepted and ignored."},
    {"executebuysell", "none", "Opens the shop with the hero's items and the level's item list."},
    {"=", "name = value",
     "Sets the variable: a number, `true`/`false`, or a text in double quotes. Header keys (below) also set the "
     "level's map, tile set, music, neighbours and lists. Any line holding `=` is an assignment unless a "
     "statement above claimed it first."},
    {"monsterpopup", "monster, x, y, then createmonster's arguments",
     "Makes the monster straight from the monster list, without trying type words or items."},
    {"itempopup", "item, x, y, pick-up script, talk file, entry",
     "Puts the item into the level at once (the only statement that does not wait for a level switch)."},
    {"changetile2", "column, row, tile", "Sets that cell of the map's upper layer."},
    {"changetile", "column, row, tile", "Sets that cell of the map's ground layer; cells off the map are ignored."},
    {"displayanim", "sprite set, x, y, a number, a text", "Plays the sprite set's frames over the screen."},
    {"ifhaveitem", "script, item number, item number...",
     "Runs `script.readlevel` when the hero holds every item named (not a block)."},
    {"playwav", "sound", "Plays `sound.wav` once."},
    {"rndsoundfile", "sound file", "Adds a sound of the GUI archive to the level's ambient sounds."},
    {"givecash", "n (1)", "Adds n to the hero's gold, saturating at 65535."},
    {"killobj", "kind code",
     "Removes the first object of that kind; only event and warp kinds (11, 12, 99, 100 to 108, 110, 111) can "
     "be removed."},
    {"inc", "variable", "Adds 1 to a number variable."},
    {"intown", "true or false", "In town the sword and the tool keys do nothing."},
    {"rapids", "true or false", "The river's current pushes the hero."},
    {"createboss", "none", "Makes the boss of the boss room."},
};

// Arguments are listed without the event word itself. A "-" holds the place of a position the
// event does not use, so that the later ones still count correctly: in readlevel the first "-"
// stands at target and the next two at x and y of Layout A, which puts the script at message. In
// openwith the three items stand at x, y and target of Layout B.
constexpr Prose kEventProse[] = {
    {"transition", "target level, x1, y1, x2, y2, x, y", "Fades to the target level; the hero arrives at (x, y)."},
    {"transitional", "as transition", "The same as `transition`."},
    {"teleport", "target level, x1, y1, x2, y2, x, y", "Moves the hero to the target level at once, without a fade."},
    {"hurt", "-, x1, y1, x2, y2, damage", "Takes the damage from the hero each step it stands there, ignoring armour."},
    {"readlevel", "-, x1, y1, x2, y2, -, -, script, counter",
     "Runs `script.readlevel` when the hero steps on it, again only after he has left it."},
    {"heal", "-, x1, y1, x2, y2, -, -, script, counter",
     "A bed: while its counter is 0 it fills hit and magic points and runs `script.readlevel` or the sleep fade."},
    {"playflic", "as readlevel", "Does nothing."},
    {"spacewarp", "script., x1, y1, x2, y2",
     "While Space is held, runs the script `target` + `readlevel` (no dot is put in: write `name.`)."},
    {"displaytext", "text, x1, y1, x2, y2", "A sign: the text shows while Space or Ctrl is held."},
    {"display", "text, x1, y1, x2, y2", "Shows the text in the message line on touch."},
    {"readlevelspace", "-, x1, y1, x2, y2, -, -, script, counter",
     "Runs `script.readlevel` on the action key while its counter is not 0."},
    {"destroybridge", "-, x1, y1, x2, y2, x, y", "The whirlpool: carries the hero to `waterroom03` at (x, y)."},
    {"useitem", "x1, y1, x2, y2, item number", "A door that opens when the hero uses the item on it (Shift)."},
    {"autoopen", "x1, y1, x2, y2", "A door that opens on touch."},
    {"openwith", "x1, y1, x2, y2, item, item, item",
     "A door that opens when the hero owns every item given (0 for none)."},
    {"callending", "x1, y1, x2, y2", "Ends the game: the ending and the finish screen."},
};

// Row order here has no effect on the page, which follows TypeWords(). Default values are given in
// brackets inside the arguments text, and a word that takes nothing says "none".
constexpr Prose kTypeWordProse[] = {
    {"magicpuzzle", "sprite set, x, y, w, h", "The picture that opens the sliding puzzle on Space."},
    {"bell", "x, y, lower stop", "The temple's bell of the potion puzzle."},
    {"loopingsound", "sound.wav", "Loops the sound in the level (no object)."},
    {"bridge", "x, y", "The bridge that collapses under the hero."},
    {"bellinv", "none", "Opens the bell's ingredient choice when the hero has asked for it."},
    {"switch", "sprite set, x, y, reach, on statement, off statement, sound",
     "A lever: Space within reach flips it and runs the statement."},
    {"machine", "x, y, hit points", "The machine set piece."},
    {"bigrock", "x1, y1, x2, y2", "The boulder that a thrown potion breaks."},
    {"warp", "level, x1, y1, x2, y2, x, y", "The same as the event `transition`."},
    {"conditionwarp", "level, x1, y1, x2, y2, x, y, condition, counter", "A warp that works while the condition holds."},
    {"talk", "x1, y1, x2, y2, condition, talk file, entry, statement",
     "Once, when the condition holds: the talk line, then the statement."},
    {"person", "sprite set, x, y, statement, talk file, first line, last line", "A person who talks on Space."},
    {"item", "none", "Makes nothing."},
    {"dancer", "sprite set, x, y, statement, talk file, frame delay, first line, last line", "A dancing person."},
    {"scriptedperson", "sprite set, x, y, statement, talk file, entry, speed, delay, then x, y points",
     "A person who walks the points in turn (and talks like a person)."},
    {"money", "x, y, amount, sprite set (`$01` when left out)", "Coins to pick up: the amount goes to the purse."},
    {"healing", "x, y, amount, sprite set (`potione` when left out)",
     "A healing spring or potion to pick up: the amount goes to the hit points, up to their maximum."},
    {"lock", "x1, y1, x2, y2, condition or `no key`, talk file, entry, script",
     "A lock: with the action key its talk line shows; while the condition holds `script.iteminfo` runs and the lock goes."},
    {"blocker", "x1, y1, x2, y2", "An invisible obstacle: the hero cannot walk into it."},
};

// Here the word is the variable's name and the arguments field describes the value to the right of
// the "=", printed in the Value column. An alias needs its own row, as mapp and levelfile have,
// because the lookup knows nothing of synonyms.
constexpr Prose kHeaderProse[] = {
    {"map", "name", "The map (`name.map`)."},
    {"mapp", "name", "The same as `map`."},
    {"level", "name", "The level's own name."},
    {"levelfile", "name", "The same as `level`."},
    {"randomsound", "\"true\"", "Plays the level's ambient sounds now and then."},
    {"left", "level", "The level beyond the left edge."},
    {"right", "level", "The level beyond the right edge."},
    {"up", "level", "The level beyond the top edge."},
    {"down", "level", "The level beyond the bottom edge."},
    {"music", "tune", "The tune (`music/tune.mid`)."},
    {"tileset", "name", "The tile set (`name.Tiles`)."},
    {"itemlist", "name", "The item list (`Items/name.res`; `allresources` for every item)."},
    {"monsterlist", "name", "The monster list (`Monsters/name.mst`)."},
};

// Taking the array by reference lets the compiler deduce N, so rows can be added without keeping a
// count. The pointer returned leads into a static table and stays valid.
template <size_t N>
const Prose* Find(const Prose (&table)[N], std::string_view word)
{
    // The first match wins, so a second row with the same word would not reach the page.
    for (const Prose& p : table)
        if (p.word == word)
            return &p;
    // Null means the word has no text yet; the callers turn it into a problem and skip the row
    // before reading through the pointer.
    return nullptr;
}

// Names the forms for the Count column. Any form without its own case is shown as "none", so a new
// enumerator needs a case here to appear under its own name.
const char* FormName(StatementForm form)
{
    switch (form) {
    case StatementForm::Arguments: return "arguments";
    case StatementForm::Text: return "text";
    case StatementForm::Condition: return "condition";
    case StatementForm::Line: return "line";
    default: return "none";
    }
}

// Makes the Count cell of a statement: a number or range for the Arguments form, otherwise the
// name of the form, since the limits are used for that form alone.
std::string Counts(const StatementInfo& s)
{
    if (s.form != StatementForm::Arguments)
        return FormName(s.form);
    // Equal limits collapse to one number: 3 and 3 give "3", while 2 and 5 fall through to "2 to
    // 5".
    if (s.minArgs == s.maxArgs)
        return std::to_string(s.minArgs);
    return std::to_string(s.minArgs) + " to " + std::to_string(s.maxArgs);
}

// A word of the prose that none of the game's tables has.
template <size_t N>
void CheckNoExtra(const Prose (&table)[N], const std::set<std::string, std::less<>>& known, const char* what,
                  std::vector<std::string>& problems)
{
    // The set's transparent comparator, std::less<>, lets contains() take a string_view directly;
    // with the default comparator this would not compile. Rows are checked against the set of
    // their own section, so an event word such as heal placed among the type words would be
    // reported unless the game has it there too.
    for (const Prose& p : table)
        if (!known.contains(p.word))
            problems.push_back(std::string("the reference describes ") + what + " \"" + std::string(p.word) +
                               "\", which the game does not have");
}

} // namespace

// Each of the four sections goes through the same steps: heading, loop over the game's table, then
// the check for surplus text. A new section needs its own prose array and its own set of known
// words.
ScriptReference MakeScriptReference()
{
    ScriptReference ref;
    // An alias for the member of the result, so the text is appended in place and nothing has to
    // be copied over before the return.
    std::string& md = ref.markdown;
    // Fixed text that no check in this function compares with the tables. A change to how lines
    // are split, trimmed or given defaults has to be carried over here by hand.
    md += "# The level-script language\n\n"
          "<!-- Made by `tarvek-lint --reference` from the game's own statement tables; a test fails when\n"
          "     this page and the game differ. Change the prose in tools/common/ScriptReference.cpp. -->\n\n"
          "A level script (`NAME.lvl`, run when the level is entered; `NAME.readlevel` and `NAME.iteminfo`, run by\n"
          "events, pick-ups and talk; `init.lvl`, the story's starting values) holds one statement a line. A `;`\n"
          "starts a comment. Keywords are lower case; every argument is trimmed and lower-cased, and an argument\n"
          "in double quotes may hold commas. `word(a, b)` and `word a, b` are the same. Numbers that are missing\n"
          "or do not read take the default in brackets.\n\n"
          "## Statements\n\n"
          "In the order a line is recognised: the first that matches wins, so a line of a later statement that\n"
          "holds `=` is an assignment.\n\n"
          "| Statement | Arguments | Count | What it does |\n|---|---|---|---|\n";
    std::set<std::string, std::less<>> statements;
    // Rows keep the order of ScriptStatements(), because the page tells the reader that the first
    // matching statement wins. Sorting them would make that sentence false.
    for (const StatementInfo& s : ScriptStatements()) {
        // The assignment has an empty keyword in the game's table. It is looked up as "=" here,
        // and that same "=" goes into the known set so that its prose row is not reported as
        // surplus.
        const std::string_view word = s.keyword.empty() ? std::string_view("=") : s.keyword;
        statements.emplace(word);
        const Prose* p = Find(kStatementProse, word);
        if (!p) {
            // The row is left out and the loop goes on, so a single run lists every missing text
            // instead of stopping at the first.
            ref.problems.push_back("no reference text for the statement \"" + std::string(word) + "\"");
            continue;
        }
        // The raw keyword is tested again because the page shows the assignment as "name = value",
        // not as its lookup key "=". The cells must match the four columns of the heading above.
        md += "| `" + std::string(s.keyword.empty() ? "name = value" : s.keyword) + "` | " + std::string(p->arguments) +
              " | " + Counts(s) + " | " + std::string(p->effect) + " |\n";
    }
    // Written directly, with two empty cells to fill the four columns. It has no row in
    // kStatementProse, so an endif entry in ScriptStatements() would be reported as lacking its
    // text.
    md += "| `endif` | | | Ends the innermost block. |\n";
    // Has to follow the loop: with the set only partly filled, valid rows would be reported as
    // unknown.
    CheckNoExtra(kStatementProse, statements, "the statement", ref.problems);

    md += "\n## Event words of `createwarp`\n\n"
          "Layout A: `word, target, x1, y1, x2, y2, x, y, message, counter`. Layout B: `word, x1, y1, x2, y2, x, y,\n"
          "target, -, counter` (`openwith` takes its third item from the seventh argument). A rectangle may be\n"
          "given corner to corner in either order.\n\n"
          "| Word | Kind | Layout | Arguments | Touching it |\n|---|---|---|---|---|\n";
    std::set<std::string, std::less<>> events;
    for (const EventWord& e : EventWords()) {
        events.emplace(e.word);
        const Prose* p = Find(kEventProse, e.word);
        if (!p) {
            ref.problems.push_back("no reference text for the event word \"" + std::string(e.word) + "\"");
            continue;
        }
        // The brackets around the layout choice are needed, since + binds tighter than the
        // conditional operator. An entry of kind 11 with layoutB set gives the cells "11 | B".
        md += "| `" + std::string(e.word) + "` | " + std::to_string(e.kind) + " | " + (e.layoutB ? "B" : "A") + " | " +
              std::string(p->arguments) + " | " + std::string(p->effect) + " |\n";
    }
    CheckNoExtra(kEventProse, events, "the event word", ref.problems);

    md += "\n## Type words of `createobj`\n\n"
          "Tried in this order before item and monster names. x and y are centre pixels unless said otherwise.\n\n"
          "| Word | Arguments | Makes |\n|---|---|---|\n";
    std::set<std::string, std::less<>> types;
    // The order matters here too, as the heading promises that the words are tried in the order
    // shown.
    for (std::string_view w : TypeWords()) {
        types.emplace(w);
        const Prose* p = Find(kTypeWordProse, w);
        if (!p) {
            ref.problems.push_back("no reference text for the type word \"" + std::string(w) + "\"");
            continue;
        }
        md += "| `" + std::string(w) + "` | " + std::string(p->arguments) + " | " + std::string(p->effect) + " |\n";
    }
    CheckNoExtra(kTypeWordProse, types, "the type word", ref.problems);

    md += "\n## Header keys\n\n"
          "Assignments of these names set the level as well as the variable.\n\n"
          "| Key | Value | Sets |\n|---|---|---|\n";
    std::set<std::string, std::less<>> keys;
    for (std::string_view k : HeaderKeys()) {
        keys.emplace(k);
        const Prose* p = Find(kHeaderProse, k);
        if (!p) {
            ref.problems.push_back("no reference text for the header key \"" + std::string(k) + "\"");
            continue;
        }
        md += "| `" + std::string(k) + "` | " + std::string(p->arguments) + " | " + std::string(p->effect) + " |\n";
    }
    CheckNoExtra(kHeaderProse, keys, "the header key", ref.problems);
    // The page is filled in even when problems is not empty, but then lacks the rows without text
    // or describes words the tables do not have only in the problems list. A caller has to look at
    // problems before treating the page as complete.
    return ref;
}

} // namespace tarvek
