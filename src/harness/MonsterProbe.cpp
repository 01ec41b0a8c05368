/*
 * Answers questions about monsters from a snapshot of the active world's objects. A plain name
 * walks the whole list and counts; a name with a dot stops at the first match and hands that
 * monster to Field.
 */
#include "harness/MonsterProbe.h"

#include "actors/monsters/tMonster.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "platform/AsciiCase.h"

namespace tarvek {

namespace {

std::optional<int64_t> Field(const tMonster& m, const std::string& field)
{
    const tMonsterAction* running = m.Running();
    const auto runs = [&](const tMonsterAction* behaviour) -> int64_t {
        // The null test matters when the monster lacks this behaviour and runs none: two null
        // pointers would compare equal and report 1.
        return behaviour != nullptr && running == behaviour ? 1 : 0;
    };
    if (field == "x")
        return m.x;
    if (field == "y")
        return m.y;
    if (field == "hitpoints")
        return m.hitPoints;
    if (field == "lastdamage")
        return m.lastDamage;
    if (field == "reeling")
        return m.reeling ? 1 : 0;
    if (field == "jumpheight")
        return m.jumpHeight;
    if (field == "hits")
        return m.hitsTaken;
    if (field == "wander")
        return runs(m.WanderAction);
    if (field == "chase")
        return runs(m.ChaseAction);
    if (field == "attack")
        return runs(m.AttackAction);
    if (field == "hit")
        return runs(m.HitAction);
    if (field == "death")
        return runs(m.DeathAction);
    if (field == "runaway")
        return runs(m.RunAwayAction);
    if (field == "pattern")
        return runs(m.PatternAction);
    if (field == "wait")
        return runs(m.WaitAction);
    if (field == "talk")
        return runs(m.TalkAction);
    return std::nullopt;
}

} // namespace

std::optional<int64_t> MonsterProbe::ObjectCount(const std::string& what)
{
    tworld* world = ActiveWorld();
    // Names starting with a digit or '-' are left alone, since those are kind numbers.
    if (!world || what.empty() || (what[0] >= '0' && what[0] <= '9') || what[0] == '-')
        return std::nullopt;
    const size_t dot = what.find('.');
    // "Slime.x" splits at 5 into "Slime" and "x". Without a dot, substr takes the whole word.
    const std::string name = what.substr(0, dot);
    int64_t count = 0;
    for (tobj* obj : world->Objects.Snapshot()) {
        const auto* m = dynamic_cast<const tMonster*>(obj);
        if (!m || !EqualsIgnoreCase(m->name, name))
            continue;
        if (dot != std::string::npos)
            return Field(*m, what.substr(dot + 1));
        ++count;
    }
    // No monster matched, so there is no field to read; a plain name would answer 0 instead.
    if (dot != std::string::npos)
        return std::nullopt;
    return count;
}

} // namespace tarvek
