/*
 * Packs text lines into tagged, length-prefixed records and unpacks them again. Both directions
 * apply the same one-line test and stop at the first bad record without a partial result.
 */
#include "actors/saves/SaveRecords.h"

#include <string_view>

namespace tarvek {

namespace {
// The length 3 is spelled out because a plain literal would end at the NUL and leave it out of the
// search.
bool IsOneLine(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }
} // namespace

std::optional<std::vector<uint8_t>> EncodeSaveRecords(std::span<const std::string> lines)
{
    std::vector<uint8_t> bytes;
    for (const std::string& line : lines) {
        if (line.size() > kMaxSaveLine || !IsOneLine(line))
            return std::nullopt;
        bytes.push_back(kSaveTextTag);
        bytes.push_back(static_cast<uint8_t>(line.size()));
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    return bytes;
}

std::optional<std::vector<std::string>> DecodeSaveRecords(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return std::nullopt;
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] != kSaveTextTag || at + 1 >= bytes.size())
            return std::nullopt;
        const size_t length = bytes[at + 1];
        at += 2;
        // The tag test keeps at within the size, so the subtraction cannot wrap. The bytes 4, 3,
        // 'a', 'b' leave 2 for a length of 3 and are refused.
        if (length > bytes.size() - at)
            return std::nullopt;
        std::string line(reinterpret_cast<const char*>(bytes.data() + at), length);
        if (!IsOneLine(line))
            return std::nullopt;
        lines.push_back(std::move(line));
        at += length;
    }
    return lines;
}

} // namespace tarvek
