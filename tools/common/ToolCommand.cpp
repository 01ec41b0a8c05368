/*
 * Runs a tool's command line against its table of commands and gives the tools their messages and
 * text file access. RunToolCommands answers --version and --help, finds the command, sorts the
 * remaining arguments into a ToolCall and returns what the command returns as the exit status.
 * Usage asked for goes to stdout with status 0, usage shown for a mistake to stderr with status 2.
 */
#include "ToolCommand.h"

#include "platform/Files.h"

#include <cstdio>
#include <cstring>

namespace tarvek {

int RunToolCommands(int argc, char** argv, const char* tool, const char* usage, std::span<const ToolCommand> commands)
{
    if (AnswerVersion(argc, argv, tool))
        return 0;
    // Only as the sole argument: after a command, --help is an unexpected option.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const ToolCommand* command = nullptr;
    for (const auto& c : commands)
        if (std::strcmp(argv[1], c.name) == 0)
            command = &c;
    if (!command) {
        std::fprintf(stderr, "%s: unknown command '%s'\n\n%s", tool, argv[1], usage);
        return 2;
    }
    ToolCall call;
    int files = 0;
    bool haveOption = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The option may stand before, between or after the files, and its value is taken as it
        // is, even if it starts with "--". Given twice or without a value it falls through to the
        // "unexpected" branch.
        if (command->option && arg == command->option && i + 1 < argc && !haveOption) {
            call.option = argv[++i];
            haveOption = true;
        } else if (arg.starts_with("--") || files == 2) {
            std::fprintf(stderr, "%s: %s: unexpected '%s'\n\n%s", tool, command->name, arg.c_str(), usage);
            return 2;
        } else {
            (files++ == 0 ? call.in : call.out) = arg;
        }
    }
    if (files != 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    return command->run(call);
}

bool AnswerVersion(int argc, char** argv, const char* tool)
{
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0)
        return false;
    std::printf("%s %s\n", tool, TARVEK_VERSION);
    return true;
}

// Returning the status lets a command end with "return ToolProblem(...)".
int ToolProblem(const char* tool, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", tool, text.c_str());
    return 1;
}

void ToolWarning(const char* tool, const std::string& file, const std::string& text)
{
    std::fprintf(stderr, "%s: %s: warning: %s\n", tool, file.c_str(), text.c_str());
}

// text keeps its old content when the file cannot be read.
bool ReadTextFile(const std::string& path, std::string& text)
{
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return false;
    text.assign(bytes->begin(), bytes->end());
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    return WriteFileAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

} // namespace tarvek
