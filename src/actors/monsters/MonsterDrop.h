#pragma once
// The money a dying monster may leave: a chance of 26 in 100, its set and worth by the monster's
// maximum hit points; above 130 nothing.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvek {

class tMonster;

struct MoneyDrop {
    std::string_view set;
    int32_t worth = 0;
};

// The drop for a maximum of hit points, drawing from the game's generator; nothing when the
// chance misses or the monster is too strong to carry money.
std::optional<MoneyDrop> RollMoney(int32_t maxHitPoints);
// Rolls and puts the money at the monster's place (through the money hook; logged without it).
void DropMoney(const tMonster& monster);

} // namespace tarvek
