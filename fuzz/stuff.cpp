// Archive directories and member reads from arbitrary bytes.
#include "media/Stuff.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tarvek;

// Opens the input as an archive and, for each member found by name, reads from its middle and from
// past its end, then fetches it whole and as a picture, ignoring the results.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto archive = tStuff::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz.stuff");
    if (!archive)
        return 0;
    for (const auto& member : archive->Members()) {
        if (archive->FindMember(member.name)) {
            uint8_t block[64];
            archive->SeekMember(member.size / 2);
            archive->ReadBlock(block);
            // A size of 10 seeks to 11; INT32_MAX has no room for one more and seeks to -1.
            archive->SeekMember(member.size < INT32_MAX ? member.size + 1 : -1);
            archive->ReadBlock(block);
        }
        archive->MemberBytes(member.name);
        Image picture;
        archive->LoadPcxMember(member.name, picture);
    }
    archive->FindMember("missing");
    return 0;
}
