#pragma once
// The data folder and the save folder. The game names files Windows-style ("Art16\letter.vsp",
// any letter case); they are resolved under the data folder component by component, ignoring
// case, and never outside it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

namespace fs = std::filesystem;

void SetDataDir(const fs::path& dir);
const fs::path& DataDir();

// True for a relative name whose components are all plain names: no "..", no ".", not absolute,
// no drive letter, no empty component. Backslashes count as separators.
bool IsSafeRelativeName(std::string_view name);
// True for a single plain file name (save names the player types): no separators at all.
bool IsPlainFileName(std::string_view name);

// The existing file the game name stands for, or nothing when it is missing or unsafe. A symbolic
// link is followed only while it leads to a file inside the folder.
std::optional<fs::path> ResolveDataPath(std::string_view name);
// The same against another folder.
std::optional<fs::path> ResolveIn(const fs::path& dir, std::string_view name);
// Files larger than this are refused: every file the game or its tools read is far smaller, and
// a device or a pipe must not read until memory runs out.
inline constexpr size_t kMaxReadFileSize = size_t{512} << 20;
// The whole file in one read of its size; nothing when it cannot be opened or read, is a folder,
// or holds more than limit bytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path, size_t limit = kMaxReadFileSize);
std::optional<std::vector<uint8_t>> ReadDataFile(std::string_view name);

// A regular file kept open for reading pieces of it anywhere (an archive read member by member).
class RandomAccessFile {
public:
    // Nothing when it cannot be opened or is no regular file.
    static std::optional<RandomAccessFile> Open(const fs::path& path);
    RandomAccessFile(RandomAccessFile&& other) noexcept;
    RandomAccessFile& operator=(RandomAccessFile&& other) noexcept;
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;
    ~RandomAccessFile();

    // The size when it was opened.
    uint64_t Size() const { return size_; }
    // Exactly dest.size() bytes from offset; false on an error or when the file ends before.
    bool ReadAt(std::span<uint8_t> dest, uint64_t offset) const;

private:
    RandomAccessFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    int fd_ = -1;
    uint64_t size_ = 0;
};

void SetSaveDir(const fs::path& dir);
// Created on first use.
const fs::path& SaveDir();
// Writes to a new temporary file beside the target (made with a unique name, never through a
// link), syncs it, renames it over the target and syncs the folder, so a crash never leaves half
// a file. On failure the temporary is gone and the target is as it was. A link at the target
// itself is replaced, not written through.
bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes);
// Regular, non-hidden files in dir whose names match the mask ('*' and '?', letter case
// ignored), sorted ignoring case.
std::vector<std::string> ListFiles(const fs::path& dir, std::string_view mask);
bool MatchMask(std::string_view name, std::string_view mask);

} // namespace tarvek
