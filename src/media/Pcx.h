#pragma once
// 8-bit palette PCX pictures as the game stores them: bounds at offsets 4..11, run-length
// encoded indices from offset 128, the palette in the last 768 bytes.

#include "media/Image.h"

#include <cstdint>
#include <span>

namespace tarvek {

namespace Pcx {
constexpr size_t HeaderSize = 128;
constexpr size_t PaletteSize = 768;
constexpr int32_t MaxSide = 4096;
}

// Decodes into image in the display's format. A byte up to 192 is one pixel of that index; a
// byte c above 192 repeats the next byte c - 192 times. Pixels the data does not reach stay 0.
// Anything malformed leaves image unchanged and returns false.
bool DecodePcx(std::span<const uint8_t> bytes, Image& image);

} // namespace tarvek
