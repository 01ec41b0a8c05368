/*
 * Checks a level or event script without running it and returns the messages in line order. Run
 * strips comments and hands each line to Line, which recognises the statement, keeps the stack of
 * open if blocks and checks the argument count. Arguments then checks the values by statement,
 * passing createwarp on to Event and createobj to ByType, as their layouts depend on the first
 * argument. Names end in Member, File, TileSet or SoundFile, which look them up only where the
 * options give a place to look.
 */
#include "ScriptLint.h"

#include "levels/Script.h"
#include "levels/ScriptStatements.h"
#include "levels/VarList.h"
#include "platform/Files.h"

#include <algorithm>

namespace tarvek {

namespace {

bool IsHeaderKey(std::string_view name)
{
    // The keys are held in a local so that both iterators come from the same container.
    const auto keys = HeaderKeys();
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

// Itempopup is left out on purpose of the caller: it has a warning of its own in Line, for level
// scripts instead of the others.
bool CreatesObjects(Statement id)
{
    return id == Statement::CreateObj || id == Statement::CreatePerson || id == Statement::CreateWarp ||
           id == Statement::MonsterPopup || id == Statement::CreateBoss;
}

// Tells a bell line by its first argument, so the arguments are split here once more, ahead of the
// split in Line.
bool IsBellInvLine(const ScriptLine& sl)
{
    if (sl.id != Statement::CreateObj)
        return false;
    const SplitResult split = SplitArguments(sl.rest, sl.parenthesised);
    return !split.args.empty() && split.args[0] == "bellinv";
}

// A statement not listed counts as working without a hero, so a new one that acts on the hero has
// to be added here to be warned about in init.lvl.
bool NeedsHero(Statement id)
{
    switch (id) {
    case Statement::AddHealth:
    case Statement::AddExp:
    case Statement::GiveCash:
    case Statement::GiveItem:
    case Statement::LoseItem:
    case Statement::EquipItem:
    case Statement::IfHaveItem:
    case Statement::InTown:
    case Statement::Rapids:
    case Statement::DisplayInfoText:
        return true;
    default:
        return false;
    }
}

// Serves one script: the line number, the open blocks and the messages build up over a single Run
// and are not reset.
class Linter {
public:
    // The file name alone decides which rules apply. It is compared with "init.lvl" exactly, so a
    // folder in front or other letter case would not match.
    Linter(std::string_view fileName, const LintOptions& options)
        : options_(options), level_(KindOfScript(fileName) == ScriptKind::Level), init_(fileName == "init.lvl")
    {
    }

    std::vector<LintMessage> Run(std::span<const std::string> lines)
    {
        for (const std::string& raw : lines) {
            ++line_;
            std::string_view text = raw;
            // Without a ';' find gives npos, and substr then keeps the whole line.
            text = TrimBlanks(text.substr(0, text.find(';')));
            Line(text);
        }
        // What is left on the stack was never closed. These messages carry the line that opened
        // the block, not the last line, which is why the list has to be sorted afterwards.
        for (const auto& open : blocks_)
            messages_.push_back({open, true, "block opened here has no endif"});
        std::stable_sort(messages_.begin(), messages_.end(),
                         [](const LintMessage& a, const LintMessage& b) { return a.line < b.line; });
        return std::move(messages_);
    }

private:
    void Error(std::string text) { messages_.push_back({line_, true, std::move(text)}); }
    void Warn(std::string text) { messages_.push_back({line_, false, std::move(text)}); }

    void Line(std::string_view text)
    {
        // This runs before the line is recognised, so it covers each kind of line, quoted texts
        // included.
        if (text.find("endif") != std::string_view::npos && text != "endif")
            Warn("the letters \"endif\" outside an endif line end a skipped block in some readings");
        ScriptLine sl = RecogniseLine(text);
        switch (sl.id) {
        case Statement::Empty:
            return;
        case Statement::EndIf:
            // The stack is popped only when it holds something; a stray endif is reported and
            // leaves it empty.
            if (blocks_.empty())
                Error("endif without an open block");
            else
                blocks_.pop_back();
            return;
        case Statement::Unknown:
            // Only the word itself is named: the text is cut at the first blank or bracket, so
            // "foo(1)" is reported as "foo".
            Error("unknown statement: " + std::string(text.substr(0, text.find_first_of(" \t("))));
            return;
        case Statement::Assignment:
            Assignment(text);
            return;
        case Statement::If:
        case Statement::IfNot:
            // The block is opened before its condition is judged, so a bad condition does not make
            // the matching endif look stray as well.
            blocks_.push_back(line_);
            Condition(ConditionText(sl.rest));
            return;
        case Statement::IfRocks: {
            blocks_.push_back(line_);
            std::string_view n = ConditionText(sl.rest);
            if (!n.empty() && !ParseScriptInt(n))
                Error("ifrocks needs a number");
            return;
        }
        default:
            break;
        }
        // Counted without the blanks at either end: 255 characters pass, 256 give the warning.
        if (TrimBlanks(sl.rest).size() > 255)
            Warn("more than 255 characters after the keyword");
        if (init_ && NeedsHero(sl.id))
            Warn(std::string(sl.keyword) + " in init.lvl: there is no hero yet");
        // The bell's ingredient choice opens as its object is made, so a script may make it
        // from the bell's mouth; every other object would wait for the next level.
        if (!level_ && CreatesObjects(sl.id) && !IsBellInvLine(sl))
            Warn(std::string(sl.keyword) + " outside a level script: the object joins the next level");
        if (level_ && (sl.id == Statement::ItemPopup || sl.id == Statement::ChangeTile || sl.id == Statement::ChangeTile2))
            Warn(std::string(sl.keyword) + " in a level script acts on the level being left");
        // Such a statement takes the rest of the line as it stands, so commas and quotes in it are
        // not split or counted.
        if (sl.info->form == StatementForm::Text)
            return;
        SplitResult split = SplitArguments(sl.rest, sl.parenthesised);
        if (split.unterminatedQuote)
            Error("unterminated quote");
        // A wrong count does not stop the check. Arguments still runs on what was given, so the
        // code there must cope with short lists. With limits 2 and 4 and five arguments the
        // message reads "takes 2 to 4 arguments, 5 given".
        if (split.givenCount < sl.info->minArgs || split.givenCount > sl.info->maxArgs) {
            std::string range = sl.info->minArgs == sl.info->maxArgs
                                    ? std::to_string(sl.info->minArgs)
                                    : std::to_string(sl.info->minArgs) + " to " + std::to_string(sl.info->maxArgs);
            Error(std::string(sl.keyword) + " takes " + range + " argument" + (sl.info->maxArgs == 1 ? "" : "s") +
                  ", " + std::to_string(split.givenCount) + " given");
        }
        Arguments(sl.id, split.args);
    }

    // Whether the text is an assignment the game accepts. A value that is a plain name copies a
    // variable, which only the running game can tell; header keys always want a quoted text.
    bool AssignmentParses(std::string_view text, bool header)
    {
        tvariable parsed;
        // Parsed against an empty variable list, so a value that copies a variable has nothing to
        // copy from here; the fallback below lets it through by its form.
        if (tvarlist().ParseAssignment(text, parsed))
            return true;
        size_t eq = text.find('=');
        if (eq == std::string_view::npos)
            return false;
        std::string_view name = TrimBlanks(text.substr(0, eq));
        std::string_view value = TrimBlanks(text.substr(eq + 1));
        // So "gold = silver" passes as a condition or plain assignment, but "map = town" fails
        // because map is a header key.
        return IsIdentifier(name) && IsIdentifier(value) && !header;
    }

    void Condition(std::string_view text)
    {
        if (!AssignmentParses(text, false))
            Error("condition is not of the form name = value: " + std::string(text));
    }

    void Assignment(std::string_view text)
    {
        std::string_view name = TrimBlanks(text.substr(0, text.find('=')));
        bool header = IsHeaderKey(name);
        if (!AssignmentParses(text, header)) {
            Error(header ? "header value must be a quoted text: " + std::string(text)
                         : "assignment does not parse and is ignored: " + std::string(text));
            return;
        }
        // Parsed a second time to get at the value. Past this point the line is a header whose
        // value did parse; other assignments name no files and are done.
        tvariable parsed;
        if (!header || !tvarlist().ParseAssignment(text, parsed))
            return;
        const std::string& value = parsed.Text;
        // The value is a base name, and the key decides the extension and the place: map = "town"
        // asks the member list for "town.map", music = "town" asks the data folder for
        // "music/town.mid".
        if (name == "map" || name == "mapp")
            Member(value, ".map");
        else if (name == "left" || name == "right" || name == "up" || name == "down")
            Member(value, ".lvl");
        else if (name == "music")
            File("music/", value, ".mid");
        else if (name == "itemlist")
            File("Items/", value, ".res");
        else if (name == "monsterlist")
            File("Monsters/", value, ".mst");
        else if (name == "tileset")
            TileSet(value);
        if (name == "randomsound" && parsed.ValueKind != VarKind::Text)
            Warn("only the quoted text \"true\" turns the ambient sounds on");
    }

    // Reports a bad name itself, so callers only have to stop when it returns false.
    bool SafeName(std::string_view name)
    {
        if (IsSafeMemberName(name))
            return true;
        Error("name is not a plain file name: " + std::string(name));
        return false;
    }

    // Looks a name up in the member list; the extension is passed with its dot. An empty name
    // means that none was given and is no error. Without a member list the form of the name is
    // still checked.
    void Member(std::string_view base, std::string_view extension)
    {
        // "default" names no pick-up or talk script.
        if (base.empty() || (extension == ".iteminfo" && base == "default"))
            return;
        std::string name = std::string(base) + std::string(extension);
        if (SafeName(name) && options_.members && !options_.members->Has(name))
            Error("member not found: " + name);
    }

    // Only the base with its extension goes through SafeName. The folder is a fixed text from the
    // caller, ending in a slash, and is put in front afterwards.
    void File(std::string_view folder, std::string_view base, std::string_view extension)
    {
        if (base.empty())
            return;
        std::string name = std::string(base) + std::string(extension);
        if (!SafeName(name) || !options_.dataDir)
            return;
        std::string path = std::string(folder) + name;
        if (!ResolveIn(*options_.dataDir, path))
            Error("file not found: " + path);
    }

    void TileSet(std::string_view base)
    {
        std::string name = std::string(base) + ".Tiles";
        if (!SafeName(name) || !options_.dataDir)
            return;
        // A tile set may lie in the data folder or among the members, and is missing only if
        // neither has it. Without a data folder neither place is searched.
        if (!ResolveIn(*options_.dataDir, name) && !(options_.members && options_.members->Has(name)))
            Error("file not found: " + name);
    }

    void Sprite(std::string_view base) { File("Art16/", base, ".vsp"); }

    // For arguments that leave the extension out. The empty test comes first, as an empty name
    // would otherwise become ".wav" and be looked up.
    void Sound(std::string_view base)
    {
        if (!base.empty())
            SoundFile(std::string(base) + ".wav");
    }

    void SoundFile(const std::string& name)
    {
        if (!name.empty() && SafeName(name) && options_.sounds && !options_.sounds->Has(name))
            Error("sound not found: " + name);
    }

    // Arguments first..last (those given) must be numbers when they are not empty.
    void Numbers(const std::vector<std::string>& args, size_t first, size_t last)
    {
        // Positions count from 0 here but from 1 in the message, so args[1] is reported as
        // "argument 2". The size test lets callers pass a last position beyond the list.
        for (size_t i = first; i <= last && i < args.size(); ++i)
            if (!args[i].empty() && !ParseScriptInt(args[i]))
                Error("argument " + std::to_string(i + 1) + " is not a number: " + args[i]);
    }

    void Rectangle(const std::vector<std::string>& args, size_t first)
    {
        // The four corners must all be there; a shorter list is left to the argument count.
        if (args.size() < first + 4)
            return;
        auto v = [&](size_t i) { return ParseScriptInt(args[first + i]).value_or(0); };
        // Equal edges count as wrong too: 10, 20, 50, 20 warns because the top is not above the
        // bottom. A corner that is not a number reads as 0, so 10, 20, x, 40 warns as well.
        if (v(0) >= v(2) || v(1) >= v(3))
            Warn("rectangle corners should run from top left to bottom right");
    }

    static const std::string& At(const std::vector<std::string>& args, size_t i)
    {
        static const std::string empty;
        return i < args.size() ? args[i] : empty;
    }

    // Holds the layout of each statement as positions counted from 0. A statement with no case
    // here has only its argument count checked.
    void Arguments(Statement id, const std::vector<std::string>& args)
    {
        switch (id) {
        case Statement::AddHealth:
        case Statement::AddExp:
        case Statement::GiveCash:
        case Statement::LoseItem:
            return Numbers(args, 0, 0);
        case Statement::EquipItem:
            return Numbers(args, 1, 1);
        case Statement::GiveItem:
            Numbers(args, 1, 1);
            // A count left out gives no warning. One that is not a number reads as 0, so it gets
            // this warning on top of the error from Numbers.
            if (args.size() >= 2 && ParseScriptInt(args[1]).value_or(0) == 0)
                Warn("giveitem with a count of 0 gives nothing");
            return;
        case Statement::KillObj: {
            Numbers(args, 0, 0);
            // An absent or unreadable kind becomes 0 and is then judged by KillObjAccepts like any
            // other. Kind 1 is tested first to get its own message.
            int kind = ParseScriptInt(At(args, 0)).value_or(0);
            if (kind == 1)
                Error("killobj(1): the hero cannot be removed");
            else if (!KillObjAccepts(kind))
                Error("killobj(" + std::to_string(kind) + ") removes nothing");
            return;
        }
        case Statement::ChangeTile:
        case Statement::ChangeTile2:
            return Numbers(args, 0, 2);
        case Statement::InTown:
        case Statement::Rapids:
            if (At(args, 0) != "true" && At(args, 0) != "false")
                Error("expects true or false");
            return;
        case Statement::DisplayAnim:
            Sprite(At(args, 0));
            return Numbers(args, 1, 3);
        case Statement::DisplayBook:
            Member(At(args, 0), ".talk");
            Sprite(At(args, 2));
            Numbers(args, 1, 1);
            return Numbers(args, 4, 7);
        case Statement::IfHaveItem:
            Member(At(args, 0), ".readlevel");
            // The upper limit only means "to the end", as Numbers stops at the last argument
            // given.
            return Numbers(args, 1, kMaxScriptArgs);
        case Statement::PlayWav:
            return Sound(At(args, 0));
        case Statement::RndSoundFile:
            // The ambient list takes the file name as written, extension and all.
            return SoundFile(At(args, 0));
        case Statement::CreateWarp:
            return Event(args);
        case Statement::CreateObj:
            return ByType(args);
        case Statement::CreatePerson:
        case Statement::MonsterPopup:
        case Statement::ItemPopup:
            Numbers(args, 1, 2);
            Member(At(args, 3), ".iteminfo");
            return Member(At(args, 4), ".talk");
        default:
            return;
        }
    }

    // The event word picks one of two layouts. In layout B the numbers start right after the word,
    // with the rectangle at 1 to 4; in the other, position 1 is kept for a name and the rectangle
    // moves to 2 to 5.
    void Event(const std::vector<std::string>& args)
    {
        const EventWord* event = FindEventWord(At(args, 0));
        if (!event) {
            Error("unknown event word: " + At(args, 0));
            return;
        }
        if (event->layoutB) {
            Numbers(args, 1, 6);
            Rectangle(args, 1);
            return;
        }
        // Position 8 is left out of the number checks, since it holds a script name for some
        // kinds.
        Numbers(args, 2, 7);
        Numbers(args, 9, 9);
        Rectangle(args, 2);
        // The kind decides which argument names a script and what extension it gets. Kinds 102 and
        // 112 cannot do without one, while 103 may leave it empty, which Member accepts.
        switch (event->kind) {
        case 11:
        case 99:
            return Member(At(args, 1), ".lvl");
        case 102:
        case 112:
            if (At(args, 8).empty())
                Error("the event needs a script name (argument 9)");
            return Member(At(args, 8), ".readlevel");
        case 103:
            return Member(At(args, 8), ".readlevel");
        case 109:
            return Member(At(args, 1), "readlevel");
        default:
            return;
        }
    }

    // Each word has its own layout, so the same position can mean different things: the rectangle
    // starts at 2 for warp but at 1 for talk, lock and blocker. A word found in TypeWords without
    // a branch here gets no checks; one not found there is taken for an item or monster name.
    void ByType(const std::vector<std::string>& args)
    {
        const std::string& word = At(args, 0);
        if (word == "warp") {
            Member(At(args, 1), ".lvl");
            Rectangle(args, 2);
        } else if (word == "conditionwarp") {
            Member(At(args, 1), ".lvl");
            Rectangle(args, 2);
            if (args.size() > 8 && !AssignmentParses(args[8], false))
                Error("condition is not of the form name = value: " + args[8]);
        } else if (word == "talk") {
            Rectangle(args, 1);
            // A text that is not empty proves that the argument exists, so args[5] can be read
            // directly after it.
            if (!At(args, 5).empty() && !AssignmentParses(args[5], false))
                Error("condition is not of the form name = value: " + args[5]);
            Member(At(args, 6), ".talk");
        } else if (word == "switch" || word == "magicpuzzle" || word == "person" || word == "dancer" ||
                   word == "scriptedperson") {
            Sprite(At(args, 1));
            // The picture is common to these words, but position 7 is a sound for switch alone,
            // and magicpuzzle has no talk file to check.
            if (word == "switch")
                Sound(At(args, 7));
            else if (word != "magicpuzzle")
                Member(At(args, 5), ".talk");
        } else if (word == "loopingsound") {
            Sound(At(args, 1));
        } else if (word == "money" || word == "healing") {
            Sprite(At(args, 4));
        } else if (word == "lock") {
            Rectangle(args, 1);
            // "no key" is accepted as a fixed text in place of a condition and so must be ruled
            // out before parsing.
            if (!At(args, 5).empty() && At(args, 5) != "no key" && !AssignmentParses(args[5], false))
                Error("condition is not of the form name = value: " + args[5]);
            Member(At(args, 6), ".talk");
            Member(At(args, 8), ".iteminfo");
        } else if (word == "blocker") {
            Rectangle(args, 1);
        } else if (std::find(TypeWords().begin(), TypeWords().end(), word) == TypeWords().end()) {
            // An item or monster name: its pick-up or talk script and its talk file.
            Member(At(args, 3), ".iteminfo");
            Member(At(args, 4), ".talk");
        }
    }

    // Held by reference, so the options must outlive the Linter.
    const LintOptions& options_;
    bool level_;
    bool init_;
    // Raised before each line is checked, so the first line is 1.
    int line_ = 0;
    // The line numbers of the blocks still open, innermost last.
    std::vector<int> blocks_;
    std::vector<LintMessage> messages_;
};

} // namespace

std::vector<LintMessage> LintScript(std::string_view fileName, std::span<const std::string> lines,
                                    const LintOptions& options)
{
    return Linter(fileName, options).Run(lines);
}

std::string FormatLintMessage(std::string_view file, const LintMessage& message)
{
    return std::string(file) + ":" + std::to_string(message.line) + ": " + (message.error ? "error: " : "warning: ") +
           message.text;
}

} // namespace tarvek
