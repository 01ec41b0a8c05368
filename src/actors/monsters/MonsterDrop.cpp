/*
 * Makes at most one money object for a dying monster. RollMoney settles the chance, the set and
 * the worth from maxHitPoints. DropMoney rolls before it looks for the hook and the object list,
 * so the draw happens without them too.
 */
#include "actors/monsters/MonsterDrop.h"

#include "actors/WorldAccess.h"
#include "actors/monsters/MonsterHooks.h"
#include "actors/monsters/tMonster.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "world/tobjlist.h"

namespace tarvek {

std::optional<MoneyDrop> RollMoney(int32_t maxHitPoints)
{
    if (Random(100) >= 26)
        return std::nullopt;
    if (maxHitPoints >= 1 && maxHitPoints <= 20)
        return MoneyDrop{"$01", 1 + Random(20)};
    // Random(30) gives 0 to 29, so 50 hit points leave 19 to 48.
    if (maxHitPoints >= 21 && maxHitPoints <= 70)
        return MoneyDrop{"$02", 19 + Random(30)};
    if (maxHitPoints >= 71 && maxHitPoints <= 130)
        return MoneyDrop{"$03", 71 + Random(30)};
    return std::nullopt;
}

void DropMoney(const tMonster& monster)
{
    const auto drop = RollMoney(monster.maxHitPoints);
    if (!drop)
        return;
    tobjlist* objects = WorldObjects();
    if (!gMonsterHooks().makeMoney || !objects) {
        LogLine("monster %s: no money objects to drop %d in %.*s", monster.name.c_str(), drop->worth,
                static_cast<int>(drop->set.size()), drop->set.data());
        return;
    }
    objects->Add(gMonsterHooks().makeMoney(monster.x, monster.y, drop->set, drop->worth));
}

} // namespace tarvek
