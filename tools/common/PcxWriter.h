#pragma once
// Pictures as 8-bit palette PCX files in the form the game's own are stored: a 128-byte header
// whose bounds give the size, one plane of 8 bits, an even width stored without row padding, the
// run-length data, the marker byte 12 and a 256-colour palette in the last 768 bytes. Reading
// goes through the game's own reader (media/Pcx.h), which takes other paint programs' forms too.
//
// The game reads a byte of 192 or less as one pixel and 193..255 as a run of 1..63 of the next
// byte. Other readers take 192 as the start of a run, so every pixel of 192 or more is written
// as a run (of one if need be): the file then reads the same everywhere.

#include "Png.h"
#include "media/Pcx.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;     // width x height, row by row
    std::array<uint8_t, 768> palette{}; // 256 x (red, green, blue)
};

// Pixels with alpha below half that a keyed picture gets, and the palette entry they use.
inline constexpr uint8_t kKeyIndex = 0;

// Reduces an RGBA picture to an indexed one. With 256 colours or fewer (255 plus the key when
// keyed) every colour is kept exactly; with more, a median cut chooses the palette. The result
// depends only on the pixels.
//
// Keyed pictures are drawn with colour 0 as the key. Their transparent pixels (alpha below half)
// use entry kKeyIndex, black; every opaque colour so dark that it would pack to the key on a
// 5-6-5 or 5-5-5 display (all three channels below 8) is moved to (8, 8, 8), the darkest grey
// that stays visible. Unkeyed pictures keep their colours as they are and ignore alpha.
IndexedImage QuantiseRgba(const RgbaImage& image, bool keyed);

// Odd widths gain one column on the right: the key in keyed pictures, else a copy of the last
// column, so the stored row length always equals the even width.
std::vector<uint8_t> EncodePcx(const IndexedImage& image, bool keyed);
bool WritePcx(const std::filesystem::path& path, const IndexedImage& image, bool keyed, std::string& error);

// Run-length coding of one row (runs never cross rows).
void EncodePcxRow(std::span<const uint8_t> row, std::vector<uint8_t>& out);

// What the game's reader refuses a file for, in words.
std::string PcxProblem(const PcxReading& reading);

// The picture as indices and palette, through the game's reader: refused where the game refuses
// it, and also where no exact indexed copy exists (a true-colour picture, data that ends before
// the last pixel). Rows lose their padding; a run that goes past the last pixel is cut there.
std::optional<IndexedImage> DecodeIndexedPcx(std::span<const uint8_t> bytes, std::string& error);
std::optional<IndexedImage> ReadIndexedPcx(const std::filesystem::path& path, std::string& error);

// The picture as the game shows it, for every file the game reads. Pixels the data does not reach
// are black; warning then says so (and is empty otherwise).
std::optional<RgbaImage> DecodePcxRgba(std::span<const uint8_t> bytes, std::string& error, std::string& warning);

RgbaImage IndexedToRgba(const IndexedImage& image);

} // namespace tarvek
