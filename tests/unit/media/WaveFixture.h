#pragma once
// Hand-built WAV members: the canonical header with every field settable, so a test can break
// exactly one of them.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvek {

struct WaveSpec {
    std::string riff = "RIFF";
    std::string wave = "WAVE";
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;       // all 32 bits are written at 24
    uint32_t average = 0;        // 0: rate * channels * bits / 8
    uint16_t bits = 16;
    uint32_t frames = 100;
    int64_t dataSize = -1;       // -1: the real size of the samples
    size_t cut = 0;              // bytes removed from the end of the member
    uint32_t fmtExtra = 0;       // bytes after the 16 of "fmt " (the first two: their count - 2)
    std::string chunkBefore;     // a chunk of 5 bytes (padded to 6) between "fmt " and "data"
};

inline std::vector<uint8_t> MakeWave(const WaveSpec& spec)
{
    std::vector<uint8_t> out;
    auto text = [&](const std::string& s) { out.insert(out.end(), s.begin(), s.begin() + 4); };
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const uint32_t block = spec.channels * spec.bits / 8;
    const uint32_t bytes = spec.frames * block;
    const uint32_t average = spec.average ? spec.average : spec.rate * block;
    text(spec.riff);
    u32(36 + bytes);
    text(spec.wave);
    text("fmt ");
    u32(16 + spec.fmtExtra);
    u16(spec.tag);
    u16(spec.channels);
    u32(spec.rate);
    u32(average);
    u16(block);
    u16(spec.bits);
    for (uint32_t i = 0; i < spec.fmtExtra; ++i)
        out.push_back(i == 0 ? static_cast<uint8_t>(spec.fmtExtra - 2) : i == 1 ? 0 : static_cast<uint8_t>(0xA0 + i));
    if (spec.fmtExtra % 2)
        out.push_back(0);
    if (!spec.chunkBefore.empty()) {
        text(spec.chunkBefore);
        u32(5);
        for (int i = 0; i < 6; ++i)
            out.push_back(static_cast<uint8_t>(0xD0 + i));
    }
    text("data");
    u32(spec.dataSize < 0 ? bytes : static_cast<uint32_t>(spec.dataSize));
    for (uint32_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(i * 7 + 3));
    out.resize(out.size() - std::min(spec.cut, out.size()));
    return out;
}

} // namespace tarvek
