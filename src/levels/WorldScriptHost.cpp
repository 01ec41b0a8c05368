/*
 * Carries out script statements on the world and on the shared sound state. Object removal and
 * tile edits go to the tworld it holds, ambience changes go to gGame, and list loading goes
 * through function hooks that may be unset.
 */
#include "levels/WorldScriptHost.h"

#include "levels/World.h"
#include "levels/WorldSeams.h"
#include "media/SoundList.h"
#include "platform/Log.h"
#include "shell/GameState.h"

#include <algorithm>

namespace tarvek {

bool WorldScriptHost::KillObject(int32_t kind)
{
    // The range test comes before the cast, which would turn 65536 into kind 0 and remove the
    // wrong object. An impossible kind removes nothing and still answers true.
    if (kind < 0 || kind > UINT16_MAX)
        return true;
    world_.Objects.RemoveLater(world_.Objects.FindKind(static_cast<uint16_t>(kind)));
    return true;
}

bool WorldScriptHost::ChangeTile(int32_t layer, int32_t col, int32_t row, int32_t tile, ScriptKind)
{
    return world_.ChangeTile(layer, col, row, tile);
}

bool WorldScriptHost::PlaySound(std::string_view member)
{
    tarvek::PlaySound(member, 0);
    return true;
}

bool WorldScriptHost::AddAmbientSound(std::string_view name)
{
    auto& list = gGame.ambientList;
    // A name already listed is not added twice, and the answer is true either way.
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.emplace_back(name);
    return true;
}

void WorldScriptHost::ClearAmbientSounds() { gGame.ambientList.clear(); }

void WorldScriptHost::SetRandomSound(bool on) { gGame.ambientOn = on; }

bool WorldScriptHost::LoadItemList(std::string_view name)
{
    if (!gLoadItemList) {
        LogLine("item list %.*s: no item module to load it", static_cast<int>(name.size()), name.data());
        return false;
    }
    return gLoadItemList(name);
}

bool WorldScriptHost::LoadMonsterList(std::string_view name)
{
    if (!gLoadMonsterList) {
        LogLine("monster list %.*s: no monster module to load it", static_cast<int>(name.size()), name.data());
        return false;
    }
    return gLoadMonsterList(name);
}

} // namespace tarvek
