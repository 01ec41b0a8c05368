#include "ToolCommand.h"

#include "platform/Files.h"

#include <cstdio>
#include <cstring>

namespace tarvek {

int RunToolCommands(int argc, char** argv, const char* tool, const char* usage, std::span<const ToolCommand> commands)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 4) {
        std::fputs(usage, stderr);
        return 2;
    }
    for (const auto& c : commands)
        if (std::strcmp(argv[1], c.name) == 0)
            return c.run(argv[2], argv[3]);
    std::fprintf(stderr, "%s: unknown command '%s'\n\n%s", tool, argv[1], usage);
    return 2;
}

int ToolProblem(const char* tool, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", tool, text.c_str());
    return 1;
}

void ToolWarning(const char* tool, const std::string& file, const std::string& text)
{
    std::fprintf(stderr, "%s: %s: warning: %s\n", tool, file.c_str(), text.c_str());
}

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
