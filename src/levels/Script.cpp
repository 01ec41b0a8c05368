/*
 * Interprets level scripts line by line. RunScript checks the name and the nesting, reads the
 * member's lines and passes them to RunScriptLines, which prepares the header for a level run and
 * walks the lines with a Run. Conditions and assignments are worked out here against the variables
 * and the level info, while other statements become calls on the host. Nested runs share the same
 * context, so what one script stores is seen by the script that started it. Two counters per
 * thread bound the nesting and the number of runs.
 */
#include "levels/Script.h"

#include "levels/ScriptStatements.h"
#include "platform/Log.h"

namespace tarvek {

namespace {

// Shared by every run on this thread: how deep runs are nested and how many the outermost
// run has started.
thread_local int gDepth = 0;
thread_local int gRunsStarted = 0;

// Counts a run in for as long as the guard lives; the destructor lowers the depth on any way out
// of the run. The start count is not lowered, so it adds up until the next outermost run resets
// it. A copy would lower the depth twice, hence the deleted copy operations.
class RunGuard {
public:
    RunGuard()
    {
        if (gDepth == 0)
            gRunsStarted = 0;
        ++gDepth;
        ++gRunsStarted;
    }
    ~RunGuard() { --gDepth; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};

// True means the run is refused, and that is logged. With a limit of 8, a run started at depth 7
// is let in and one at depth 8 is not. The run total is ignored at depth 0 because it still holds
// the previous outermost run's count there; RunGuard resets it only after this check.
bool NestedTooDeep(std::string_view name)
{
    if (gDepth < kMaxScriptNesting && (gDepth == 0 || gRunsStarted < kMaxScriptRuns))
        return false;
    LogLine("%.*s: not run, scripts nested too deep", static_cast<int>(name.size()), name.data());
    return true;
}

// Cuts at the last dot, so "town.lvl" gives "town" and a name without a dot stays whole. The
// result is a view into the caller's text.
std::string_view Stem(std::string_view fileName)
{
    size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

// A missing argument and one that does not parse as a number both give the fallback.
int32_t Number(const std::vector<std::string>& args, size_t i, int32_t fallback)
{
    if (i >= args.size())
        return fallback;
    return ParseScriptInt(args[i]).value_or(fallback);
}

// The shared empty string lets a missing argument be returned by reference without dangling.
const std::string& Arg(const std::vector<std::string>& args, size_t i)
{
    static const std::string empty;
    return i < args.size() ? args[i] : empty;
}

// One pass over one script's lines. A nested script gets a Run of its own, so its line numbers and
// skipped blocks do not mix with those of the script that called it.
class Run {
public:
    Run(std::string_view name, ScriptKind kind, const ScriptContext& ctx) : name_(name), kind_(kind), ctx_(ctx) {}

    void Lines(std::span<const std::string> lines)
    {
        for (const std::string& raw : lines) {
            ++lineNo_;
            std::string_view line = raw;
            // Without a semicolon find gives npos, and substr then keeps the whole line.
            if (kind_ != ScriptKind::SavedGame)
                line = line.substr(0, line.find(';'));
            line = TrimBlanks(line);
            ScriptLine sl = RecogniseLine(line);
            // skip_ is the number of open blocks being skipped. A false "if" sets it to 1, an
            // "ifnot" inside raises it to 2, its "endif" brings it back to 1 and the outer "endif"
            // to 0, after which lines run again. The endif of a block whose condition held arrives
            // with skip_ at 0 and does nothing in Execute.
            if (skip_ > 0) {
                if (OpensBlock(sl.id))
                    ++skip_;
                else if (sl.id == Statement::EndIf)
                    --skip_;
                continue;
            }
            Execute(sl, line);
        }
        if (skip_ > 0)
            LogLine("%s: %d block(s) not closed by endif", name_.c_str(), skip_);
    }

private:
    void Note(const char* what) { LogLine("%s:%d: %s", name_.c_str(), lineNo_, what); }
    void Unserved(const ScriptLine& sl)
    {
        LogLine("%s:%d: %s has no effect here", name_.c_str(), lineNo_, std::string(sl.keyword).c_str());
    }
    void Done(bool carried, const ScriptLine& sl)
    {
        if (!carried)
            Unserved(sl);
    }

    // Conditions, assignments and the two text displays work on the text of the line itself. The
    // remaining statements have their arguments split first and go on to Command.
    void Execute(const ScriptLine& sl, std::string_view line)
    {
        switch (sl.id) {
        case Statement::Empty:
        case Statement::EndIf:
            return;
        case Statement::Unknown:
            LogLine("%s:%d: unknown statement ignored: %.*s", name_.c_str(), lineNo_, static_cast<int>(line.size()),
                    line.data());
            return;
        case Statement::If:
            if (!ctx_.vars.Test(ConditionText(sl.rest)))
                skip_ = 1;
            return;
        case Statement::IfNot:
            if (!ctx_.vars.TestNot(ConditionText(sl.rest)))
                skip_ = 1;
            return;
        case Statement::IfRocks:
            // With two rocks lifted, "ifrocks 3" skips its block. A number that is missing or does
            // not parse counts as 0, which holds for any rock count.
            if (RockCount(ctx_.vars) < ParseScriptInt(ConditionText(sl.rest)).value_or(0))
                skip_ = 1;
            return;
        case Statement::Assignment:
            Assignment(line);
            return;
        case Statement::DisplayTypeText:
            Done(ctx_.host.ShowTypeText(StatementText(sl.rest, sl.parenthesised)), sl);
            return;
        case Statement::DisplayInfoText:
            Done(ctx_.host.ShowInfoText(StatementText(sl.rest, sl.parenthesised)), sl);
            return;
        default:
            break;
        }
        SplitResult split = SplitArguments(sl.rest, sl.parenthesised);
        if (split.unterminatedQuote)
            Note("unterminated quote");
        // A wrong argument count is only logged, as is an unterminated quote above; the statement
        // still runs with what was split.
        if (split.givenCount < sl.info->minArgs || split.givenCount > sl.info->maxArgs)
            LogLine("%s:%d: %s takes %d to %d arguments, got %zu; missing ones take their defaults", name_.c_str(),
                    lineNo_, std::string(sl.keyword).c_str(), sl.info->minArgs, sl.info->maxArgs, split.givenCount);
        Command(sl, split.args);
    }

    // A boss may be created without arguments; the other ways need a first argument. The run's
    // kind goes along so that the factory can tell the pending level from the one on screen.
    void Create(const ScriptLine& sl, CreateHow how, const std::vector<std::string>& args)
    {
        if (how != CreateHow::Boss && Arg(args, 0).empty()) {
            Note("nothing to create");
            return;
        }
        Done(ctx_.host.CreateObject(how, args, kind_), sl);
    }

    void Command(const ScriptLine& sl, const std::vector<std::string>& args)
    {
        ScriptHost& host = ctx_.host;
        switch (sl.id) {
        case Statement::CreateObj:
            return Create(sl, CreateHow::ByType, args);
        case Statement::CreatePerson:
            return Create(sl, CreateHow::Person, args);
        case Statement::CreateWarp:
            return Create(sl, CreateHow::Event, args);
        case Statement::MonsterPopup:
            return Create(sl, CreateHow::MonsterPopup, args);
        case Statement::ItemPopup:
            return Create(sl, CreateHow::ItemPopup, args);
        case Statement::CreateBoss:
            return Create(sl, CreateHow::Boss, args);
        case Statement::AddHealth:
            return Done(host.AddHealth(Number(args, 0, 0)), sl);
        case Statement::AddExp:
            return Done(host.AddExp(Number(args, 0, 0)), sl);
        case Statement::GiveCash:
            // A missing or unreadable amount gives 1 here, not 0 as in the statements around it.
            return Done(host.GiveCash(Number(args, 0, 1)), sl);
        case Statement::GiveItem:
            return Done(host.GiveItem(Arg(args, 0), Number(args, 1, 0)), sl);
        case Statement::LoseItem:
            return Done(host.LoseItem(Number(args, 0, 0)), sl);
        case Statement::EquipItem:
            return Done(host.EquipItem(Arg(args, 0), Number(args, 1, 0), kind_), sl);
        case Statement::DisplayBook: {
            // The values fill the fields by position, so their order must follow ScriptBook's
            // declaration.
            ScriptBook book{Arg(args, 0),     Number(args, 1, 1), Arg(args, 2),       Arg(args, 3),
                            Number(args, 4, 1), Number(args, 5, 1), Number(args, 6, 1), Number(args, 7, 1)};
            return Done(host.ShowBook(book), sl);
        }
        case Statement::DisplayAnim: {
            ScriptAnimation anim{Arg(args, 0), Number(args, 1, 0), Number(args, 2, 0), Number(args, 3, 0),
                                 Arg(args, 4) == "true"};
            return Done(host.ShowAnimation(anim), sl);
        }
        case Statement::ExecuteBuySell:
            return Done(host.OpenShop(), sl);
        case Statement::ChangeTile:
        case Statement::ChangeTile2:
            return Done(host.ChangeTile(sl.id == Statement::ChangeTile ? 1 : 3, Number(args, 0, 0), Number(args, 1, 0),
                                        Number(args, 2, 0), kind_),
                        sl);
        case Statement::PlayWav:
            if (Arg(args, 0).empty())
                return Note("playwav without a sound");
            return Done(host.PlaySound(Arg(args, 0) + ".wav"), sl);
        case Statement::RndSoundFile:
            if (Arg(args, 0).empty())
                return Note("rndsoundfile without a sound");
            return Done(host.AddAmbientSound(Arg(args, 0)), sl);
        case Statement::KillObj: {
            int32_t kind = Number(args, 0, 0);
            // The host's parts are promised a kind that was already checked, so the check has to
            // come before the call.
            if (!KillObjAccepts(kind))
                return Note("killobj: that kind cannot be removed");
            return Done(host.KillObject(kind), sl);
        }
        case Statement::Inc:
            ctx_.vars.Increment(Arg(args, 0));
            return;
        case Statement::InTown:
        case Statement::Rapids: {
            const std::string& word = Arg(args, 0);
            // Only the two exact words count; anything else is noted and leaves the hero's state
            // alone.
            if (word != "true" && word != "false")
                return Note("expects true or false");
            bool on = word == "true";
            return Done(sl.id == Statement::InTown ? host.SetInTown(on) : host.SetRapids(on), sl);
        }
        case Statement::IfHaveItem:
            return IfHaveItem(sl, args);
        default:
            return; // createtalk: its arguments are read and nothing else happens
        }
    }

    // Argument 0 names the script and the following ones are item numbers, up to the first empty
    // one. The hero must own them all: with items 4 and 9 given, the script runs only if both are
    // held.
    void IfHaveItem(const ScriptLine& sl, const std::vector<std::string>& args)
    {
        // Without this check the loop below would have nothing to test and the script would run
        // unconditionally.
        if (Arg(args, 1).empty())
            return;
        for (size_t i = 1; i < args.size() && !args[i].empty(); ++i) {
            // An empty answer means that no part could tell, which is not the same as not owning
            // the item; it is logged and the script does not run.
            std::optional<bool> owns = ctx_.host.HasItem(Number(args, i, 0));
            if (!owns)
                return Unserved(sl);
            if (!*owns)
                return;
        }
        RunScript(Arg(args, 0) + ".readlevel", ctx_);
    }

    // Header keys go to the level info first; then the line is stored as a variable.
    void Assignment(std::string_view line)
    {
        tvariable parsed;
        if (!ctx_.vars.ParseAssignment(line, parsed)) {
            Note("assignment does not parse, ignored");
            return;
        }
        TLevelInfo& info = ctx_.info;
        const std::string& key = parsed.VarName;
        std::string value = VarValueText(parsed);
        if (key == "map" || key == "mapp")
            info.Map = value;
        else if (key == "level" || key == "levelfile")
            info.LevelFile = value;
        else if (key == "randomsound")
            ctx_.host.SetRandomSound(parsed.ValueKind == VarKind::Text && parsed.Text == "true");
        else if (key == "left")
            info.LeftLevel = value;
        else if (key == "right")
            info.RightLevel = value;
        else if (key == "up")
            info.UpLevel = value;
        else if (key == "down")
            info.DownLevel = value;
        else if (key == "music")
            info.Music = value;
        else if (key == "tileset")
            info.Tileset = value;
        else if (key == "itemlist")
            ItemList(value);
        else if (key == "monsterlist" && value != info.MonsterList) {
            // Naming the list already recorded does not load it again, though the line is still
            // stored as a variable below.
            info.MonsterList = value;
            if (!ctx_.host.LoadMonsterList(value))
                Note("monster list not loaded");
        }
        // Header keys are stored too, so later conditions can test them like any other variable.
        ctx_.vars.Store(parsed);
    }

    // With AllResources set, the script's own list name is replaced by "allresources" and the load
    // is asked for each time. Otherwise a load happens only when the name changes.
    void ItemList(const std::string& value)
    {
        TLevelInfo& info = ctx_.info;
        if (info.AllResources)
            info.ItemList = "allresources";
        else if (value != info.ItemList)
            info.ItemList = value;
        else
            return;
        if (!ctx_.host.LoadItemList(info.ItemList))
            Note("item list not loaded");
    }

    std::string name_;
    ScriptKind kind_;
    const ScriptContext& ctx_;
    int lineNo_ = 0;
    int skip_ = 0;
};

} // namespace

// The comparison is case-sensitive, so "town.LVL" counts as an event run.
ScriptKind KindOfScript(std::string_view fileName)
{
    return fileName.ends_with(".lvl") ? ScriptKind::Level : ScriptKind::Event;
}

void RunScriptLines(std::string_view name, std::span<const std::string> lines, ScriptKind kind,
                    const ScriptContext& ctx)
{
    if (NestedTooDeep(name))
        return;
    RunGuard guard;
    // stem points into name and is used again after the lines have run, so the caller's text must
    // stay valid and unchanged until then.
    std::string_view stem = Stem(name);
    // This has to happen before the first line runs: the script's header then fills in the exits
    // it has, and one it leaves out stays empty instead of leading on from the level before.
    if (kind == ScriptKind::Level) {
        ctx.info.LevelFile = stem;
        ctx.vars.Remove("level");
        ctx.vars.Remove("levelfile");
        ctx.host.SetRandomSound(false);
        ctx.host.ClearAmbientSounds();
        ctx.info.LeftLevel.clear();
        ctx.info.RightLevel.clear();
        ctx.info.UpLevel.clear();
        ctx.info.DownLevel.clear();
    }
    Run(name, kind, ctx).Lines(lines);
    // Set last, so it wins over an assignment in the script. If "town.lvl" assigns "cave" to
    // level, info.LevelFile ends as "cave" while the variable ends as "town".
    if (kind == ScriptKind::Level)
        ctx.vars.SetText("level", stem);
}

bool RunScript(std::string_view fileName, const ScriptContext& ctx)
{
    // The name can be built from a script's arguments, as in IfHaveItem, so it is checked before
    // the archive is asked for it.
    if (!IsSafeMemberName(fileName)) {
        LogLine("script name refused: %.*s", static_cast<int>(fileName.size()), fileName.data());
        return false;
    }
    // RunScriptLines checks this as well but returns nothing. Checking here saves reading the
    // member and lets the caller get false.
    if (NestedTooDeep(fileName))
        return false;
    auto lines = ctx.members.ReadLines(fileName);
    if (!lines) {
        LogLine("script not found: %.*s", static_cast<int>(fileName.size()), fileName.data());
        return false;
    }
    RunScriptLines(fileName, *lines, KindOfScript(fileName), ctx);
    return true;
}

// A rock counts when its variable exists, is of the truth kind and is not zero; text reading
// "true" does not count. With Rock1 and Rock4 true and Rock5 false the result is 2.
int32_t RockCount(const tvarlist& vars)
{
    int32_t count = 0;
    for (int i = 1; i <= 12; ++i) {
        const tvariable* rock = vars.Find("Rock" + std::to_string(i));
        if (rock && rock->ValueKind == VarKind::Truth && rock->Number)
            ++count;
    }
    return count;
}

} // namespace tarvek
