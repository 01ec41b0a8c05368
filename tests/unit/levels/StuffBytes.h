/*
 * Writes the magic, the member count, a table of fixed-size entries and then the member texts back
 * to back in the order given.
 */
#pragma once
// The bytes of a small ".stuff" archive holding the given members, for tests.

#include "media/Stuff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tarvek {

inline std::vector<uint8_t> StuffBytes(const std::vector<std::pair<std::string, std::string>>& members)
{
    // Lowest byte first.
    auto put32 = [](std::vector<uint8_t>& out, int32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    std::vector<uint8_t> bytes(tStuff::Magic.begin(), tStuff::Magic.end());
    put32(bytes, static_cast<int32_t>(members.size()));
    // Offsets count from the start of the archive, so the first text begins right after the table.
    int32_t offset = static_cast<int32_t>(tStuff::HeaderSize + tStuff::EntrySize * members.size());
    for (const auto& [name, text] : members) {
        std::vector<uint8_t> field(tStuff::NameSize, 0);
        // A short name stays padded with zeros; one longer than NameSize is cut.
        std::memcpy(field.data(), name.data(), std::min(name.size(), field.size()));
        bytes.insert(bytes.end(), field.begin(), field.end());
        put32(bytes, static_cast<int32_t>(text.size()));
        put32(bytes, offset);
        offset += static_cast<int32_t>(text.size());
    }
    for (const auto& member : members)
        bytes.insert(bytes.end(), member.second.begin(), member.second.end());
    return bytes;
}

} // namespace tarvek
