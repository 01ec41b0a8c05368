/*
 * Forwards script lookups to the level archive and treats a null archive as holding nothing; Has
 * accepts a resolvable loose file before it searches the archive.
 */
#include "levels/ArchiveScriptMembers.h"

#include "media/Stuff.h"
#include "platform/Files.h"

std::optional<std::vector<std::string>> ArchiveScriptMembers::ReadLines(std::string_view member) const
{
    if (!archive_)
        return std::nullopt;
    return archive_->ReadMemberLines(member);
}

bool ArchiveScriptMembers::Has(std::string_view member) const
{
    if (!archive_)
        return false;
    if (IsLooseOverrideName(member) && ResolveDataPath(member))
        return true;
    return archive_->FindMember(member);
}
