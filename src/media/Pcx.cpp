#include "media/Pcx.h"

#include "media/ByteReader.h"
#include "media/PixelFormat.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tarvek {

namespace {

struct PcxLayout {
    int32_t width = 0;
    int32_t height = 0;
    size_t stride = 0; // index bytes per stored row
};

std::optional<PcxLayout> ReadLayout(std::span<const uint8_t> bytes)
{
    ByteReader reader(bytes);
    uint8_t bitsPerPixel = 0, planes = 0;
    uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0, bytesPerLine = 0;
    reader.skip(3);
    reader.u8(bitsPerPixel);
    reader.u16(xMin);
    reader.u16(yMin);
    reader.u16(xMax);
    reader.u16(yMax);
    reader.seek(65);
    reader.u8(planes);
    reader.u16(bytesPerLine);
    if (reader.failed() || bitsPerPixel != 8 || planes != 1)
        return std::nullopt;
    PcxLayout layout;
    layout.width = int32_t{xMax} - int32_t{xMin} + 1;
    layout.height = int32_t{yMax} - int32_t{yMin} + 1;
    if (layout.width < 1 || layout.height < 1 || layout.width > Pcx::MaxSide || layout.height > Pcx::MaxSide)
        return std::nullopt;
    // Rows are stored bytes-per-line long; files that leave the field short of the width are read
    // with rows as long as the width, as the game always read them.
    layout.stride = std::max<size_t>(bytesPerLine, static_cast<size_t>(layout.width));
    return layout;
}

}

bool DecodePcx(std::span<const uint8_t> bytes, Image& image)
{
    if (bytes.size() < Pcx::HeaderSize + Pcx::PaletteSize)
        return false;
    auto layout = ReadLayout(bytes);
    if (!layout)
        return false;
    const auto encoded = bytes.subspan(Pcx::HeaderSize, bytes.size() - Pcx::HeaderSize - Pcx::PaletteSize);
    const auto palette = bytes.last(Pcx::PaletteSize);
    const size_t total = layout->stride * static_cast<size_t>(layout->height);
    // A run byte pair yields at most 63 pixels; a picture far larger than its data could ever
    // fill is not a picture.
    if (total > 32 * encoded.size() + 4096)
        return false;

    std::array<uint16_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = PackDisplayColour(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);

    Image out;
    CreateImage(out, layout->width, layout->height);
    if (out.empty())
        return false;
    const size_t width = static_cast<size_t>(layout->width);
    size_t produced = 0, x = 0;
    int32_t y = 0;
    const uint8_t* p = encoded.data();
    const uint8_t* const end = p + encoded.size();
    while (produced < total && p < end) {
        const uint8_t c = *p++;
        uint8_t index = c;
        size_t run = 1;
        if (c > 192) {
            if (p == end)
                break;
            index = *p++;
            run = c - 192u;
        }
        run = std::min(run, total - produced);
        produced += run;
        const uint16_t colour = colours[index];
        while (run > 0) {
            const size_t inRow = std::min(run, layout->stride - x);
            if (x < width)
                std::fill_n(out.row(y) + x, std::min(inRow, width - x), colour);
            x += inRow;
            run -= inRow;
            if (x == layout->stride) {
                x = 0;
                ++y;
            }
        }
    }
    image = std::move(out);
    return true;
}

} // namespace tarvek
