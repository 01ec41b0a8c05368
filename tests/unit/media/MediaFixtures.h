/*
 * Builds VSP and PCX files byte by byte in memory and gives a test its own data folder to put them
 * in. Vsp and Pcx return the complete file as bytes, which a test can decode directly, damage
 * first, or store with WriteFile. DataFolderTest points the global data folder at a temporary one
 * and puts the old one back, so tests that change it do not affect each other.
 */
#pragma once
// Builders for the files the media loaders read, and a throw-away data folder.

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvek {

namespace fixtures {

// Appends the low byte first: PutLE(out, 0x1234, 2) adds 0x34, then 0x12. At most 4 bytes may be
// asked for, since a 32-bit value must not be shifted by 32 or more.
inline void PutLE(std::vector<uint8_t>& out, uint32_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The pixel count is not checked against width times height, so the two must be kept in step by
// whoever fills the frame.
struct VspFrame {
    int32_t width;
    int32_t height;
    std::vector<uint16_t> pixels; // row by row, 5-6-5
};

// A frame whose every pixel is colour.
inline VspFrame Solid(int32_t width, int32_t height, uint16_t colour)
{
    return {width, height, std::vector<uint16_t>(static_cast<size_t>(width * height), colour)};
}

// Frames follow the four signature bytes directly, with no count stored; an empty list gives just
// the signature.
inline std::vector<uint8_t> Vsp(const std::vector<VspFrame>& frames)
{
    std::vector<uint8_t> out = {'V', 'S', 'P', 0x10};
    for (const auto& f : frames) {
        PutLE(out, static_cast<uint32_t>(f.width), 4);
        PutLE(out, static_cast<uint32_t>(f.height), 4);
        for (uint16_t p : f.pixels)
            PutLE(out, p, 2);
    }
    return out;
}

// A palette whose 256 colours stay distinct in 5-6-5 and are never black.
inline std::array<uint8_t, 768> TestPalette()
{
    // Red holds the low 5 bits of the index and green the high 3: index 77 gives red 13 << 3 = 104
    // and green 2 << 2 = 8. Five bits of green would lose the lowest of those three, so the
    // colours are distinct in 5-6-5 only.
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<uint8_t>((i & 0x1F) << 3);
        palette[3 * i + 1] = static_cast<uint8_t>((i >> 5) << 2);
        palette[3 * i + 2] = 0x80;
    }
    return palette;
}

// The bounds are inclusive: xMin 10 and xMax 13 make a picture 4 wide.
struct PcxHeader {
    uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    uint16_t bytesPerLine = 0; // 0: the width
    uint8_t bitsPerPixel = 8;
    uint8_t planes = 1;
};

inline std::vector<uint8_t> Pcx(const PcxHeader& h, const std::vector<uint8_t>& encoded,
                                const std::array<uint8_t, 768>& palette = TestPalette())
{
    // The header is 128 bytes, and whatever is not set below stays 0, including its 16-colour
    // palette. The encoded data follows, then the marker 0x0C and the 768 palette bytes.
    std::vector<uint8_t> out(128, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = h.bitsPerPixel;
    auto put16 = [&](size_t at, uint16_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    put16(4, h.xMin);
    put16(6, h.yMin);
    put16(8, h.xMax);
    put16(10, h.yMax);
    out[65] = h.planes;
    put16(66, h.bytesPerLine ? h.bytesPerLine : static_cast<uint16_t>(h.xMax - h.xMin + 1));
    out.insert(out.end(), encoded.begin(), encoded.end());
    out.push_back(0x0C);
    out.insert(out.end(), palette.begin(), palette.end());
    return out;
}

inline void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read straight away.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A fresh data folder for each test, removed afterwards; the previous data folder is restored.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id, suite and test name together keep tests running at the same time out of each
        // other's folders. Anything left under that name is removed first.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path()
            / ("tarvek-media-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        previous_ = DataDir();
        SetDataDir(dir_ / "data");
    }
    void TearDown() override
    {
        // Restore the setting before deleting, so that it does not point at a folder that is gone.
        SetDataDir(previous_);
        fs::remove_all(dir_);
    }
    fs::path data() const { return dir_ / "data"; }

    fs::path dir_;
    fs::path previous_;
};

} // namespace fixtures

} // namespace tarvek
