// The level table ("playerinfo.txt") over random text: a hero gains every level the table gives
// and some it does not, and its numbers always follow what it read, with no access outside the
// table's lines.
#include "actors/hero/Player.h"
#include "media/TextLines.h"

#include <algorithm>
#include <cstdlib>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    const std::vector<std::string> lines = SplitLines(std::span<const uint8_t>(data, size));
    HeroHooks saved = gHeroHooks();
    gHeroHooks() = HeroHooks{};
    gHeroHooks().readLevelTable = [&](std::string_view) -> std::optional<std::vector<std::string>> { return lines; };
    gHeroHooks().readTalkLine = [](std::string_view, int32_t line) { return "line " + std::to_string(line); };
    {
        tTeenPlayer hero(100, 100);
        for (int i = 0; i < 16; ++i) {
            if (hero.Level != i + 1)
                std::abort();
            if (hero.HitPoints != hero.MaxHitPoints ||
                hero.MagicPoints != std::clamp(hero.MaxMagicPoints, 0, 65535))
                std::abort();
            hero.GainLevel("playerinfo.txt");
        }
    }
    gHeroHooks() = saved;
    return 0;
}
