// Archive directories and member reads from arbitrary bytes, read whole and member by member
// from a file: both ways must take or refuse the same archives and give the same members.
#include "media/Stuff.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tarvek;

namespace {

// The bytes as a file of their own, in memory; -1 when none can be made.
int FileOf(const uint8_t* data, size_t size)
{
    const int fd = memfd_create("fuzz.stuff", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto archive = tStuff::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz.stuff");
    const int fd = FileOf(data, size);
    std::unique_ptr<tStuff> pieces;
    if (fd >= 0) {
        pieces = tStuff::Open("/proc/self/fd/" + std::to_string(fd), 0);
        if (static_cast<bool>(pieces) != static_cast<bool>(archive))
            std::abort();
    }
    if (!archive) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    for (const auto& member : archive->Members()) {
        if (archive->FindMember(member.name)) {
            uint8_t block[64];
            archive->SeekMember(member.size / 2);
            archive->ReadBlock(block);
            archive->SeekMember(member.size < INT32_MAX ? member.size + 1 : -1);
            archive->ReadBlock(block);
        }
        if (pieces && pieces->MemberBytes(member.name) != archive->MemberBytes(member.name))
            std::abort();
        archive->MemberBytes(member.name);
        Image picture;
        archive->LoadPcxMember(member.name, picture);
    }
    archive->FindMember("missing");
    if (fd >= 0)
        ::close(fd);
    return 0;
}
