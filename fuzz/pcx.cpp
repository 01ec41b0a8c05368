// PCX pictures from arbitrary bytes, decoded for both display formats.
#include "media/Pcx.h"
#include "media/PixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace tarvek;

// Decodes the same bytes once per display format into one reused image, so the second pass starts
// from whatever the first left; the results are not examined.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    Image image;
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    DecodePcx(bytes, image);
    SetDisplayPixelFormat(PixelFormat::Rgb555);
    DecodePcx(bytes, image);
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    return 0;
}
