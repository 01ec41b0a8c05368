#pragma once
// A ".stuff" archive: the magic "Stuffs32", a signed member count, a directory of 40-byte entries
// (32-byte name, signed size, signed absolute offset) and the members' raw bytes. An archive of
// up to a few megabytes is read into memory whole when it opens; of a larger one (the title
// pictures) only the directory is, and each member when it is first asked for, kept from then
// on. Members are never written out as loose copies in the working folder.

#include "media/Image.h"
#include "platform/Files.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class SoundBuffer;

struct StuffMember {
    std::string name; // as stored, up to 32 bytes
    int32_t size = 0;
    int32_t offset = 0;
    bool readable = false; // false when size or offset leave the file
};

class tStuff {
public:
    static constexpr std::string_view Magic = "Stuffs32";
    static constexpr size_t HeaderSize = 12;
    static constexpr size_t EntrySize = 40;
    static constexpr size_t NameSize = 32;

    // Archives up to this size are read whole when they open.
    static constexpr size_t WholeReadLimit = size_t{2} << 20;

    // Nothing when the file is missing, its magic is wrong or its directory does not fit in it.
    static std::unique_ptr<tStuff> Open(const std::filesystem::path& path, size_t wholeReadLimit = WholeReadLimit);
    // The archive of that name in the data folder.
    static std::unique_ptr<tStuff> OpenData(std::string_view name);
    static std::unique_ptr<tStuff> FromBytes(std::vector<uint8_t> bytes, std::string archiveName);

    tStuff(const tStuff&) = delete;
    tStuff& operator=(const tStuff&) = delete;

    const std::string& ArchiveName() const { return archiveName_; }
    int32_t MemberCount() const { return static_cast<int32_t>(members_.size()); }
    const std::vector<StuffMember>& Members() const { return members_; }

    // Selects the first readable member whose name equals the request ignoring ASCII case. A
    // miss clears the selection, so nothing can read the member found before. A member that can
    // no longer be read from the file (it was cut short meanwhile) becomes unreadable.
    bool FindMember(std::string_view name);
    // Positions the read cursor inside the selected member; false past its end or with none.
    bool SeekMember(int32_t position);
    // Copies from the cursor; returns the bytes copied (fewer at the member's end).
    size_t ReadBlock(std::span<uint8_t> dest);
    // The selected member's bytes (empty with none) and its entry (nothing with none).
    std::span<const uint8_t> CurrentMember() const;
    const StuffMember* CurrentEntry() const { return current_; }

    // The member's bytes straight from the archive.
    std::optional<std::vector<uint8_t>> MemberBytes(std::string_view name);
    // What the game's readers used to extract: a loose file of that name in the data folder wins
    // over the member (and is left where it is), else the member's bytes.
    std::optional<std::vector<uint8_t>> ReadMember(std::string_view name);
    std::optional<std::vector<std::string>> ReadMemberLines(std::string_view name);

    // Decodes a PCX member into image; a missing or malformed member leaves it unchanged.
    // colourKey is accepted for the callers' sake: 0 is the key of every image anyway.
    bool LoadPcxMember(std::string_view name, Image& image, bool colourKey = false);
    bool LoadWaveMember(std::string_view name, SoundBuffer& buffer);

private:
    tStuff(std::vector<uint8_t> bytes, std::string archiveName, std::vector<StuffMember> members);
    // Reads the member from the file when the archive was not read whole; false when it cannot.
    bool Fetch(StuffMember& member);

    std::vector<uint8_t> bytes_;          // the whole archive, or nothing when read member by member
    std::optional<RandomAccessFile> file_; // open while members are read one by one
    std::vector<std::vector<uint8_t>> fetched_; // those members, by directory index
    std::vector<bool> isFetched_;
    std::string archiveName_;
    std::vector<StuffMember> members_;
    const StuffMember* current_ = nullptr;
    size_t cursor_ = 0;
};

// Member names compare ignoring ASCII letter case, without any path handling.
bool StuffNamesEqual(std::string_view a, std::string_view b);

// A loose file may stand in for a member only under a plain name: no separators, no "..", not
// hidden.
bool IsLooseOverrideName(std::string_view name);

} // namespace tarvek
