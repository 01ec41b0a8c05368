/*
 * Keeps a map from screen procedure to name, built on first use; registering a procedure again
 * replaces its name, and lookup never adds an entry.
 */
#include "shell/ScreenNames.h"

#include <map>
#include <string>

namespace tarvek {

namespace {

std::map<ScreenProc, std::string>& ScreenNames()
{
    static std::map<ScreenProc, std::string> names;
    return names;
}

} // namespace

void RegisterScreenName(ScreenProc proc, const char* name) { ScreenNames()[proc] = name; }

const char* ScreenNameOf(ScreenProc proc)
{
    auto it = ScreenNames().find(proc);
    return it == ScreenNames().end() ? nullptr : it->second.c_str();
}

} // namespace tarvek
