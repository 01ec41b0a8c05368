// "settings.ini" from arbitrary bytes: whatever the file holds, the settings that come out are
// in range and write back to a file that reads as the same settings.
#include "media/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SettingsRead read = ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    const Settings& s = read.settings;
    if (s.musicVolume < 0 || s.musicVolume > 100 || s.effectsVolume < 0 || s.effectsVolume > 100 || s.scale < 1 ||
        s.scale > 8)
        std::abort();
    const SettingsRead again = ParseSettings(FormatSettings(s));
    if (!again.problems.empty() || FormatSettings(again.settings) != FormatSettings(s))
        std::abort();
    return 0;
}
