#pragma once
// Talk files: name + ".talk" in the level archive, a text of one entry per line, entries
// numbered from 0. They are read from memory; a name that could leave the archive (separators,
// "..", anything but letters, digits, '_', '.' and '-') is refused. A missing file, a refused
// name or an entry past the end gives an empty line, and an empty line shows nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class ScriptMembers;

class TalkFile {
public:
    explicit TalkFile(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // Splits the bytes at CR LF, LF or a lone CR.
    static TalkFile FromBytes(std::span<const uint8_t> bytes);

    int32_t EntryCount() const { return static_cast<int32_t>(lines_.size()); }
    // Nothing for a negative entry or one past the end.
    std::optional<std::string_view> Entry(int32_t entry) const;

private:
    std::vector<std::string> lines_;
};

// The member a talk file name stands for; nothing when the name is refused.
std::optional<std::string> TalkMemberName(std::string_view talkFile);

// The file's entry from members; empty (and logged) when there is none.
std::string ReadTalkLine(const ScriptMembers& members, std::string_view talkFile, int32_t entry);
// The same from the level archive the start-up opened.
std::string ReadTalkLine(std::string_view talkFile, int32_t entry);

} // namespace tarvek
