#pragma once
// A whole file held in memory and read front to back; the tile-set and monster loaders parse
// with it. Reads never leave the buffer: a read past the end copies what is there, zero-fills
// the rest and marks the file as failed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tarvek {

class tmemfile {
public:
    explicit tmemfile(std::vector<uint8_t> buffer) : buffer_(std::move(buffer)) {}

    // Copies dest.size() bytes from the position and advances it; returns the bytes that were there.
    size_t ReadBlock(std::span<uint8_t> dest);
    bool ReadU8(uint8_t& out);
    bool ReadU16(uint16_t& out);
    bool ReadI16(int16_t& out);
    bool ReadI32(int32_t& out);
    // A position past the end is kept (AtEnd is then true); a negative one is refused.
    bool SetPosition(int32_t position);
    bool AtEnd() const { return position_ >= buffer_.size(); }

    size_t Position() const { return position_; }
    size_t Size() const { return buffer_.size(); }
    // True once a read ran past the end or a position was refused.
    bool Failed() const { return failed_; }
    std::span<const uint8_t> Bytes() const { return buffer_; }

private:
    template <typename T> bool ReadLE(T& out);

    std::vector<uint8_t> buffer_;
    size_t position_ = 0;
    bool failed_ = false;
};

// The file the game name stands for in the data folder, whole; nothing when it is missing.
std::unique_ptr<tmemfile> LoadMemoryFile(std::string_view name);
std::unique_ptr<tmemfile> LoadMemoryFileAt(const std::filesystem::path& path);

} // namespace tarvek
