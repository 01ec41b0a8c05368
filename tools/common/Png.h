#pragma once
// PNG in and out for the content tools. Whatever libpng can read (palette, grey, 16-bit, with or
// without transparency) arrives as 8-bit RGBA, rows top to bottom, no padding.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvek {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width x height x 4 bytes

    const uint8_t* pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// The largest side a tool accepts; larger headers are refused before anything is allocated.
inline constexpr int kMaxPngSide = 8192;

std::optional<RgbaImage> ReadPng(const std::filesystem::path& path, std::string& error);

enum class PngChannels { Rgba, Rgb };
// Rgb drops the alpha channel (pictures that have no transparency).
bool WritePng(const std::filesystem::path& path, const RgbaImage& image, std::string& error,
              PngChannels channels = PngChannels::Rgba);

} // namespace tarvek
