/*
 * Picks a way to move by scoring steps. GreedyDirection offers forward and both sides with the
 * squared distance to the enemy, and ChooseDirection takes the best free one or answers 0.
 * GreedyDirection turns that 0 into the way back, without testing whether it is free.
 */
#include "actors/monsters/behaviours/Directions.h"

#include "actors/monsters/tMonster.h"

#include <array>

namespace tarvek {

int32_t ChooseDirection(std::span<const DirCandidate> candidates, bool largest)
{
    constexpr std::array<int32_t, 4> kOrder{4, 6, 2, 8};
    const DirCandidate* best = nullptr;
    int freeCount = 0;
    bool downFree = false;
    bool rightFree = false;
    for (int32_t d : kOrder)
        for (const DirCandidate& c : candidates) {
            if (c.direction != d || !c.free)
                continue;
            ++freeCount;
            downFree |= d == 2;
            rightFree |= d == 6;
            if (!best || (largest ? c.value >= best->value : c.value <= best->value))
                best = &c;
        }
    if (!best)
        return 0;
    // Down comes after right in kOrder, so at equal values such as 100 and 100 the loop has picked
    // down; this gives the tie to right.
    if (freeCount == 2 && downFree && rightFree && best->direction == 2)
        for (const DirCandidate& c : candidates)
            if (c.direction == 6 && c.free && c.value == best->value)
                return 6;
    return best->direction;
}

int32_t GreedyDirection(const tMonster& monster, const tobj& enemy, int32_t s, bool away)
{
    int32_t a = 0;
    int32_t b = 0;
    SidesOf(monster.direction, a, b);
    std::array<DirCandidate, 3> c{};
    size_t i = 0;
    for (int32_t d : {monster.direction, a, b}) {
        const DirStep st = StepOf(d, s);
        // Widened to 64 bits before squaring: a distance of 100000 squares to 10000000000, past 32
        // bits.
        const int64_t dx = int64_t{monster.x} + st.dx - enemy.x;
        const int64_t dy = int64_t{monster.y} + st.dy - enemy.y;
        c[i++] = DirCandidate{d, monster.FreeAt(monster.x + st.dx, monster.y + st.dy), dx * dx + dy * dy};
    }
    const int32_t chosen = ChooseDirection(c, away);
    return chosen ? chosen : Opposite(monster.direction);
}

} // namespace tarvek
