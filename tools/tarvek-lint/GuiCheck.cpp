/*
 * Recognises menu-screen scripts by a .txt ending in either case, and runs the GUI linter over
 * their lines, copying its findings into the message type shared with level scripts.
 */
#include "GuiCheck.h"

#include "gui/GuiLint.h"
#include "platform/AsciiCase.h"

namespace tarvek {

bool IsGuiScriptFile(const std::string& name) { return LowerAscii(name).ends_with(".txt"); }

std::vector<LintMessage> LintGuiFile(std::span<const std::string> lines, const std::optional<std::filesystem::path>& dataDir)
{
    tarvek::GuiLintOptions options;
    options.dataDir = dataDir;
    std::vector<LintMessage> out;
    for (const tarvek::GuiMessage& message : tarvek::LintGuiScript(lines, options))
        out.push_back({message.line, message.error, message.text});
    return out;
}

} // namespace tarvek
