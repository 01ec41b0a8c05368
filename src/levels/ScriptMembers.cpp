/*
 * Looks up scripts by name in memory, in a folder or in the archive and returns their text as
 * lines. A missing member gives nothing rather than an empty list, so callers can tell it from an
 * empty script. The folder and archive forms put the name through IsSafeMemberName first; the
 * in-memory form takes any name.
 */
#include "levels/ScriptMembers.h"

#include "levels/ScriptStatements.h"
#include "media/Stuff.h"
#include "media/TextLines.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"

namespace tarvek {

namespace {

std::string Lowered(std::string_view name) { return LowerAscii(name); }

} // namespace

void MemoryScriptMembers::Add(std::string_view member, std::string_view text)
{
    // Lower-casing here and in both lookups makes "Town.lvl" and "town.LVL" one member; adding it
    // again replaces the text.
    members_[Lowered(member)] = std::string(text);
}

std::optional<std::vector<std::string>> MemoryScriptMembers::ReadLines(std::string_view member) const
{
    auto it = members_.find(Lowered(member));
    if (it == members_.end())
        return std::nullopt;
    return SplitLines(std::string_view(it->second));
}

bool MemoryScriptMembers::Has(std::string_view member) const { return members_.contains(Lowered(member)); }

std::optional<std::vector<std::string>> FolderScriptMembers::ReadLines(std::string_view member) const
{
    if (!IsSafeMemberName(member))
        return std::nullopt;
    auto path = ResolveIn(dir_, member);
    if (!path)
        return std::nullopt;
    auto bytes = ReadWholeFile(*path);
    if (!bytes)
        return std::nullopt;
    return SplitLines(std::span<const uint8_t>(*bytes));
}

bool FolderScriptMembers::Has(std::string_view member) const
{
    // Resolves the path without reading the file, so ReadLines can still give nothing.
    return IsSafeMemberName(member) && ResolveIn(dir_, member).has_value();
}

std::optional<std::vector<std::string>> StuffScriptMembers::ReadLines(std::string_view member) const
{
    if (!IsSafeMemberName(member))
        return std::nullopt;
    return stuff_->ReadMemberLines(member);
}

bool StuffScriptMembers::Has(std::string_view member) const
{
    return IsSafeMemberName(member) && stuff_->ReadMember(member).has_value();
}

} // namespace tarvek
