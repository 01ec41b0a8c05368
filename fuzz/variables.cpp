// The state variables over random statements: assignments, tests, increments and removals in
// any order, then the save lines must read back into the same variables in the same order.
#include "levels/VarList.h"
#include "media/TextLines.h"

#include <cstdint>
#include <cstdlib>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384)
        return 0;
    tvarlist vars;
    for (const std::string& line : SplitLines(std::span<const uint8_t>(data, size))) {
        if (line.empty())
            continue;
        // A leading '-' removes, '+' increments, '?' tests, '!' reads; other lines are assignments.
        std::string_view rest = std::string_view(line).substr(1);
        switch (line[0]) {
        case '-':
            vars.Remove(TrimBlanks(rest));
            break;
        case '+':
            vars.Increment(TrimBlanks(rest));
            break;
        case '?':
            if (vars.Test(rest) && vars.TestNot(rest))
                std::abort();
            break;
        case '!':
            (void)vars.ValueText(TrimBlanks(rest));
            break;
        default:
            vars.Assign(line);
            break;
        }
    }
    std::vector<std::string> lines = vars.WriteAll();
    if (lines.size() != vars.Count())
        std::abort();
    tvarlist loaded;
    for (const std::string& line : lines)
        if (!loaded.Assign(line))
            std::abort();
    if (loaded.WriteAll() != lines)
        std::abort();
    return 0;
}
