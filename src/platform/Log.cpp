/*
 * Writes printf-style lines to stderr behind one switch, and passes each distinct file warning on
 * once, to that log and, if enabled, to a message box.
 */
#include "platform/Log.h"

#include "platform/System.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace tarvek {

namespace {
bool gLogOn = [] {
    const char* env = std::getenv("TARVEK_LOG");
    return env && env[0] == '1';
}();
bool gWarningsShown = false;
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
    // Remembered even while both outputs are off, so switching one on later does not bring the
    // warning back.
    said.emplace(text);
    // A string_view need not end in a null, so its length goes along.
    LogLine("%.*s", static_cast<int>(text.size()), text.data());
    if (gWarningsShown)
        ShowMessageBox("Tarvek", std::string(text));
}

} // namespace tarvek
