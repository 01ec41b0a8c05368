/*
 * Maps game file names onto real files below a folder, reads them whole or in pieces, and replaces
 * save files in one step. A name is first checked as text, then walked through the folder one
 * component at a time, and the result is accepted only after its links are followed; ReadDataFile
 * joins that path to the whole-file reader. The data and save folders are process-wide state, so a
 * folder set later affects only later calls. System calls here report failure through return
 * values, and a descriptor always has one owner that closes it.
 */
#include "platform/Files.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarvek {

namespace {
fs::path gDataDir = ".";
fs::path gSaveDir;
bool gSaveDirReady = false;

// Splits at both kinds of slash and keeps empty parts, which IsSafeRelativeName relies on: "/a"
// gives "" and "a", "a\" gives "a" and "", and an empty name gives one empty part. The parts are
// views into name and live no longer than its characters.
std::vector<std::string_view> Components(std::string_view name)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// True when path, with every symbolic link followed, still lies inside dir: a link in the data
// folder may point at another of its files, never at one outside it.
bool LeadsInto(const fs::path& dir, const fs::path& path)
{
    std::error_code ec;
    const fs::path root = fs::canonical(dir, ec);
    if (ec)
        return false;
    const fs::path target = fs::canonical(path, ec);
    if (ec)
        return false;
    // Compares whole path components, not characters, so with root /data the target /data-old/x
    // differs at the first name and is refused. The folder itself is refused too, since something
    // must remain after the root.
    auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return r == root.end() && t != target.end();
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Hands the descriptor over: it is no longer closed here.
    void Release() { fd_ = -1; }
    // Closes now, so a failed close can be reported.
    bool Close()
    {
        // The member is cleared before the close, so the destructor cannot close the same number
        // again, even when this close fails. With nothing held the result is true.
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal may interrupt the call before any byte is written; that is no error, so the
        // same bytes are tried again. A short write is handled below by dropping what was taken
        // and looping.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

// A temporary name beside the target that no one else can have made: hidden, so save and file
// lists never show it, and short enough for any target name.
fs::path TemporaryName(const fs::path& path, uint64_t salt)
{
    static const char hex[] = "0123456789abcdef";
    // Cutting the name at 200 bytes bounds the result: 1 + 200 + 1 + 16 hex digits + 4 for the
    // ending is at most 222 bytes.
    std::string name = "." + path.filename().string().substr(0, 200) + ".";
    for (int i = 0; i < 16; ++i)
        name += hex[(salt >> (4 * i)) & 15];
    name += ".tmp";
    return path.parent_path() / name;
}

// Creates the temporary file itself, never through a link or over a file already there.
int CreateTemporary(const fs::path& path, fs::path& temp)
{
    static std::mt19937_64 random{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = TemporaryName(path, random());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name that is already taken is worth another salt; any other error, such as a
        // missing folder, would come back for each name and is returned at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool SyncFolder(const fs::path& dir)
{
    // A target given as a bare file name has an empty parent path, which stands for the current
    // folder.
    Descriptor folder(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.ok())
        return false;
    // Some file systems cannot sync a folder at all; the rename stands there anyway.
    return ::fsync(folder.get()) == 0 || errno == EINVAL;
}

fs::path DefaultSaveDir()
{
    // A relative XDG_DATA_HOME is ignored, because the save folder would then move with the
    // current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "tarvek";
    if (const char* home = std::getenv("HOME"); home && home[0])
        return fs::path(home) / ".local" / "share" / "tarvek";
    return fs::current_path() / "saves";
}
}

void SetDataDir(const fs::path& dir) { gDataDir = dir; }
const fs::path& DataDir() { return gDataDir; }

bool IsSafeRelativeName(std::string_view name)
{
    // The system calls take C strings, so a zero byte inside the name would cut the path short
    // after the checks had seen all of it.
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    for (std::string_view part : Components(name))
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}

bool IsPlainFileName(std::string_view name)
{
    return IsSafeRelativeName(name) && name.find_first_of("/\\") == std::string_view::npos;
}

// An exact match wins at each level; otherwise the folder is scanned and the first entry equal but
// for case is taken. The choice is final: a later component that is missing there does not send
// the search back to a sibling folder.
std::optional<fs::path> ResolveIn(const fs::path& dir, std::string_view name)
{
    if (!IsSafeRelativeName(name))
        return std::nullopt;
    fs::path current = dir;
    std::error_code ec;
    for (std::string_view part : Components(name)) {
        fs::path exact = current / std::string(part);
        // Looks at the entry itself, not at what a link points to, so a dangling link counts as
        // found here and is turned down by the regular-file check at the end.
        if (fs::exists(fs::symlink_status(exact, ec))) {
            current = exact;
            continue;
        }
        bool found = false;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (EqualsIgnoreCase(it->path().filename().string(), part)) {
                current = it->path();
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    if (!fs::is_regular_file(current, ec) || !LeadsInto(dir, current))
        return std::nullopt;
    return current;
}

std::optional<fs::path> ResolveDataPath(std::string_view name) { return ResolveIn(gDataDir, name); }

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path, size_t limit)
{
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.ok())
        return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    // A regular file is read by its size; pipes and devices report none and are read in blocks,
    // but never past the limit (a device such as /dev/zero never ends).
    const bool sized = S_ISREG(info.st_mode);
    if (sized && static_cast<uint64_t>(info.st_size) > limit)
        return std::nullopt;
    // One byte over the limit is enough to tell a file that is too long.
    const size_t cap = limit < SIZE_MAX ? limit + 1 : limit;
    std::vector<uint8_t> bytes;
    size_t used = 0;
    // The byte after a regular file's size only finds its end (or that it grew meanwhile).
    bytes.resize(sized ? static_cast<size_t>(info.st_size) + 1 : std::min<size_t>(cap, 65536));
    for (;;) {
        // A full buffer must grow or fail before the next read, since a read of zero bytes returns
        // 0 and would look like the end of the file. The buffer never exceeds cap, so one filled
        // to cap holds limit + 1 bytes and is refused. A regular file of 10 bytes starts with 11,
        // reads 10, then gets 0 and leaves without growing.
        if (used == bytes.size()) {
            if (used > limit)
                return std::nullopt;
            bytes.resize(std::min(cap, std::max<size_t>(used * 2, 65536)));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        used += static_cast<size_t>(n);
    }
    if (used > limit)
        return std::nullopt;
    bytes.resize(used);
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadDataFile(std::string_view name)
{
    auto path = ResolveDataPath(name);
    if (!path)
        return std::nullopt;
    return ReadWholeFile(*path);
}

std::optional<RandomAccessFile> RandomAccessFile::Open(const fs::path& path)
{
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!file.ok() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    RandomAccessFile opened(file.get(), static_cast<uint64_t>(info.st_size));
    // Ownership has passed to opened; without this both objects would close the same descriptor on
    // return.
    file.Release();
    return opened;
}

RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_)
{
}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept
{
    // Without this test a self-assignment would close the very descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

RandomAccessFile::~RandomAccessFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Each read names its own offset and leaves the descriptor's position alone, so calls do not
// depend on their order. After a false result dest may be partly filled. An empty dest succeeds
// whatever the offset.
bool RandomAccessFile::ReadAt(std::span<uint8_t> dest, uint64_t offset) const
{
    while (!dest.empty()) {
        // A larger offset would turn negative in the cast to off_t; it is tested on each round
        // because offset advances.
        if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
            return false;
        const ssize_t n = ::pread(fd_, dest.data(), dest.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        dest = dest.subspan(static_cast<size_t>(n));
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

void SetSaveDir(const fs::path& dir)
{
    gSaveDir = dir;
    // Makes the next SaveDir call create the new folder; nothing is created here.
    gSaveDirReady = false;
}

const fs::path& SaveDir()
{
    if (gSaveDir.empty())
        gSaveDir = DefaultSaveDir();
    if (!gSaveDirReady) {
        std::error_code ec;
        fs::create_directories(gSaveDir, ec);
        gSaveDirReady = true;
    }
    return gSaveDir;
}

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes)
{
    fs::path temp;
    // The temporary shares the target's folder because rename can replace a file only within one
    // file system.
    Descriptor file(CreateTemporary(path, temp));
    if (!file.ok())
        return false;
    bool ok = WriteAll(file.get(), bytes);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // a file whose contents were never stored.
    ok = ok && ::fsync(file.get()) == 0;
    // Close stands first so that it runs even when an earlier step failed.
    ok = file.Close() && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(path.parent_path());
}

// Matches the whole name. For "aab" against "*ab" the star first takes nothing, "a" matches and
// "b" fails on the second "a"; the star then takes one character and "ab" matches the rest. A dot
// has no special meaning, so "*.*" does not match a name without one.
bool MatchMask(std::string_view name, std::string_view mask)
{
    // Iterative '*' matching with one backtrack point: linear enough for file names.
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            // Only the latest star is retried: it takes one more character of the name, and the
            // mask resumes just after it.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over when the name is used up match nothing, so "a*" accepts "a".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// A folder that cannot be opened gives an empty list, the same as one without matches.
std::vector<std::string> ListFiles(const fs::path& dir, std::string_view mask)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !it->is_regular_file(ec))
            continue;
        if (MatchMask(name, mask))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
    });
    return names;
}

} // namespace tarvek
