#pragma once
// PCX pictures. The game's own are 8-bit palette pictures: bounds at offsets 4..11, run-length
// encoded indices from offset 128, the palette in the last 768 bytes. Paint programs also write
// 8-bit pictures with only the 16 colours of the header, 1-, 2- and 4-bit pictures of up to 16
// colours in one or more bit planes, and true-colour pictures of three (or four, with alpha)
// planes of 8 bits; those are read too.
//
// One reader serves the game and the content tools: ReadPcx decodes the file as the game shows
// it and says what is wrong when it refuses one, so a tool never reads the format on its own.

#include "media/Image.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvek {

namespace Pcx {
constexpr size_t HeaderSize = 128;
constexpr size_t PaletteSize = 768;
constexpr int32_t MaxSide = 4096;
constexpr uint8_t Manufacturer = 10;
constexpr uint8_t PaletteMarker = 12;
}

// The header fields the reader uses.
struct PcxFileHeader {
    uint8_t manufacturer = 0;
    uint8_t version = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t planes = 0;
    uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    uint16_t bytesPerLine = 0;
    std::array<uint8_t, 48> palette{}; // 16 x (red, green, blue)

    int32_t width() const { return int32_t{xMax} - int32_t{xMin} + 1; }
    int32_t height() const { return int32_t{yMax} - int32_t{yMin} + 1; }
};

enum class PcxColours {
    Header16,   // up to 16 colours from the header palette (1-bit pictures: black and white)
    Trailer256, // 256 colours from the palette after the data
    TrueColour, // red, green and blue planes
};

struct PcxPicture {
    int32_t width = 0;
    int32_t height = 0;
    PcxColours colours = PcxColours::Trailer256;
    // Palette pictures: one index per pixel, row by row, into 256 x (red, green, blue); a
    // header-palette picture fills the first 16 entries.
    std::vector<uint8_t> indices;
    std::array<uint8_t, 768> palette{};
    // True-colour pictures: red, green, blue per pixel, row by row. Pixels of a fourth plane's
    // alpha below half are black, which the game draws as its colour key.
    std::vector<uint8_t> rgb;
    // The pixels the data reached, counted row by row from the top left; the game leaves the rest
    // 0 (the colour key) and they have no colour here.
    size_t reached = 0;

    size_t pixelCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    bool complete() const { return reached == pixelCount(); }
    // The colour of pixel i (below reached).
    std::array<uint8_t, 3> colour(size_t i) const;
};

enum class PcxFault {
    None,
    TooShort,         // shorter than the header
    NotPcx,           // the first byte is not 10
    NoPixels,         // a maximum bound below its minimum
    TooLarge,         // a side over Pcx::MaxSide
    UnknownLayout,    // planes and bits per pixel that make no picture
    CannotFill,       // far more pixels than the data could ever hold
    ColourOutsideHeader, // an 8-bit picture without a 256-colour palette uses an index above 15
};

struct PcxReading {
    PcxFault fault = PcxFault::None;
    PcxFileHeader header; // as far as the file has one
    size_t dataBytes = 0; // run-length data between the header and the palette (or the end)
    uint8_t strayIndex = 0; // ColourOutsideHeader: the first index without a colour
    PcxPicture picture;   // when fault is None

    bool ok() const { return fault == PcxFault::None; }
};

// Decodes a whole file. A byte up to 192 is one byte of pixel data; a byte c above 192 repeats
// the next byte c - 192 times. Runs go on across rows and planes, and the last one is cut at the
// picture's end. Each row of each plane is stored bytes-per-line long (at least as long as its
// pixels need; files that leave the field short are read with rows just long enough).
PcxReading ReadPcx(std::span<const uint8_t> bytes);

// Decodes into image in the display's format. Pixels the data does not reach stay 0. Anything
// malformed leaves image unchanged and returns false.
bool DecodePcx(std::span<const uint8_t> bytes, Image& image);

} // namespace tarvek
