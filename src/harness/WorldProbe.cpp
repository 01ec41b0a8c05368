/*
 * Answers from the world that is active at the moment of the call, keeping nothing between calls.
 */
#include "harness/WorldProbe.h"

#include "levels/VarList.h"
#include "levels/Session.h"
#include "levels/World.h"

namespace tarvek {

std::optional<std::string> WorldProbe::LevelName()
{
    // A world without a LevelMap also gives nothing.
    if (!ActiveWorld() || !ActiveWorld()->LevelMap)
        return std::nullopt;
    return ActiveWorld()->LevelMap->Info.LevelFile;
}

std::optional<std::string> WorldProbe::Var(const std::string& name)
{
    if (!ActiveWorld() || !ActiveWorld()->Vars.Find(name))
        return std::nullopt;
    return ActiveWorld()->Vars.ValueText(name);
}

std::optional<int64_t> WorldProbe::ObjectCount(const std::string& kind)
{
    const std::optional<int32_t> code = ParseScriptInt(kind);
    // Nothing means an unusable code or no world; 0 means a code from 0 to 65535 that no object
    // has.
    if (!ActiveWorld() || !code || *code < 0 || *code > UINT16_MAX)
        return std::nullopt;
    int64_t count = 0;
    for (const tobj* obj : ActiveWorld()->Objects.Snapshot())
        count += obj->kind == *code;
    return count;
}

} // namespace tarvek
