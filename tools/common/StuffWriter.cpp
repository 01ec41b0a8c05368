/*
 * Turns named byte blocks into one archive image and puts it on disk. WriteStuffFile runs the
 * member checks first, then builds the image in memory and hands it to an atomic write, so a
 * refused set never reaches the disk. The checks and the builder take the total from the same size
 * function and therefore agree on the limit.
 */
#include "StuffWriter.h"

#include "media/Stuff.h"
#include "platform/Files.h"

#include <cstring>
#include <stdexcept>

namespace tarvek {

namespace {

constexpr uint64_t MaxArchiveSize = INT32_MAX;

// Summed in 64 bits, so a total past 4 GB is still seen as too large instead of wrapping to a
// small one.
uint64_t ArchiveSize(std::span<const StuffEntry> members)
{
    uint64_t size = tStuff::HeaderSize + members.size() * tStuff::EntrySize;
    for (const auto& member : members)
        size += member.bytes.size();
    return size;
}

bool PrintableAscii(std::string_view name)
{
    for (unsigned char c : name)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// Stores the low 32 bits, lowest byte first: 0x01020304 becomes 04 03 02 01. BuildStuff caps the
// total beforehand, so its sizes and offsets fit.
void PutI32(std::vector<uint8_t>& out, size_t at, uint64_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}

std::string ShownName(std::string_view name)
{
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
    // index outside hex. Byte 0x1B comes out as \x1b.
    for (unsigned char c : name) {
        if (c == '\\') {
            shown += "\\\\";
        } else if (c >= 0x20 && c <= 0x7E) {
            shown += static_cast<char>(c);
        } else {
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        }
    }
    return shown;
}

std::string StuffNameProblem(std::string_view name)
{
    if (name.empty())
        return "a member has an empty name";
    if (name.size() > tStuff::NameSize)
        return "member name \"" + ShownName(name) + "\" is longer than 32 bytes";
    if (!PrintableAscii(name) || !IsLooseOverrideName(name))
        return "member name \"" + ShownName(name) + "\" is not a plain file name of printable ASCII";
    return {};
}

std::string CheckStuffMembers(std::span<const StuffEntry> members)
{
    for (size_t i = 0; i < members.size(); ++i) {
        const std::string& name = members[i].name;
        if (std::string problem = StuffNameProblem(name); !problem.empty())
            return problem;
        // Comparing with earlier members only covers each pair once.
        for (size_t j = 0; j < i; ++j)
            if (StuffNamesEqual(members[j].name, name))
                return "member names \"" + ShownName(members[j].name) + "\" and \"" + ShownName(name)
                    + "\" differ only in letter case";
    }
    if (ArchiveSize(members) > MaxArchiveSize)
        return "the archive would be larger than 2 GB";
    return {};
}

std::vector<uint8_t> BuildStuff(std::span<const StuffEntry> members)
{
    const uint64_t total = ArchiveSize(members);
    if (total > MaxArchiveSize)
        throw std::length_error("archive larger than 2 GB");
    // The zero fill also pads names shorter than their field; a name of full length has no
    // terminator.
    std::vector<uint8_t> out(static_cast<size_t>(total), 0);
    std::memcpy(out.data(), tStuff::Magic.data(), tStuff::Magic.size());
    PutI32(out, tStuff::Magic.size(), members.size());
    // The first member's bytes start right behind the directory, and each later offset adds the
    // sizes before it. An empty member shares its offset with whatever follows.
    uint64_t offset = tStuff::HeaderSize + members.size() * tStuff::EntrySize;
    for (size_t i = 0; i < members.size(); ++i) {
        const auto& member = members[i];
        if (member.name.size() > tStuff::NameSize)
            throw std::length_error("member name longer than 32 bytes: " + member.name);
        const size_t entry = tStuff::HeaderSize + i * tStuff::EntrySize;
        std::memcpy(out.data() + entry, member.name.data(), member.name.size());
        PutI32(out, entry + tStuff::NameSize, member.bytes.size());
        PutI32(out, entry + tStuff::NameSize + 4, offset);
        // An empty vector may return a null data pointer, which memcpy must not be given.
        if (!member.bytes.empty())
            std::memcpy(out.data() + offset, member.bytes.data(), member.bytes.size());
        offset += member.bytes.size();
    }
    return out;
}

bool WriteStuffFile(const std::filesystem::path& path, std::span<const StuffEntry> members, std::string& error)
{
    error = CheckStuffMembers(members);
    if (!error.empty())
        return false;
    if (!WriteFileAtomic(path, BuildStuff(members))) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace tarvek
