// "game.cfg" from arbitrary bytes: lines split as the game reads them, numbers that do not read
// as numbers taken as 0.
#include "media/TextLines.h"
#include "shell/Startup.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const GameConfig config = ParseGameConfig(SplitLines(std::span<const uint8_t>(data, size)));
    static_cast<void>(config);
    return 0;
}
