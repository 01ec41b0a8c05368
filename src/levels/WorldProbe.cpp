/*
 * Answers queries about the running game through gGame.world, returning nullopt when the world,
 * level or variable asked for does not exist.
 */
#include "levels/WorldProbe.h"

#include "levels/VarList.h"
#include "levels/World.h"

namespace tarvek {

std::optional<std::string> WorldProbe::LevelName()
{
    if (!gGame.world || !gGame.world->LevelMap)
        return std::nullopt;
    return gGame.world->LevelMap->Info.LevelFile;
}

std::optional<std::string> WorldProbe::Var(const std::string& name)
{
    if (!gGame.world || !gGame.world->Vars.Find(name))
        return std::nullopt;
    return gGame.world->Vars.ValueText(name);
}

std::optional<int64_t> WorldProbe::ObjectCount(const std::string& kind)
{
    // The kind arrives as script number text, so "12" and "$0C" count the same objects. A valid
    // kind with no objects gives 0, not nullopt.
    const std::optional<int32_t> code = ParseScriptInt(kind);
    if (!gGame.world || !code || *code < 0 || *code > UINT16_MAX)
        return std::nullopt;
    int64_t count = 0;
    for (const tobj* obj : gGame.world->Objects.Snapshot())
        count += obj->kind == *code;
    return count;
}

} // namespace tarvek
