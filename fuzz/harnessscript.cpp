// Harness scripts from arbitrary bytes (recordings are shared): every script either parses into
// commands whose durations fit the 32-bit clock and whose shots stay in their folder, or is
// refused with a line number; never a crash or a hang.
#include "harness/HarnessScript.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const HarnessParseResult r = ParseHarnessScript(text);
    if (!r.error.empty() && !r.commands.empty())
        std::abort();
    using K = HarnessCommand::Kind;
    for (const HarnessCommand& c : r.commands) {
        if ((c.kind == K::Wait || c.kind == K::Hold) && (c.a < 0 || c.a >= kMaxHarnessMs))
            std::abort();
        if (c.kind == K::Shot && !IsSafeRelativeName(c.text))
            std::abort();
    }
    return 0;
}
