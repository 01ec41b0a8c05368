#pragma once
// Level scripts read from the level archive; a loose file of the member's name in the data
// folder stands in for the member.

#include "levels/ScriptMembers.h"

class tStuff;

class ArchiveScriptMembers : public ScriptMembers {
public:
    // No archive: no member exists.
    explicit ArchiveScriptMembers(tStuff* archive) : archive_(archive) {}
    std::optional<std::vector<std::string>> ReadLines(std::string_view member) const override;
    bool Has(std::string_view member) const override;

private:
    tStuff* archive_;
};
