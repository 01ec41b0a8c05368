/*
 * Parses an archive's directory into a member list and serves members by name, either out of the
 * whole archive held in memory or out of a file kept open. Both ways of opening go through
 * ReadDirectory, which settles which entries lie inside the file; later reads rely on that verdict
 * and do not check the bounds again. FindMember selects a member and rewinds the cursor, and
 * CurrentMember, SeekMember and ReadBlock then work on that selection. The by-name readers built
 * on FindMember move the same selection, so a caller reading in blocks must not mix them in.
 */
#include "media/Stuff.h"

#include "media/ByteReader.h"
#include "media/Pcx.h"
#include "media/TextLines.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstring>

namespace tarvek {

namespace {

// The directory as stored, or nothing when the header or the directory does not fit the bytes.
// The bytes are the archive's start, at least its header and directory; fileSize is its length.
std::optional<std::vector<StuffMember>> ReadDirectory(std::span<const uint8_t> bytes, int64_t fileSize,
                                                      const std::string& archiveName)
{
    ByteReader reader(bytes);
    std::string magic;
    if (!reader.text(tStuff::Magic.size(), magic) || magic != tStuff::Magic) {
        LogLine("archive %s: not a stuff archive", archiveName.c_str());
        return std::nullopt;
    }
    int32_t count = 0;
    // Dividing the bytes left, rather than multiplying the count, cannot overflow and bounds the
    // allocation below. With 88 bytes after the header, 88 / 40 gives 2, so a count of 3 is
    // refused.
    if (!reader.i32(count) || count < 0 || static_cast<size_t>(count) > reader.remaining() / tStuff::EntrySize) {
        LogLine("archive %s: member count %d does not fit the file", archiveName.c_str(), count);
        return std::nullopt;
    }
    // First byte after the directory: 12 + 2 * 40 = 92 for two members. Done in 64 bits because a
    // large count times 40 exceeds 32.
    const int64_t dataStart = static_cast<int64_t>(tStuff::HeaderSize) + int64_t{count} * int64_t{tStuff::EntrySize};
    std::vector<StuffMember> members(static_cast<size_t>(count));
    for (auto& member : members) {
        std::span<const uint8_t> field;
        reader.bytes(tStuff::NameSize, field);
        // A name of exactly 32 characters has no terminator.
        const auto* chars = reinterpret_cast<const char*>(field.data());
        member.name.assign(chars, strnlen(chars, tStuff::NameSize));
        reader.i32(member.size);
        reader.i32(member.offset);
        // The sum is widened first, since two large 32-bit values could wrap and pass. An entry
        // that fails stays in the list, only marked, and the other members remain usable.
        member.readable = member.size >= 0 && member.offset >= dataStart
            && int64_t{member.offset} + int64_t{member.size} <= fileSize;
        if (!member.readable)
            LogLine("archive %s: member %s (size %d at %d) lies outside the file", archiveName.c_str(),
                    member.name.c_str(), member.size, member.offset);
    }
    return members;
}


}

bool StuffNamesEqual(std::string_view a, std::string_view b)
{
    return EqualsIgnoreCase(a, b);
}

// The first character is looked at only once IsPlainFileName has accepted the name.
bool IsLooseOverrideName(std::string_view name)
{
    return IsPlainFileName(name) && name.front() != '.';
}

tStuff::tStuff(std::vector<uint8_t> bytes, std::string archiveName, std::vector<StuffMember> members)
    : bytes_(std::move(bytes)), archiveName_(std::move(archiveName)), members_(std::move(members))
{
}

std::unique_ptr<tStuff> tStuff::FromBytes(std::vector<uint8_t> bytes, std::string archiveName)
{
    // The length is taken and the directory parsed before bytes is moved from; the entries hold
    // their own copies of the names.
    auto members = ReadDirectory(bytes, static_cast<int64_t>(bytes.size()), archiveName);
    if (!members)
        return nullptr;
    return std::unique_ptr<tStuff>(new tStuff(std::move(bytes), std::move(archiveName), std::move(*members)));
}

std::unique_ptr<tStuff> tStuff::Open(const std::filesystem::path& path, size_t wholeReadLimit)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        LogLine("archive %s: not found", path.c_str());
        return nullptr;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // Small files, files over kMaxReadFileSize and a failed size query all go on to ReadWholeFile
    // below.
    if (!ec && size > wholeReadLimit && size <= kMaxReadFileSize) {
        // Only the directory now: a member is read when it is asked for.
        auto file = RandomAccessFile::Open(path);
        if (!file) {
            LogLine("archive %s: cannot be read", path.c_str());
            return nullptr;
        }
        const auto fileSize = static_cast<int64_t>(file->Size());
        std::vector<uint8_t> head(HeaderSize);
        if (!file->ReadAt(head, 0))
            head.clear();
        int32_t count = 0;
        if (head.size() == HeaderSize)
            std::memcpy(&count, head.data() + Magic.size(), sizeof count);
        // A count that does not fit the file is left to the directory reader to refuse and name.
        if (count > 0 && int64_t{count} <= (fileSize - static_cast<int64_t>(HeaderSize)) / static_cast<int64_t>(EntrySize)) {
            head.resize(HeaderSize + static_cast<size_t>(count) * EntrySize);
            // After a failed read the buffer shrinks back to the header, so the positive count no
            // longer fits and ReadDirectory refuses it instead of parsing half-filled entries.
            if (!file->ReadAt(head, 0))
                head.resize(HeaderSize);
        }
        auto members = ReadDirectory(head, fileSize, path.string());
        if (!members)
            return nullptr;
        std::unique_ptr<tStuff> archive(new tStuff({}, path.string(), std::move(*members)));
        // A set file_ is what switches Fetch and CurrentMember to reading member by member; bytes_
        // stays empty then.
        archive->file_ = std::move(file);
        archive->fetched_.resize(archive->members_.size());
        // A separate flag is needed because a fetched member of size 0 looks the same as one not
        // fetched yet.
        archive->isFetched_.resize(archive->members_.size());
        return archive;
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        LogLine("archive %s: cannot be read", path.c_str());
        return nullptr;
    }
    return FromBytes(std::move(*bytes), path.string());
}

std::unique_ptr<tStuff> tStuff::OpenData(std::string_view name)
{
    auto path = ResolveDataPath(name);
    if (!path) {
        LogLine("archive %.*s: not found in the data folder", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    return Open(*path);
}

bool tStuff::Fetch(StuffMember& member)
{
    if (!file_)
        return true;
    // The index comes from the address, so member must be an element of members_ itself, not a
    // copy.
    const auto index = static_cast<size_t>(&member - members_.data());
    if (isFetched_[index])
        return true;
    std::vector<uint8_t> bytes(static_cast<size_t>(member.size));
    if (!file_->ReadAt(bytes, static_cast<uint64_t>(member.offset))) {
        LogLine("archive %s: member %s can no longer be read from the file", archiveName_.c_str(), member.name.c_str());
        member.readable = false;
        return false;
    }
    fetched_[index] = std::move(bytes);
    isFetched_[index] = true;
    return true;
}

bool tStuff::FindMember(std::string_view name)
{
    current_ = nullptr;
    cursor_ = 0;
    for (auto& member : members_) {
        // The order matters: Fetch allocates member.size bytes, which only readable guarantees is
        // not negative. If the fetch fails, the search goes on to a later entry of the same name.
        if (member.readable && StuffNamesEqual(member.name, name) && Fetch(member)) {
            current_ = &member;
            return true;
        }
    }
    return false;
}

// Returns a view into the archive's own storage, not a copy, so it must not outlive the archive.
std::span<const uint8_t> tStuff::CurrentMember() const
{
    if (!current_)
        return {};
    if (file_)
        return fetched_[static_cast<size_t>(current_ - members_.data())];
    return std::span<const uint8_t>(bytes_).subspan(static_cast<size_t>(current_->offset),
                                                    static_cast<size_t>(current_->size));
}

bool tStuff::SeekMember(int32_t position)
{
    // The position just past the last byte is allowed: with size 10, 10 is accepted and 11 is not.
    // A refused seek leaves the cursor where it was.
    if (!current_ || position < 0 || position > current_->size)
        return false;
    cursor_ = static_cast<size_t>(position);
    return true;
}

size_t tStuff::ReadBlock(std::span<uint8_t> dest)
{
    auto member = CurrentMember();
    // With 10 bytes, the cursor at 8 and room for 4, this gives 2; the next call gives 0. With no
    // selection the span is empty and the result is also 0.
    const size_t n = std::min(dest.size(), member.size() - std::min(cursor_, member.size()));
    if (n > 0)
        std::memcpy(dest.data(), member.data() + cursor_, n);
    cursor_ += n;
    return n;
}

std::optional<std::vector<uint8_t>> tStuff::MemberBytes(std::string_view name)
{
    if (!FindMember(name))
        return std::nullopt;
    auto member = CurrentMember();
    return std::vector<uint8_t>(member.begin(), member.end());
}

std::optional<std::vector<uint8_t>> tStuff::ReadMember(std::string_view name)
{
    // A loose file is returned without touching the selection or cursor; only the fallback to
    // MemberBytes changes them.
    if (IsLooseOverrideName(name)) {
        if (auto loose = ReadDataFile(name))
            return loose;
    }
    return MemberBytes(name);
}

std::optional<std::vector<std::string>> tStuff::ReadMemberLines(std::string_view name)
{
    auto bytes = ReadMember(name);
    if (!bytes)
        return std::nullopt;
    return SplitLines(*bytes);
}

// Goes straight to the archive, so unlike ReadMember it does not look for a loose file. The member
// stays selected even when decoding fails.
bool tStuff::LoadPcxMember(std::string_view name, Image& image, bool)
{
    if (!FindMember(name)) {
        LogLine("archive %s: picture %.*s not found", archiveName_.c_str(), static_cast<int>(name.size()), name.data());
        return false;
    }
    if (!DecodePcx(CurrentMember(), image)) {
        LogLine("archive %s: picture %.*s is not a picture the game reads", archiveName_.c_str(),
                static_cast<int>(name.size()), name.data());
        return false;
    }
    return true;
}

} // namespace tarvek
