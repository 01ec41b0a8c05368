// The sprite tool's VSP16 reader on arbitrary bytes: whatever it accepts must survive being
// written again and read back unchanged.
#include "Vsp16Writer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto frames = DecodeVsp16(std::span<const uint8_t>(data, size), error);
    if (!frames)
        return 0;
    const auto again = DecodeVsp16(EncodeVsp16(*frames), error);
    if (!again || again->size() != frames->size())
        __builtin_trap();
    for (size_t i = 0; i < frames->size(); ++i)
        if ((*again)[i].pixels != (*frames)[i].pixels)
            __builtin_trap();
    return 0;
}
