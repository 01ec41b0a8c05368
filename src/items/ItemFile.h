#pragma once
// Item files: "itemfile", the byte 16, then 123 tagged values in a fixed order (ItemFile.cpp
// lists them). A file may stop early; the fields it lacks keep their defaults.

#include "items/ItemRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

constexpr std::string_view kItemFileMagic{"itemfile\x10", 9};
constexpr int kItemFileFields = 123;

// What decoding met besides the values: a wrong header stops it; the rest is for warnings.
struct ItemFileReport {
    bool headerOk = false;
    int fieldsRead = 0;             // of kItemFileFields; fewer means the file stopped early
    bool damaged = false;           // a value cut short or an unknown tag ended the reading
    std::vector<std::string> notes; // fields whose tag was not the expected one
};

// Decodes as the game sees it: names cut to their base name, the hit-field y offsets of facings
// 0 and 2 negated, the extra bytes less 1, Casting derived. Refuses nothing but the header.
bool DecodeItemFile(std::span<const uint8_t> bytes, TItemRecord& out, ItemFileReport& report);

// Why the game will not take the record, or empty: a kind outside 20 to 33 (it would pose as
// another world object), an item number that no 16-bit slot holds or that is 0, no key.
std::string ItemRefusal(const TItemRecord& record);
// Mends what would divide by zero or pay the player for buying: a frame multiplier below 1
// counts 1, prices are held to 0..65535. Returns what it mended, one note each.
std::vector<std::string> MendItemRecord(TItemRecord& record);

// The game's reading: decode, refuse, mend, Count 0; every problem goes to the log under the
// file's name. Nothing for a file the game does not take.
std::optional<TItemRecord> ReadItemFile(std::span<const uint8_t> bytes, std::string_view fileName);

// A complete item file that decodes to the record (run-time fields left out). False, with the
// reason, when a text is longer than a length byte holds.
bool WriteItemFile(const TItemRecord& record, std::vector<uint8_t>& out, std::string& error);

// The part after the last "\", "/" or ":"; BaseName also drops the extension.
std::string FileNameOf(std::string_view path);
std::string BaseNameOf(std::string_view path);

} // namespace tarvek
