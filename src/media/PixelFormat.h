#pragma once
// The display's pixel format, decided once right after the display is set up. Every image loaded
// later is produced in it, and the blend and colour effects follow it.

#include <cstdint>

namespace tarvek {

struct Image;

enum class PixelFormat { Rgb565, Rgb555 };

PixelFormat DisplayPixelFormat();
void SetDisplayPixelFormat(PixelFormat format);
inline bool DisplayIs555() { return DisplayPixelFormat() == PixelFormat::Rgb555; }

// Packs an 8-bit-per-channel colour in the display's format.
uint16_t PackDisplayColour(int32_t r, int32_t g, int32_t b);
// The one conversion every loader uses: an image decoded as 5-6-5 becomes the display's format.
void ToDisplayFormat(Image& image);

} // namespace tarvek
