#pragma once
// Tagged record files (item files, save games): each value is one tag byte and its value.
//   tag 0 a boolean byte (1 is true), 1 a byte, 2 a 16-bit and 3 a 32-bit little-endian
//   integer, 4 a text of one length byte and that many characters.
// Reading never leaves the bytes: the end of the file reads as tag 254, a value cut short or an
// unknown tag as 255, and nothing is read after that.

#include "media/ByteReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

enum TagCode : uint8_t {
    kTagFlag = 0,
    kTagByte = 1,
    kTagWord = 2,
    kTagInt = 3,
    kTagText = 4,
    kTagEnd = 254,
    kTagError = 255,
};

struct TaggedValue {
    uint8_t tag = kTagEnd;
    int32_t number = 0; // tags 0 to 3 (a word is signed)
    std::string text;   // tag 4
};

class TaggedReader {
public:
    explicit TaggedReader(std::span<const uint8_t> data) : reader_(data) {}

    // The next value whole, whatever its tag, so a value of an unexpected tag is passed over
    // rather than read as the tags that follow it.
    TaggedValue Next();
    size_t Position() const { return reader_.position(); }
    bool Stopped() const { return stopped_; }

private:
    ByteReader reader_;
    bool stopped_ = false;
};

class TaggedWriter {
public:
    void Flag(uint8_t value) { put(kTagFlag, value, 1); }
    void Byte(uint8_t value) { put(kTagByte, value, 1); }
    void Word(int16_t value) { put(kTagWord, static_cast<uint16_t>(value), 2); }
    void Int(int32_t value) { put(kTagInt, static_cast<uint32_t>(value), 4); }
    // False (and nothing written) for a text longer than 255 characters.
    bool Text(std::string_view text);
    void Raw(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void put(uint8_t tag, uint32_t value, int width);

    std::vector<uint8_t> bytes_;
};

} // namespace tarvek
