/*
 * Turns script statements into changes of the world, the gAmbient state and the item and monster
 * lists. tworld adds it to its host before running init.lvl, and LoadLevel puts gAmbient back if
 * the level is refused.
 */
#include "levels/WorldScriptPart.h"

#include "levels/LevelHooks.h"
#include "levels/World.h"
#include "media/Ambient.h"
#include "media/SoundList.h"
#include "platform/Log.h"

#include <algorithm>

namespace tarvek {

bool WorldScriptPart::KillObject(int32_t kind)
{
    // Kinds are 16-bit, so without this test -1 would be cast to 65535 and could match a real
    // object.
    if (kind < 0 || kind > UINT16_MAX)
        return true;
    world_.Objects.RemoveLater(world_.Objects.FindKind(static_cast<uint16_t>(kind)));
    return true;
}

bool WorldScriptPart::ChangeTile(int32_t layer, int32_t col, int32_t row, int32_t tile, ScriptKind)
{
    // False comes back for a layer other than 1 or 3, or when no level is loading and no map is on
    // screen.
    return world_.ChangeTile(layer, col, row, tile);
}

bool WorldScriptPart::PlaySound(std::string_view member)
{
    tarvek::PlaySound(member, 0);
    return true;
}

bool WorldScriptPart::AddAmbientSound(std::string_view name)
{
    auto& list = gAmbient.list;
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.emplace_back(name);
    return true;
}

void WorldScriptPart::ClearAmbientSounds() { gAmbient.list.clear(); }

void WorldScriptPart::SetRandomSound(bool on) { gAmbient.on = on; }

bool WorldScriptPart::LoadItemList(std::string_view name)
{
    // The loader is looked up at each call, so a hook installed after the world was built is still
    // found.
    if (!gLevelHooks().loadItemList) {
        LogLine("item list %.*s: no item module to load it", static_cast<int>(name.size()), name.data());
        return false;
    }
    return gLevelHooks().loadItemList(name);
}

bool WorldScriptPart::LoadMonsterList(std::string_view name)
{
    if (!gLevelHooks().loadMonsterList) {
        LogLine("monster list %.*s: no monster module to load it", static_cast<int>(name.size()), name.data());
        return false;
    }
    return gLevelHooks().loadMonsterList(name);
}

} // namespace tarvek
