#pragma once
// Sprite art to VSP16 files and back. A VSP16 file is the magic "VSP\x10" followed by frames of
// (int32 width, int32 height, width x height 5-6-5 pixels), little-endian, until the end of the
// file. Pixel 0 is the colour key. A frame of 0 x 0 is an empty image (fonts use it for codes
// without a glyph).

#include "Png.h"
#include "media/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Opaque colours that would come out as the colour key are drawn with this instead: the darkest
// neutral grey, which stays non-zero after the 5-5-5 conversion too (0x0020, the darkest green,
// would not).

namespace tarvek {

inline constexpr uint16_t kNudgedBlack = 0x0841;
// A pixel below this alpha is transparent (the colour key).
inline constexpr uint8_t kOpaqueAlpha = 128;

// The game's packing: red in bits 15-11, green 10-5, blue 4-0, low bits dropped.
inline uint16_t Pack565(uint8_t r, uint8_t g, uint8_t b) { return PackRGB565(r, g, b); }
// True when a 5-6-5 value is the colour key on a 5-6-5 or on a 5-5-5 display.
bool IsKeyOnAnyDisplay(uint16_t pixel);
// One sprite pixel: transparent gives 0; an opaque colour that IsKeyOnAnyDisplay gives kNudgedBlack.
uint16_t SpritePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// 5-6-5 back to 8 bits a channel, the top bits repeated into the low ones (31 -> 255).
void Unpack565(uint16_t pixel, uint8_t& r, uint8_t& g, uint8_t& b);

struct Vsp16Frame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels; // row by row, no padding

    bool empty() const { return pixels.empty(); }
};

// The whole image, or the rectangle (x, y, w, h) of it, which must lie inside the image.
Vsp16Frame FrameFromRgba(const RgbaImage& image);
Vsp16Frame FrameFromRgba(const RgbaImage& image, int x, int y, int w, int h);
// Key pixels become fully transparent; an empty frame gives an empty image.
RgbaImage FrameToRgba(const Vsp16Frame& frame);

std::vector<uint8_t> EncodeVsp16(std::span<const Vsp16Frame> frames);
bool WriteVsp16(const std::filesystem::path& path, std::span<const Vsp16Frame> frames, std::string& error);

// The game's frame reader, refusing with a reason what it would stop at: a wrong magic, negative
// or oversized sides, frames cut short by the end of the data.
std::optional<std::vector<Vsp16Frame>> DecodeVsp16(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<Vsp16Frame>> ReadVsp16(const std::filesystem::path& path, std::string& error);

} // namespace tarvek
