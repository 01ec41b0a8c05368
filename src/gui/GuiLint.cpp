/*
 * Reads every listed screen with the game's own reader, raises some warnings to errors and returns
 * all messages in line order. A scoped file source feeds the reader from the given data folder for
 * the length of the call.
 */
#include "gui/GuiLint.h"

#include "gui/GuiAssets.h"
#include "platform/Files.h"

#include <algorithm>

namespace tarvek {

std::vector<GuiMessage> LintGuiScript(std::span<const std::string> lines, const GuiLintOptions& options)
{
    std::vector<GuiMessage> out;
    GuiReadOptions read;
    read.reportMissingFiles = options.dataDir.has_value();
    ScopedGuiFileSource source([&](std::string_view name) -> std::optional<std::vector<uint8_t>> {
        // Without a folder this answers nothing, since an empty source would fall back to the
        // game's data folder.
        if (!options.dataDir)
            return std::nullopt;
        auto path = ResolveIn(*options.dataDir, name);
        return path ? ReadWholeFile(*path) : std::nullopt;
    });
    const auto screens = ListGuiScreens(lines);
    if (screens.empty())
        out.push_back({0, true, GuiProblem::Syntax, "no screen: a screen starts at a line like [INVENTORY]"});
    for (const GuiScreenHeader& header : screens) {
        GuiReadResult result = ReadGuiScreen(lines, header.name, read);
        for (GuiMessage& message : result.messages) {
            if (message.problem == GuiProblem::Missing || message.problem == GuiProblem::Duplicate ||
                message.problem == GuiProblem::Value)
                message.error = true;
            out.push_back(std::move(message));
        }
    }
    // Stable, so messages of one line keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const GuiMessage& a, const GuiMessage& b) { return a.line < b.line; });
    return out;
}

} // namespace tarvek
