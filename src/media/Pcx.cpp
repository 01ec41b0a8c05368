/*
 * Decodes PCX pictures in two stages. ReadPcx checks the header, expands the run-length data into
 * plane rows, gathers those into palette indices or RGB triples and fills the palette; DecodePcx
 * then packs the result into a display image. A file whose data ends early is still accepted: the
 * count of reached pixels travels with the picture, and whatever lies beyond it stays zero.
 */
#include "media/Pcx.h"

#include "media/ByteReader.h"
#include "media/PixelFormat.h"

#include <algorithm>
#include <optional>

namespace tarvek {

namespace {

constexpr uint8_t kOpaqueAlpha = 128;

// Fields are read in file order, so each skip is needed to keep the later ones aligned. The
// palette is only a view until the failure check has passed, and is copied after it.
std::optional<PcxFileHeader> ReadHeader(std::span<const uint8_t> bytes)
{
    ByteReader reader(bytes);
    PcxFileHeader h;
    std::span<const uint8_t> palette;
    reader.u8(h.manufacturer);
    reader.u8(h.version);
    reader.skip(1); // encoding: always read as run-length data, as the game always did
    reader.u8(h.bitsPerPixel);
    reader.u16(h.xMin);
    reader.u16(h.yMin);
    reader.u16(h.xMax);
    reader.u16(h.yMax);
    reader.skip(4); // resolution
    reader.bytes(h.palette.size(), palette);
    reader.skip(1);
    reader.u8(h.planes);
    reader.u16(h.bytesPerLine);
    if (reader.failed())
        return std::nullopt;
    std::copy(palette.begin(), palette.end(), h.palette.begin());
    return h;
}

// The colours a layout of planes and bits gives, before the file is asked about its palette.
std::optional<PcxColours> ColoursOf(const PcxFileHeader& h)
{
    // Bits times planes is the width of a palette index, so a limit of 4 keeps each index within
    // 16 colours. Four planes of 1 bit pass; two planes of 4 bits do not.
    const int bits = h.bitsPerPixel, planes = h.planes;
    if ((bits == 1 || bits == 2 || bits == 4) && planes >= 1 && bits * planes <= 4)
        return PcxColours::Header16;
    if (bits == 8 && planes == 1)
        return PcxColours::Trailer256;
    if (bits == 8 && (planes == 3 || planes == 4))
        return PcxColours::TrueColour;
    return std::nullopt;
}

// An 8-bit picture carries its 256 colours after the data, behind the marker byte; without the
// marker the picture has only the header's 16.
bool HasPaletteTrailer(std::span<const uint8_t> bytes)
{
    // The size test comes first: it keeps the marker's offset from wrapping and stops a header
    // byte from being taken for the marker.
    return bytes.size() >= Pcx::HeaderSize + Pcx::PaletteSize + 1 &&
           bytes[bytes.size() - Pcx::PaletteSize - 1] == Pcx::PaletteMarker;
}

// Run-length data into out, stopping at out's end or the data's; returns the bytes produced.
size_t DecodeRuns(std::span<const uint8_t> encoded, std::vector<uint8_t>& out)
{
    // Output is counted over the whole picture, so a run may cross from one row or plane into the
    // next.
    const size_t total = out.size();
    size_t produced = 0;
    const uint8_t* p = encoded.data();
    const uint8_t* const end = p + encoded.size();
    while (produced < total && p < end) {
        const uint8_t c = *p++;
        uint8_t value = c;
        size_t run = 1;
        // The bytes 197, 7 give five 7s, while 192 or less stands for itself once.
        if (c > 192) {
            // A count byte with no value after it produces nothing.
            if (p == end)
                break;
            value = *p++;
            run = c - 192u;
        }
        // A run longer than the space left is cut, so the output vector is never overrun.
        run = std::min(run, total - produced);
        std::fill_n(out.begin() + static_cast<ptrdiff_t>(produced), run, value);
        produced += run;
    }
    return produced;
}

struct Lines {
    size_t planeBytes = 0; // one row of one plane
    size_t lineBytes = 0;  // one row of every plane
};

// The pixels whose every plane lies inside the first produced bytes: a prefix, row by row.
size_t ReachedPixels(const PcxFileHeader& h, const Lines& lines, size_t produced)
{
    const size_t width = static_cast<size_t>(h.width());
    const size_t rows = produced / lines.lineBytes;
    // A pixel is complete only when its last plane has arrived. Take 10 pixels in 3 planes of 10
    // bytes, with 55 bytes produced: one full row, then 25 bytes, of which 5 are in the last
    // plane, so 15 pixels are reached.
    const size_t lastPlane = (h.planes - 1u) * lines.planeBytes;
    const size_t inRow = produced % lines.lineBytes;
    const size_t tail = inRow > lastPlane ? (inRow - lastPlane) * 8 / h.bitsPerPixel : 0;
    // Rows may carry padding bytes, so the tail is capped at the width.
    return std::min(rows * width + std::min(width, tail), width * static_cast<size_t>(h.height()));
}

void Unpack(const PcxFileHeader& h, const Lines& lines, const std::vector<uint8_t>& data, PcxPicture& picture)
{
    const size_t width = static_cast<size_t>(picture.width);
    const size_t count = picture.pixelCount();
    const unsigned bits = h.bitsPerPixel, mask = (1u << bits) - 1;
    if (picture.colours == PcxColours::TrueColour) {
        picture.rgb.resize(count * 3);
        for (size_t i = 0; i < picture.reached; ++i) {
            const size_t at = i / width * lines.lineBytes + i % width;
            // A fourth plane is read as alpha, and values below 128 turn the pixel black.
            const bool transparent = h.planes == 4 && data[at + 3 * lines.planeBytes] < kOpaqueAlpha;
            for (size_t c = 0; c < 3; ++c)
                picture.rgb[3 * i + c] = transparent ? 0 : data[at + c * lines.planeBytes];
        }
        return;
    }
    picture.indices.resize(count);
    for (size_t i = 0; i < picture.reached; ++i) {
        const size_t x = i % width, row = i / width * lines.lineBytes;
        if (bits == 8) {
            picture.indices[i] = data[row + x];
            continue;
        }
        // Bits of a pixel run from the most significant end of each byte; plane p gives the
        // index's bits p x bits upwards.
        const size_t byte = x * bits / 8;
        // For 2-bit pixels, x = 5 lies in byte 1 with 2 bits before it, so the shift is 8 - 2 - 2
        // = 4.
        const unsigned shift = 8 - bits - static_cast<unsigned>(x * bits % 8);
        unsigned index = 0;
        for (unsigned p = 0; p < h.planes; ++p)
            index |= ((data[row + p * lines.planeBytes + byte] >> shift) & mask) << (p * bits);
        picture.indices[i] = static_cast<uint8_t>(index);
    }
}

void FillPalette(const PcxFileHeader& h, std::span<const uint8_t> bytes, PcxPicture& picture)
{
    if (picture.colours == PcxColours::Trailer256) {
        const auto trailer = bytes.last(Pcx::PaletteSize);
        std::copy(trailer.begin(), trailer.end(), picture.palette.begin());
    } else if (picture.colours == PcxColours::Header16) {
        std::copy(h.palette.begin(), h.palette.end(), picture.palette.begin());
        // One-bit pictures are black and white; writers leave their header palette blank or
        // fill it with anything.
        if (h.bitsPerPixel * h.planes == 1) {
            std::fill_n(picture.palette.begin(), 3, uint8_t{0});
            std::fill_n(picture.palette.begin() + 3, 3, uint8_t{255});
        }
    }
}

} // namespace

// The index must be below pixelCount; it is not checked here.
std::array<uint8_t, 3> PcxPicture::colour(size_t i) const
{
    if (colours == PcxColours::TrueColour)
        return {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    const size_t at = size_t{indices[i]} * 3;
    return {palette[at], palette[at + 1], palette[at + 2]};
}

PcxReading ReadPcx(std::span<const uint8_t> bytes)
{
    PcxReading reading;
    const auto header = bytes.size() < Pcx::HeaderSize ? std::nullopt : ReadHeader(bytes.first(Pcx::HeaderSize));
    if (!header) {
        reading.fault = PcxFault::TooShort;
        return reading;
    }
    // The header is stored before it is judged, so a caller can still look at it when the picture
    // is refused.
    const PcxFileHeader& h = reading.header = *header;
    const auto colours = ColoursOf(h);
    // The first failing test decides the fault, so a file with the wrong signature is reported as
    // such whatever its sizes say.
    if (h.manufacturer != Pcx::Manufacturer)
        reading.fault = PcxFault::NotPcx;
    else if (h.width() < 1 || h.height() < 1)
        reading.fault = PcxFault::NoPixels;
    else if (h.width() > Pcx::MaxSide || h.height() > Pcx::MaxSide)
        reading.fault = PcxFault::TooLarge;
    else if (!colours)
        reading.fault = PcxFault::UnknownLayout;
    if (!reading.ok())
        return reading;

    PcxPicture& picture = reading.picture;
    picture.width = h.width();
    picture.height = h.height();
    picture.colours = *colours;
    if (picture.colours == PcxColours::Trailer256 && !HasPaletteTrailer(bytes))
        picture.colours = PcxColours::Header16;
    // The trailing palette is cut off along with its place in the file; otherwise its bytes could
    // be decoded as runs.
    const size_t paletteBytes = picture.colours == PcxColours::Trailer256 ? Pcx::PaletteSize : 0;
    const auto encoded = bytes.subspan(Pcx::HeaderSize, bytes.size() - Pcx::HeaderSize - paletteBytes);
    reading.dataBytes = encoded.size();

    Lines lines;
    const size_t rowBits = static_cast<size_t>(picture.width) * h.bitsPerPixel;
    // The larger of the declared and the needed row size is used. At 10 pixels of 1 bit, 2 bytes
    // are needed even if the header says 0, and Unpack relies on that to stay inside the plane.
    lines.planeBytes = std::max<size_t>(h.bytesPerLine, (rowBits + 7) / 8);
    lines.lineBytes = lines.planeBytes * h.planes;
    // The test comes before the allocation, so a small file cannot ask for a huge buffer: 1000
    // data bytes allow at most 36096 bytes of output.
    const size_t total = lines.lineBytes * static_cast<size_t>(picture.height);
    // A run byte pair yields at most 63 bytes; a picture far larger than its data could ever
    // fill is not a picture.
    if (total > 32 * encoded.size() + 4096) {
        reading.fault = PcxFault::CannotFill;
        return reading;
    }

    std::vector<uint8_t> data(total);
    picture.reached = ReachedPixels(h, lines, DecodeRuns(encoded, data));
    Unpack(h, lines, data, picture);
    FillPalette(h, bytes, picture);
    // An 8-bit picture that fell back to the header's colours may use only indices 0 to 15. One
    // higher index among the reached pixels rejects the whole picture and is reported in
    // strayIndex.
    if (picture.colours == PcxColours::Header16 && h.bitsPerPixel == 8) {
        const auto stray = std::find_if(picture.indices.begin(), picture.indices.begin() + static_cast<ptrdiff_t>(picture.reached),
                                        [](uint8_t index) { return index >= 16; });
        if (stray != picture.indices.begin() + static_cast<ptrdiff_t>(picture.reached)) {
            reading.fault = PcxFault::ColourOutsideHeader;
            reading.strayIndex = *stray;
            reading.picture = PcxPicture{};
        }
    }
    return reading;
}

// The caller's image is replaced only at the very end, so a failure leaves it as it was.
bool DecodePcx(std::span<const uint8_t> bytes, Image& image)
{
    const PcxReading reading = ReadPcx(bytes);
    if (!reading.ok())
        return false;
    const PcxPicture& picture = reading.picture;
    Image out;
    CreateImage(out, picture.width, picture.height);
    if (out.empty())
        return false;
    // Palette colours are packed once here, so each indexed pixel costs only a lookup.
    std::array<uint16_t, 256> colours{};
    if (picture.colours != PcxColours::TrueColour)
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = PackDisplayColour(picture.palette[3 * i], picture.palette[3 * i + 1], picture.palette[3 * i + 2]);
    const size_t width = static_cast<size_t>(picture.width);
    // With 25 pixels reached at width 10, the rows start at 0, 10 and 20 and the last gets 5
    // pixels; the rest keeps the zeros from CreateImage.
    for (size_t start = 0; start < picture.reached; start += width) {
        // Each row is looked up afresh because the image's pitch can be wider than the picture.
        uint16_t* row = out.row(static_cast<int32_t>(start / width));
        const size_t n = std::min(width, picture.reached - start);
        if (picture.colours == PcxColours::TrueColour) {
            const uint8_t* p = picture.rgb.data() + 3 * start;
            for (size_t x = 0; x < n; ++x, p += 3)
                row[x] = PackDisplayColour(p[0], p[1], p[2]);
        } else {
            const uint8_t* p = picture.indices.data() + start;
            for (size_t x = 0; x < n; ++x)
                row[x] = colours[p[x]];
        }
    }
    image = std::move(out);
    return true;
}

} // namespace tarvek
