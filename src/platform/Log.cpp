#include "platform/Log.h"

#include "platform/System.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace tarvek {

namespace {
bool gLogOn = [] {
    const char* env = std::getenv("TARVEK_LOG");
    return env && env[0] == '1';
}();
bool gWarningsShown = false;
// The warnings of one start or one level load, shown together in one box: a level with many
// missing files must not stop the player at a box per file.
std::vector<std::string> gPendingWarnings;
constexpr size_t kWarningsInABox = 15;
}

void SetLogEnabled(bool on) { gLogOn = on; }
bool LogEnabled() { return gLogOn; }

void LogLine(const char* format, ...)
{
    if (!gLogOn)
        return;
    std::va_list args;
    va_start(args, format);
    std::fputs("tarvek: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

void SetFileWarningsShown(bool on) { gWarningsShown = on; }

void ShowFileWarning(std::string_view text)
{
    static std::set<std::string, std::less<>> said;
    if (said.contains(text))
        return;
    said.emplace(text);
    LogLine("%.*s", static_cast<int>(text.size()), text.data());
    if (gWarningsShown)
        gPendingWarnings.emplace_back(text);
}

size_t PendingFileWarnings() { return gPendingWarnings.size(); }

void FlushFileWarnings()
{
    if (gPendingWarnings.empty())
        return;
    std::string text;
    for (size_t i = 0; i < gPendingWarnings.size() && i < kWarningsInABox; ++i)
        text += gPendingWarnings[i] + "\n";
    if (gPendingWarnings.size() > kWarningsInABox)
        text += "... and " + std::to_string(gPendingWarnings.size() - kWarningsInABox) + " more\n";
    gPendingWarnings.clear();
    // The box is modal: stderr has the list too, for a player who closes it unread.
    std::fputs(text.c_str(), stderr);
    ShowMessageBox("Tarvek", text);
}

} // namespace tarvek
