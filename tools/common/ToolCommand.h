#pragma once
// The command line shared by the content tools: "TOOL COMMAND IN OUT" or "TOOL --help".
// Exit status 0 on success, 1 when an input is bad, 2 when the command line is.

#include <span>
#include <string>

namespace tarvek {

struct ToolCommand {
    const char* name;
    int (*run)(const std::string& in, const std::string& out);
};

int RunToolCommands(int argc, char** argv, const char* tool, const char* usage, std::span<const ToolCommand> commands);
// Says "TOOL: text" on stderr and returns 1.
int ToolProblem(const char* tool, const std::string& text);
void ToolWarning(const char* tool, const std::string& file, const std::string& text);
bool ReadTextFile(const std::string& path, std::string& text);
bool WriteTextFile(const std::string& path, const std::string& text);

} // namespace tarvek
