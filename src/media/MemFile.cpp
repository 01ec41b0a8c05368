/*
 * Parses a file image held in memory, keeping one read position and one failure flag for all
 * reads. Loaders may read many fields and ask Failed once at the end, since no method here clears
 * the flag.
 */
#include "media/MemFile.h"

#include "media/ByteReader.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace tarvek {

size_t tmemfile::ReadBlock(std::span<uint8_t> dest)
{
    // The position may lie past the end; clamping it keeps the subtraction from wrapping round.
    const size_t available = buffer_.size() - std::min(position_, buffer_.size());
    const size_t n = std::min(dest.size(), available);
    if (n > 0)
        std::memcpy(dest.data(), buffer_.data() + position_, n);
    // With 2 bytes left and 4 wanted, 2 are copied, 2 are zeroed and the position ends at the
    // buffer's size.
    if (n < dest.size()) {
        std::fill(dest.begin() + static_cast<ptrdiff_t>(n), dest.end(), uint8_t{0});
        failed_ = true;
    }
    // A short read leaves the position at the end, so AtEnd turns true.
    position_ += n;
    if (n < dest.size())
        position_ = std::max(position_, buffer_.size());
    return n;
}

template <typename T> bool tmemfile::ReadLE(T& out)
{
    ByteReader reader(std::span<const uint8_t>(buffer_).subspan(std::min(position_, buffer_.size())));
    bool ok = false;
    if constexpr (std::is_same_v<T, uint8_t>)
        ok = reader.u8(out);
    else if constexpr (std::is_same_v<T, uint16_t>)
        ok = reader.u16(out);
    else if constexpr (std::is_same_v<T, int16_t>)
        ok = reader.i16(out);
    else
        ok = reader.i32(out);
    // Unlike ReadBlock, a number cut short is not partly delivered: it becomes 0 and the leftover
    // bytes are skipped.
    if (!ok) {
        out = 0;
        failed_ = true;
        position_ = std::max(position_, buffer_.size());
        return false;
    }
    position_ += sizeof(T);
    return true;
}

bool tmemfile::ReadU8(uint8_t& out) { return ReadLE(out); }
bool tmemfile::ReadU16(uint16_t& out) { return ReadLE(out); }
bool tmemfile::ReadI16(int16_t& out) { return ReadLE(out); }
bool tmemfile::ReadI32(int32_t& out) { return ReadLE(out); }

bool tmemfile::SetPosition(int32_t position)
{
    if (position < 0) {
        failed_ = true;
        return false;
    }
    position_ = static_cast<size_t>(position);
    return true;
}

std::unique_ptr<tmemfile> LoadMemoryFileAt(const std::filesystem::path& path)
{
    // The error code form reports a bad path as false instead of throwing, and directories are
    // turned away too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return nullptr;
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return nullptr;
    return std::make_unique<tmemfile>(std::move(*bytes));
}

std::unique_ptr<tmemfile> LoadMemoryFile(std::string_view name)
{
    auto path = ResolveDataPath(name);
    if (!path) {
        LogLine("file %.*s not found", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    return LoadMemoryFileAt(*path);
}

} // namespace tarvek
