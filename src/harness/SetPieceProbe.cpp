/*
 * Answers variables about the machine and the boss by searching the world's objects at each
 * question, so no pointer is kept between calls. The name's prefix picks the type to look for, and
 * the rest picks the value, returned as text.
 */
#include "harness/SetPieceProbe.h"

#include "actors/TMachine.h"
#include "actors/WorldAccess.h"
#include "actors/tBoss.h"
#include "world/tobjlist.h"

namespace tarvek {

namespace {

// The first object in list order that is a T or derived from it; null when there is no object list
// or no match. Later ones of the same type are not looked at.
template <typename T> const T* FirstOf()
{
    const tobjlist* objects = WorldObjects();
    if (!objects)
        return nullptr;
    for (tobj* o : objects->Snapshot())
        if (const auto* found = dynamic_cast<const T*>(o))
            return found;
    return nullptr;
}

std::string Flag(bool on) { return on ? "true" : "false"; }

} // namespace

std::optional<std::string> SetPieceProbe::Var(const std::string& name)
{
    if (name.starts_with("machine.")) {
        const TMachine* machine = FirstOf<TMachine>();
        // Asked before the null test below, so that a missing machine answers "false" here while
        // its other variables answer nothing.
        if (name == "machine.present")
            return Flag(machine != nullptr);
        if (!machine)
            return std::nullopt;
        if (name == "machine.hitpoints")
            return std::to_string(machine->HitPoints);
        if (name == "machine.doors")
            return std::to_string(machine->Doors.state);
        if (name == "machine.dooroffset")
            return std::to_string(machine->Doors.offset);
        if (name == "machine.destroyed")
            return Flag(machine->Destroyed);
        return std::nullopt;
    }
    if (name.starts_with("boss.")) {
        const tBoss* boss = FirstOf<tBoss>();
        // Same order as for the machine: presence can be asked without a boss, the values cannot.
        if (name == "boss.present")
            return Flag(boss != nullptr);
        if (!boss)
            return std::nullopt;
        if (name == "boss.state")
            return std::to_string(boss->BossState);
        if (name == "boss.hitpoints")
            return std::to_string(boss->hitPoints);
        if (name == "boss.x")
            return std::to_string(boss->x);
        if (name == "boss.y")
            return std::to_string(boss->y);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tarvek
