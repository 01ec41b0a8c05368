#pragma once
// Writes ".stuff" archives: header, directory in the given order, then the members' bytes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

struct StuffEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};

// A member name as a terminal may show it: printable ASCII as it stands, a backslash doubled,
// every other byte as \xHH, so no name can colour the terminal or split a listing line.
std::string ShownName(std::string_view name);

// Why a member cannot have this name (empty, over 32 bytes, not a plain printable ASCII file name
// that a loose file could stand in for); empty when it can.
std::string StuffNameProblem(std::string_view name);

// Why these members cannot make an archive the game reads (a name empty, over 32 bytes, not a
// plain printable file name, or equal to an earlier one ignoring case; an archive over 2 GB);
// empty when they can.
std::string CheckStuffMembers(std::span<const StuffEntry> members);

// The archive bytes, members in the given order. Throws std::length_error for a name over 32
// bytes or an archive that its 32-bit offsets cannot address; otherwise writes what it is given,
// so tests can build archives the checks would refuse.
std::vector<uint8_t> BuildStuff(std::span<const StuffEntry> members);

// Checks, builds and writes the archive; on failure error says why.
bool WriteStuffFile(const std::filesystem::path& path, std::span<const StuffEntry> members, std::string& error);

} // namespace tarvek
