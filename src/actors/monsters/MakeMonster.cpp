/*
 * Turns script arguments into a monster ready to be placed. MonsterInfoFromArgs reads them by
 * position, and MakeMonster looks the name up in the monster list, reads its definition and loads
 * the new object from it. The caller owns the result and must expect null when the name is not
 * listed or its file cannot be read.
 */
#include "actors/monsters/MakeMonster.h"

#include "actors/monsters/TMonstList.h"
#include "platform/Log.h"

#include <charconv>

namespace tarvek {

namespace {

// A missing argument reads as an empty string; it is static so that the returned reference stays
// valid.
const std::string& Arg(std::span<const std::string> args, size_t i)
{
    static const std::string kNone;
    return i < args.size() ? args[i] : kNone;
}

// Script numbers: a leading integer, 0 for anything else.
int32_t Number(const std::string& text)
{
    int32_t v = 0;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && *begin == ' ')
        ++begin;
    // On failure v keeps its 0: " 12ab" gives 12, while "abc", "+5" and a number too large for 32
    // bits give 0.
    std::from_chars(begin, text.data() + text.size(), v);
    return v;
}

} // namespace

tMonsterInfo MonsterInfoFromArgs(std::span<const std::string> args, bool person)
{
    tMonsterInfo info;
    info.name = Arg(args, 0);
    info.x = Number(Arg(args, 1));
    info.y = Number(Arg(args, 2));
    info.itemScript = Arg(args, 3);
    info.talkFile = Arg(args, 4);
    info.canTalk = !info.talkFile.empty();
    if (info.canTalk) {
        info.currentTalkLine = Number(Arg(args, 5));
        if (person) {
            info.firstTalkLine = Number(Arg(args, 5));
            info.lastTalkLine = Number(Arg(args, 6));
            info.loopTalk = Arg(args, 7) == "true";
        }
    }
    // Only a person with a talk file does not react; a person without one, or a monster that can
    // talk, still does.
    info.reacts = !(person && info.canTalk);
    return info;
}

std::unique_ptr<tMonster> MakeMonster(const tMonsterInfo& info, std::string_view deathStatement, bool forceStart)
{
    const std::string fileName = info.name + ".monster";
    const int32_t entry = gMonstList().FindName(fileName);
    if (entry == 0) {
        LogLine("monster %s: not in the monster list", fileName.c_str());
        return nullptr;
    }
    const auto def = ReadMonsterFile(gMonstList().FileOf(entry), fileName);
    if (!def)
        return nullptr;
    auto monster = std::make_unique<tMonster>(info, deathStatement);
    monster->forceStart = forceStart;
    monster->LoadFromMemory(*def);
    return monster;
}

std::unique_ptr<tobj> MakeMonster(std::string_view name, int32_t x, int32_t y, const tMonsterInfo& talk,
                                  std::string_view deathStatement, bool forceStart)
{
    // Works on a copy, so the caller's talk settings are kept while name and position are
    // replaced.
    tMonsterInfo info = talk;
    info.name = std::string(name);
    info.x = x;
    info.y = y;
    return MakeMonster(info, deathStatement, forceStart);
}

std::unique_ptr<tobj> MakeMonsterFromArgs(std::span<const std::string> args, bool person, bool forceStart)
{
    // Argument 5 is the death statement here, and MonsterInfoFromArgs also reads it as a talk line
    // number when a talk file is given.
    return MakeMonster(MonsterInfoFromArgs(args, person), Arg(args, 5), forceStart);
}

} // namespace tarvek
