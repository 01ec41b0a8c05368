/*
 * Finds one talk line by file name and entry number. The name is checked before the archive is
 * asked, then the file's lines are read and the entry is looked up. Each failing step logs its
 * reason and returns an empty string, so callers need no error path.
 */
#include "levels/text/TalkFile.h"

#include "levels/ScriptMembers.h"
#include "levels/ScriptStatements.h"
#include "media/Resources.h"
#include "media/TextLines.h"
#include "platform/Log.h"

namespace tarvek {

namespace {

void LogMissing(std::string_view talkFile, int32_t entry, const char* why)
{
    LogLine("talk file %.*s entry %d: %s", static_cast<int>(talkFile.size()), talkFile.data(), entry, why);
}

} // namespace

TalkFile TalkFile::FromBytes(std::span<const uint8_t> bytes) { return TalkFile(SplitLines(bytes)); }

std::optional<std::string_view> TalkFile::Entry(int32_t entry) const
{
    if (entry < 0 || entry >= EntryCount())
        return std::nullopt;
    return lines_[static_cast<size_t>(entry)];
}

std::optional<std::string> TalkMemberName(std::string_view talkFile)
{
    std::string member = std::string(talkFile) + ".talk";
    // The check runs on the name with its extension; an empty one is refused apart, since it would
    // become just ".talk".
    if (talkFile.empty() || !IsSafeMemberName(member))
        return std::nullopt;
    return member;
}

std::string ReadTalkLine(const ScriptMembers& members, std::string_view talkFile, int32_t entry)
{
    const std::optional<std::string> member = TalkMemberName(talkFile);
    if (!member) {
        LogMissing(talkFile, entry, "not a talk file name");
        return {};
    }
    std::optional<std::vector<std::string>> lines = members.ReadLines(*member);
    if (!lines) {
        LogMissing(talkFile, entry, "no such talk file");
        return {};
    }
    const TalkFile file(std::move(*lines));
    const std::optional<std::string_view> line = file.Entry(entry);
    // A negative entry and an empty file end here too.
    if (!line) {
        LogMissing(talkFile, entry, "past the end of the file");
        return {};
    }
    // Copied, because the view points into file, which is destroyed on return.
    return std::string(*line);
}

std::string ReadTalkLine(std::string_view talkFile, int32_t entry)
{
    if (!gRes.levelArchive) {
        LogMissing(talkFile, entry, "no level archive");
        return {};
    }
    return ReadTalkLine(StuffScriptMembers(*gRes.levelArchive), talkFile, entry);
}

} // namespace tarvek
