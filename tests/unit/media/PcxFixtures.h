#pragma once
// Hand-made PCX files in every layout the game reads: raw scan lines (each plane of each row,
// padding included) stored as literal bytes, a header palette, and a 256-colour trailer or none.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvek {

namespace pcxfixtures {

struct Layout {
    int width = 1;
    int height = 1;
    uint8_t bits = 8;
    uint8_t planes = 1;
    uint16_t bytesPerLine = 0; // 0: just long enough for the width
};

using HeaderPalette = std::array<uint8_t, 48>;
using TrailerPalette = std::array<uint8_t, 768>;

// 16 different colours, none of them dark enough to pack to the colour key.
inline HeaderPalette Sixteen()
{
    HeaderPalette p{};
    for (int i = 0; i < 16; ++i) {
        p[3 * i] = static_cast<uint8_t>(15 * i + 10);
        p[3 * i + 1] = static_cast<uint8_t>(250 - 12 * i);
        p[3 * i + 2] = static_cast<uint8_t>(i % 2 == 0 ? 60 + 8 * i : 220 - 4 * i);
    }
    return p;
}

inline TrailerPalette Ramp()
{
    TrailerPalette p{};
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<uint8_t>(i);
        p[3 * i + 1] = static_cast<uint8_t>(255 - i);
        p[3 * i + 2] = static_cast<uint8_t>(i * 7);
    }
    return p;
}

// Every byte as itself, or as a run of one where it would read as a run.
inline std::vector<uint8_t> Literal(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> out;
    for (uint8_t b : raw) {
        if (b >= 192)
            out.push_back(193);
        out.push_back(b);
    }
    return out;
}

inline std::vector<uint8_t> File(const Layout& layout, const std::vector<uint8_t>& encoded,
                                 const HeaderPalette& header = Sixteen(),
                                 const std::optional<TrailerPalette>& trailer = std::nullopt)
{
    std::vector<uint8_t> out(128, 0);
    auto put16 = [&](size_t at, int v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = layout.bits;
    put16(8, layout.width - 1);
    put16(10, layout.height - 1);
    std::copy(header.begin(), header.end(), out.begin() + 16);
    out[65] = layout.planes;
    put16(66, layout.bytesPerLine ? layout.bytesPerLine : (layout.width * layout.bits + 7) / 8);
    out.insert(out.end(), encoded.begin(), encoded.end());
    if (trailer) {
        out.push_back(12);
        out.insert(out.end(), trailer->begin(), trailer->end());
    }
    return out;
}

} // namespace pcxfixtures

} // namespace tarvek
