#pragma once
// The command line shared by the content tools: "TOOL COMMAND IN OUT [--OPTION VALUE]",
// "TOOL --help" or "TOOL --version". Exit status 0 on success, 1 when an input is bad, 2 when
// the command line is.

#include <span>
#include <string>

namespace tarvek {

// What the command line gave one command.
struct ToolCall {
    std::string in;
    std::string out;
    std::string option; // the value of the command's option; empty when not given
};

struct ToolCommand {
    const char* name;
    int (*run)(const ToolCall& call);
    const char* option = nullptr; // "--NAME" taking a value that the command accepts, if any
};

int RunToolCommands(int argc, char** argv, const char* tool, const char* usage, std::span<const ToolCommand> commands);
// True (after printing "TOOL VERSION") when the only argument is --version: every tool starts
// its main with it.
bool AnswerVersion(int argc, char** argv, const char* tool);
// Says "TOOL: text" on stderr and returns 1.
int ToolProblem(const char* tool, const std::string& text);
void ToolWarning(const char* tool, const std::string& file, const std::string& text);
bool ReadTextFile(const std::string& path, std::string& text);
bool WriteTextFile(const std::string& path, const std::string& text);

} // namespace tarvek
