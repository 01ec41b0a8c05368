// tarvek-lint: checks level scripts (.lvl, .readlevel, .iteminfo) and says, for each problem,
// the file, the line and what is wrong. Exits 1 when it found a problem, 2 on bad usage.

#include "GuiCheck.h"
#include "levels/ScriptLint.h"
#include "media/Stuff.h"
#include "media/TextLines.h"
#include "platform/Files.h"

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
    "names used twice, and (with --data) missing pictures and fonts.\n"
    "\n"
    "  --members DIR  the level archive (a .stuff file, or a folder of its members as loose\n"
    "                 files): scripts, maps and talk files named by the scripts must exist\n"
    "                 there. Without SCRIPT, every .lvl, .readlevel and .iteminfo file in a\n"
    "                 members folder is checked.\n"
    "  --sounds DIR   the sound archive (a .stuff file or a folder): sounds named by the\n"
    "                 scripts must exist\n"
    "  --data DIR     the data folder: music, Items, Monsters, Art16 and tile sets must exist\n"
    "  --werror       warnings count as problems too\n"
    "  --quiet        print errors only\n"
    "  --help         this text\n"
    "\n"
    "Messages read FILE:LINE: error|warning: TEXT.\n";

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

bool IsScriptFile(const std::string& name)
{
    return EndsWithNoCase(name, ".lvl") || EndsWithNoCase(name, ".readlevel") || EndsWithNoCase(name, ".iteminfo");
}

// The members of an archive: a folder of loose files or the archive file itself.
class Source {
public:
    const ScriptMembers* Open(const fs::path& path)
    {
        std::error_code ec;
        if (fs::is_directory(path, ec))
            return &folder_.emplace(path);
        if ((stuff_ = tStuff::Open(path)))
            return &archive_.emplace(*stuff_);
        std::fprintf(stderr, "tarvek-lint: %s: neither a folder nor an archive\n", path.string().c_str());
        return nullptr;
    }

private:
    std::optional<FolderScriptMembers> folder_;
    std::unique_ptr<tStuff> stuff_;
    std::optional<StuffScriptMembers> archive_;
};

} // namespace

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    std::optional<fs::path> membersDir;
    std::optional<fs::path> soundsDir;
    LintOptions options;
    bool werror = false;
    bool quiet = false;
    std::vector<fs::path> scripts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
    Source members;
    Source sounds;
    if (membersDir && !(options.members = members.Open(*membersDir)))
        return 2;
    if (soundsDir && !(options.sounds = sounds.Open(*soundsDir)))
        return 2;
    if (scripts.empty()) {
        if (!membersDir || !fs::is_directory(*membersDir, ec)) {
            std::fputs(kHelp, stderr);
            return 2;
        }
        for (const auto& entry : fs::directory_iterator(*membersDir, ec))
            if (entry.is_regular_file() && IsScriptFile(entry.path().filename().string()))
                scripts.push_back(entry.path());
        std::sort(scripts.begin(), scripts.end());
    }

    int errors = 0;
    int warnings = 0;
    for (const fs::path& script : scripts) {
        auto bytes = ReadWholeFile(script);
        if (!bytes) {
            std::fprintf(stderr, "%s: cannot be read\n", script.string().c_str());
            ++errors;
            continue;
        }
        std::vector<std::string> lines = SplitLines(std::span<const uint8_t>(*bytes));
        const std::string name = script.filename().string();
        const auto messages = IsGuiScriptFile(name) ? LintGuiFile(lines, options.dataDir) : LintScript(name, lines, options);
        for (const LintMessage& message : messages) {
            (message.error ? errors : warnings) += 1;
            if (message.error || !quiet)
                std::printf("%s\n", FormatLintMessage(script.string(), message).c_str());
        }
    }
    if (errors || warnings)
        std::fprintf(stderr, "tarvek-lint: %d error(s), %d warning(s) in %zu script(s)\n", errors, warnings,
                     scripts.size());
    return errors || (werror && warnings) ? 1 : 0;
}
