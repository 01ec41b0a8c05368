/*
 * Keeps one process-wide display format that colour packing and image conversion consult at each
 * call, so an image converted before a change keeps its old layout.
 */
#include "media/PixelFormat.h"

#include "media/Image.h"

namespace tarvek {

namespace {
PixelFormat gFormat = PixelFormat::Rgb565;
}

PixelFormat DisplayPixelFormat() { return gFormat; }
void SetDisplayPixelFormat(PixelFormat format) { gFormat = format; }

uint16_t PackDisplayColour(int32_t r, int32_t g, int32_t b)
{
    return gFormat == PixelFormat::Rgb555 ? PackRGB555(r, g, b) : PackRGB565(r, g, b);
}

void ToDisplayFormat(Image& image)
{
    if (gFormat == PixelFormat::Rgb555)
        Convert565To555(image);
}

} // namespace tarvek
