/*
 * Appends integers and text to a growing byte buffer, lowest byte first on any host; text gets
 * neither a length nor a terminator.
 */
#pragma once
// Little-endian output for the format writers, the counterpart of ByteReader.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tarvek {

class ByteWriter {
public:
    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(uint16_t v) { put(v, 2); }
    void u32(uint32_t v) { put(v, 4); }
    void i32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
    void text(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    void u16s(std::span<const uint16_t> values)
    {
        for (uint16_t v : values)
            u16(v);
    }

    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    // Writes the low count bytes of v: 0x1234 with count 2 gives 0x34, 0x12.
    void put(uint32_t v, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    std::vector<uint8_t> bytes_;
};

} // namespace tarvek
