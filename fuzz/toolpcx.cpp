// The picture tool's PCX reader on arbitrary bytes: whatever it accepts must survive being
// written again and read back unchanged.
#include "PcxWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto image = DecodeIndexedPcx(std::span<const uint8_t>(data, size), error);
    if (!image || image->width % 2 != 0 || image->width > 0xFFFE)
        return 0;
    const auto again = DecodeIndexedPcx(EncodePcx(*image, false), error);
    if (!again || again->width != image->width || again->height != image->height ||
        again->indices != image->indices || again->palette != image->palette)
        __builtin_trap();
    return 0;
}
