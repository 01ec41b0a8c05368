/*
 * Decodes integers, strings and sub-views from a byte span through a cursor that moves only when a
 * request succeeds. The reads share one length check against remaining() and one failure flag that
 * no method clears, so a caller can make a run of reads and test failed() once at the end. The
 * cursor stays at or before the end, which keeps the subtraction in remaining() from wrapping.
 */
#pragma once
// Bounds-checked little-endian reading over a byte span. Every read past the end fails, leaves
// the output untouched and marks the reader as failed; nothing ever reads outside the span.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace tarvek {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    size_t position() const { return pos_; }
    size_t size() const { return data_.size(); }
    size_t remaining() const { return data_.size() - pos_; }
    bool failed() const { return failed_; }
    bool atEnd() const { return pos_ >= data_.size(); }

    // The end itself is a valid target: seeking to size() succeeds and makes atEnd() true.
    bool seek(size_t pos)
    {
        if (pos > data_.size())
            return fail();
        pos_ = pos;
        return true;
    }
    bool skip(size_t n) { return n <= remaining() ? (pos_ += n, true) : fail(); }

    bool u8(uint8_t& out) { return readLE(out); }
    bool u16(uint16_t& out) { return readLE(out); }
    bool i16(int16_t& out) { return readLE(out); }
    bool u32(uint32_t& out) { return readLE(out); }
    bool i32(int32_t& out) { return readLE(out); }

    // A view of the next n bytes.
    bool bytes(size_t n, std::span<const uint8_t>& out)
    {
        if (n > remaining())
            return fail();
        out = data_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    bool text(size_t n, std::string& out)
    {
        std::span<const uint8_t> view;
        if (!bytes(n, view))
            return false;
        out.assign(reinterpret_cast<const char*>(view.data()), view.size());
        return true;
    }

private:
    // Adds the bytes up from the lowest, so the result does not depend on the machine's byte
    // order: 34 12 gives 0x1234. The sum is built unsigned and its bits are then copied into T, so
    // FF FF read as int16_t gives -1.
    template <typename T> bool readLE(T& out)
    {
        if (sizeof(T) > remaining())
            return fail();
        using U = std::make_unsigned_t<T>;
        U v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v = static_cast<U>(v | static_cast<U>(static_cast<U>(data_[pos_ + i]) << (8 * i)));
        std::memcpy(&out, &v, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool fail()
    {
        failed_ = true;
        return false;
    }

    // Borrowed, not owned: the bytes must outlive the reader and the views that bytes() hands out.
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool failed_ = false;
};

} // namespace tarvek
