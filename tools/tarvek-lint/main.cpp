// tarvek-lint: checks level scripts (.lvl, .readlevel, .iteminfo) and says, for each problem,
// the file, the line and what is wrong. Exits 1 when it found a problem, 2 on bad usage.

#include "GuiCheck.h"
#include "ItemLint.h"
#include "ScriptLint.h"
#include "ScriptReference.h"
#include "media/Stuff.h"
#include "media/TextLines.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "StuffWriter.h"
#include "ToolCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace tarvek {

namespace {

const char* kHelp =
    "usage: tarvek-lint [options] [SCRIPT...]\n"
    "Checks level scripts for unknown statements, blocks without endif, wrong argument counts,\n"
    "arguments that should be numbers, unknown event words, and the members and files they name.\n"
    "Menu-screen scripts (.txt) are checked for unknown keys, bad values, sections without [END],\n"
    "names used twice, and (with --data) missing pictures and fonts. Item files (.itm) are\n"
    "checked for what the game refuses or changes and for missing pictures and sounds; item\n"
    "lists (.res) for item files that are not there.\n"
    "\n"
    "  --members DIR  the level archive (a .stuff file, or a folder of its members as loose\n"
    "                 files): scripts, maps and talk files named by the scripts must exist\n"
    "                 there. Without SCRIPT, every .lvl, .readlevel and .iteminfo file in a\n"
    "                 members folder is checked.\n"
    "  --sounds DIR   the sound archive (a .stuff file or a folder): sounds named by the\n"
    "                 scripts must exist\n"
    "  --data DIR     the data folder: music, Items, Monsters, Art16 and tile sets must exist.\n"
    "                 Its loose files win over archive members of the same name, as in the\n"
    "                 game; without --members and --sounds its level and sound archives are\n"
    "                 used, and without SCRIPT every script they and the folder hold is checked,\n"
    "                 and every item file and item list of its Items folder.\n"
    "  --reference    print the level-script reference (docs/level-scripts.md) made from the\n"
    "                 game's own statement tables, and check nothing\n"
    "  --werror       warnings count as problems too\n"
    "  --quiet        print errors only\n"
    "  --help         this text\n"
    "  --version      the version\n"
    "\n"
    "Messages read FILE:LINE: error|warning: TEXT.\n";

// Only the name is folded to lower case, and only A to Z, so the suffix has to be passed in lower
// case.
bool EndsWithNoCase(const std::string& name, std::string_view suffix)
{
    if (name.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = name[name.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != suffix[i])
            return false;
    }
    return true;
}

// Decides which scripts are gathered when no SCRIPT is given. Menu screens (.txt) are not among
// them, so they are checked only when named on the command line.
bool IsScriptFile(const std::string& name)
{
    return EndsWithNoCase(name, ".lvl") || EndsWithNoCase(name, ".readlevel") || EndsWithNoCase(name, ".iteminfo");
}

// The members of an archive: a folder of loose files or the archive file itself. A folder is
// read as the archive it will be packed into, so that a member is found exactly as the game
// finds it: by the archive's rules, a loose file of the data folder winning.
class Source {
public:
    // The pointer returned leads into archive_, so it holds only while this Source lives and until
    // Open is called again. archive_ is built from *stuff_, which has to be in place first. Null
    // means the path could not be opened and the message is already printed.
    const ScriptMembers* Open(const fs::path& path)
    {
        std::error_code ec;
        if (fs::is_directory(path, ec))
            stuff_ = FolderAsArchive(path);
        else
            stuff_ = tStuff::Open(path);
        if (!stuff_) {
            std::fprintf(stderr, "tarvek-lint: %s: neither a folder nor an archive\n", path.string().c_str());
            return nullptr;
        }
        return &archive_.emplace(*stuff_);
    }
    // The archive's script members, by their stored names.
    std::vector<std::string> Scripts() const
    {
        // Needs an Open that succeeded, as stuff_ is used without a test.
        std::vector<std::string> names;
        for (const StuffMember& m : stuff_->Members())
            if (m.readable && IsScriptFile(m.name))
                names.push_back(m.name);
        return names;
    }

private:
    static std::unique_ptr<tStuff> FolderAsArchive(const fs::path& dir)
    {
        // Takes the files directly in the folder and does not go into subfolders. A name longer
        // than tStuff::NameSize, or a file that can't be read, is left out without a message.
        std::vector<StuffEntry> entries;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.size() > tStuff::NameSize)
                continue;
            if (auto bytes = ReadWholeFile(entry.path()))
                entries.push_back({name, std::move(*bytes)});
        }
        // directory_iterator promises no order, so sorting gives the same archive on each run.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        return tStuff::FromBytes(BuildStuff(entries), dir.filename().string());
    }

    // Declared before archive_ so that it is destroyed after it: members go in reverse order, and
    // archive_ was built from this one.
    std::unique_ptr<tStuff> stuff_;
    std::optional<StuffScriptMembers> archive_;
};

// A script to check: a file named on the command line, or a member read as the game reads it.
struct Script {
    std::string shown; // the name in messages
    std::string name;  // the file name, which decides the kind of script
    // Empty when the text could not be read, which the check loop counts as an error. Item files
    // and lists found in the data folder start out empty and are filled in that loop.
    std::optional<std::vector<std::string>> lines;
    fs::path file; // item files are read as bytes from here
};

} // namespace

} // namespace tarvek

using namespace tarvek;

// Works in steps that build on each other: read the options, settle the data folder, open the
// archives, gather what to check, then check it. An archive that won't open ends the run with 2
// before any check, while an unreadable script only adds an error and the rest go on.
int main(int argc, char** argv)
{
    if (AnswerVersion(argc, argv, "tarvek-lint"))
        return 0;
    std::optional<fs::path> membersDir;
    std::optional<fs::path> soundsDir;
    LintOptions options;
    bool werror = false;
    bool quiet = false;
    std::vector<fs::path> scripts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the option's value, so the loop doesn't take that word for a script: in
        // "--sounds fx town.lvl", fx is used up here and town.lvl becomes a SCRIPT.
        auto value = [&](const char* option) -> std::optional<fs::path> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tarvek-lint: %s needs a folder\n", option);
                return std::nullopt;
            }
            return fs::path(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--members") {
            if (!(membersDir = value("--members")))
                return 2;
        } else if (arg == "--sounds") {
            if (!(soundsDir = value("--sounds")))
                return 2;
        } else if (arg == "--data") {
            if (!(options.dataDir = value("--data")))
                return 2;
        } else if (arg == "--reference") {
            // Acts at once, so options after it are not looked at. The reference is printed even
            // when there are problems; those go to stderr and make the exit status 1.
            const ScriptReference ref = MakeScriptReference();
            for (const std::string& problem : ref.problems)
                std::fprintf(stderr, "tarvek-lint: %s\n", problem.c_str());
            std::fputs(ref.markdown.c_str(), stdout);
            return ref.problems.empty() ? 0 : 1;
        } else if (arg == "--werror") {
            werror = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg.starts_with("--")) {
            std::fprintf(stderr, "tarvek-lint: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        } else {
            scripts.emplace_back(arg);
        }
    }
    std::error_code ec;
    if (options.dataDir && !fs::is_directory(*options.dataDir, ec)) {
        std::fprintf(stderr, "tarvek-lint: %s: not a folder\n", options.dataDir->string().c_str());
        return 2;
    }
    if (options.dataDir) {
        // The game's own lookups (loose files over members) then read this folder.
        SetDataDir(*options.dataDir);
        // Paths given with --members or --sounds take precedence over the archives of the data
        // folder. If the folder has no such archive, the path stays empty and nothing is opened
        // for it.
        if (!membersDir)
            membersDir = ResolveIn(*options.dataDir, "maps_n_levels_n_junk.stuff");
        if (!soundsDir)
            soundsDir = ResolveIn(*options.dataDir, "sounds.stuff");
    } else if (membersDir) {
        // Without a data folder the loose files that stand in for members are those beside
        // the archive, or the members folder itself: never the working folder by chance.
        SetDataDir(fs::is_directory(*membersDir, ec) ? *membersDir : membersDir->parent_path());
    }
    // options keeps the pointers that Open returns, so both objects have to live until the last
    // check is done.
    Source members;
    Source sounds;
    // Status 2 is for an archive that was given or found but won't open. With no path, Open isn't
    // called and the run goes on without that archive.
    if (membersDir && !(options.members = members.Open(*membersDir)))
        return 2;
    if (soundsDir && !(options.sounds = sounds.Open(*soundsDir)))
        return 2;

    std::vector<Script> toCheck;
    for (const fs::path& path : scripts) {
        Script s{path.string(), path.filename().string(), std::nullopt, path};
        if (auto bytes = ReadWholeFile(path))
            s.lines = SplitLines(std::span<const uint8_t>(*bytes));
        toCheck.push_back(std::move(s));
    }
    if (scripts.empty()) {
        // With no SCRIPT the work list starts from the level archive, so one must have been given
        // or found in the data folder. Otherwise the usage text goes to stderr.
        if (!options.members) {
            std::fputs(kHelp, stderr);
            return 2;
        }
        // Every script of the archive, and loose ones of the data folder, each read as the
        // game reads it.
        std::vector<std::string> names = members.Scripts();
        if (options.dataDir)
            for (const std::string& loose : ListFiles(*options.dataDir, "*"))
                if (IsScriptFile(loose) && IsLooseOverrideName(loose))
                    names.push_back(loose);
        // unique drops only neighbours, so the sort ignores case to bring Town.lvl and TOWN.LVL
        // together. Without this, a loose file that stands in for a member could be checked twice.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
        names.erase(std::unique(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return StuffNamesEqual(a, b); }),
                    names.end());
        for (const std::string& name : names) {
            // Messages show the name below the archive's path, as in
            // maps_n_levels_n_junk.stuff/town.lvl, even for a name that was found as a loose file.
            const fs::path shown = membersDir ? *membersDir / name : fs::path(name);
            toCheck.push_back({shown.string(), name, options.members->ReadLines(name), {}});
        }
        // Item files and lists are queued with a path and no lines, because the check loop reads
        // them as bytes from that path.
        if (options.dataDir)
            if (const fs::path items = *options.dataDir / "Items"; fs::is_directory(items, ec))
                for (const std::string& name : ListFiles(items, "*"))
                    if (IsItemFileName(name) || IsItemListName(name))
                        toCheck.push_back({(items / name).string(), name, std::nullopt, items / name});
    }

    int errors = 0;
    int warnings = 0;
    for (Script& script : toCheck) {
        std::optional<std::vector<uint8_t>> itemBytes;
        if (IsItemFileName(script.name) || IsItemListName(script.name)) {
            itemBytes = ReadWholeFile(script.file);
            if (itemBytes)
                script.lines = SplitLines(std::span<const uint8_t>(*itemBytes));
        }
        if (!script.lines) {
            std::fprintf(stderr, "%s: cannot be read\n", script.shown.c_str());
            ++errors;
            continue;
        }
        // The name alone picks the check. LintScript takes whatever the first three tests turn
        // down, so a file with an unknown ending is handed to it as well.
        const auto messages = IsItemFileName(script.name)   ? LintItemFile(*itemBytes, options)
                              : IsItemListName(script.name) ? LintItemList(*script.lines, options)
                              : IsGuiScriptFile(script.name) ? LintGuiFile(*script.lines, options.dataDir)
                                                             : LintScript(script.name, *script.lines, options);
        for (const LintMessage& message : messages) {
            (message.error ? errors : warnings) += 1;
            // --quiet hides warnings, but they are already counted, so they still show in the
            // summary and still fail the run under --werror.
            if (message.error || !quiet)
                std::printf("%s\n", FormatLintMessage(script.shown, message).c_str());
        }
    }
    if (errors || warnings)
        std::fprintf(stderr, "tarvek-lint: %d error(s), %d warning(s) in %zu script(s)\n", errors, warnings,
                     toCheck.size());
    else if (!quiet)
        std::printf("checked %zu script%s, no problems\n", toCheck.size(), toCheck.size() == 1 ? "" : "s");
    // Warnings alone leave the status at 0 unless --werror is given: no errors and 3 warnings end
    // with 0, or with 1 under --werror.
    return errors || (werror && warnings) ? 1 : 0;
}
