// The level script interpreter over random text. The input is a member of a small fixed
// archive under two names (a level script and an event script), so it can read itself and the
// other members; a host answers every statement. Runs must end, the save lines of what the
// scripts left must run again as a saved game, and the checker must read the text too.
#include "levels/Script.h"
#include "ScriptLint.h"
#include "media/TextLines.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace tarvek;

namespace {

// Answers by a simple rule so both branches of every statement are taken.
class AnsweringHost : public ScriptPart {
public:
    int calls = 0;
    bool CreateObject(CreateHow, std::span<const std::string> args, ScriptKind) override
    {
        if (args.size() > 13)
            std::abort();
        return Answer();
    }
    bool KillObject(int32_t kind) override { return kind != 1 && Answer(); }
    bool AddHealth(int32_t) override { return Answer(); }
    bool GiveItem(std::string_view, int32_t) override { return Answer(); }
    std::optional<bool> HasItem(int32_t id) override
    {
        if (id == 0)
            return std::nullopt;
        return (id & 1) != 0;
    }
    bool ShowTypeText(std::string_view) override { return Answer(); }
    bool ChangeTile(int32_t layer, int32_t, int32_t, int32_t, ScriptKind) override
    {
        if (layer != 1 && layer != 3)
            std::abort();
        return Answer();
    }
    bool PlaySound(std::string_view) override { return Answer(); }

private:
    bool Answer() { return (++calls & 3) != 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A script may read itself: up to 8 deep and 256 runs for each outermost run, each run going
    // over the whole text again, and three outermost runs here. That multiplies an input's
    // length by up to 768, which is what held the target at 167 runs a second on 16 KB inputs;
    // 2 KB (some 150 lines) reaches every statement and block form as well.
    if (size > 2048)
        return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MemoryScriptMembers members;
    members.Add("input.lvl", text);
    members.Add("input.readlevel", text);
    members.Add("other.readlevel", "if(flag = true)\nifhaveitem(input, 1)\nendif\nflag = false\n");
    members.Add("loop.readlevel", "inc(n)\nifhaveitem(loop, 1, 3)\nifhaveitem(input, 5)\n");

    TLevelInfo info;
    tvarlist vars;
    ScriptHost host;
    host.Add(std::make_unique<AnsweringHost>());
    ScriptContext ctx{info, vars, host, members};
    vars.Assign("flag = true");
    RunScript("input.lvl", ctx);
    if (vars.ValueText("level") != "input" || info.LevelFile.empty())
        std::abort();
    RunScript("input.readlevel", ctx);
    RunScript("other.readlevel", ctx);

    // The checker reads the same text with the archive to look members up in.
    LintOptions lint;
    lint.members = &members;
    for (const LintMessage& message : LintScript("input.lvl", SplitLines(text), lint))
        if (message.line < 1)
            std::abort();

    TLevelInfo loadedInfo;
    tvarlist loaded;
    std::vector<std::string> save = vars.WriteAll();
    RunScriptLines("save", save, ScriptKind::SavedGame, ScriptContext{loadedInfo, loaded, host, members});
    if (loaded.Count() != vars.Count())
        std::abort();
    return 0;
}
