#pragma once
// The bytes of a save file: one text record per line, each a tag byte 4, a length byte and the
// characters, and nothing after the last record. A line longer than a length byte can count is
// refused on writing rather than wrapped, and reading takes a file only when every record is
// whole, so a damaged or cut file never reads as a shorter game.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

inline constexpr uint8_t kSaveTextTag = 4;
inline constexpr size_t kMaxSaveLine = 255;
// Far above any game's save; a bigger file is no save of ours.
inline constexpr size_t kMaxSaveFileSize = size_t{4} << 20;

// The records of the lines; nothing when a line is longer than kMaxSaveLine or holds a line
// break or a NUL (it could not be read back as one line).
std::optional<std::vector<uint8_t>> EncodeSaveRecords(std::span<const std::string> lines);

// The lines of the records; nothing for an empty file, a tag other than 4, a record cut short,
// or a line holding a line break or a NUL.
std::optional<std::vector<std::string>> DecodeSaveRecords(std::span<const uint8_t> bytes);

} // namespace tarvek
