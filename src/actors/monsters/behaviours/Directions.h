#pragma once
// The direction codes the behaviours move by and the choice among candidate directions.

#include <cstdint>
#include <span>

namespace tarvek {

struct DirStep {
    int32_t dx, dy;
};

// One step of s pixels in a direction code (2 down, 4 left, 6 right, 8 up).
inline DirStep StepOf(int32_t direction, int32_t s)
{
    switch (direction) {
    case 2: return {0, s};
    case 4: return {-s, 0};
    case 6: return {s, 0};
    case 8: return {0, -s};
    default: return {0, 0};
    }
}
inline int32_t Opposite(int32_t direction) { return 10 - direction; }
inline uint8_t FacingOf(int32_t direction)
{
    switch (direction) {
    case 4: return 3;
    case 6: return 1;
    case 8: return 2;
    default: return 0;
    }
}
// The two directions at right angles.
inline void SidesOf(int32_t direction, int32_t& a, int32_t& b)
{
    if (direction == 2 || direction == 8) {
        a = 4;
        b = 6;
    } else {
        a = 2;
        b = 8;
    }
}
// Facing toward a point (dx, dy) away, as the chase and the jump look at the hero.
inline uint8_t FacingToward(int32_t dx, int32_t dy)
{
    const int32_t ax = dx / 8 < 0 ? -(dx / 8) : dx / 8;
    const int32_t ay = dy / 8 < 0 ? -(dy / 8) : dy / 8;
    if (ax < ay)
        return dy > 0 ? 0 : 2;
    return dx < 0 ? 3 : 1;
}

struct DirCandidate {
    int32_t direction = 0;
    bool free = false;
    int64_t value = 0;
};

// The free candidate with the smallest (or largest) value; 0 when none is free. Ties go to the
// last in the order left, right, down, up, except that right wins a tie when down and right are
// the only free ones.
int32_t ChooseDirection(std::span<const DirCandidate> candidates, bool largest);

class tMonster;
class tobj;
// The chase's and the flight's choice: forward or a side, one step of s, the free one nearest to
// (or farthest from) the enemy; straight back when none is free.
int32_t GreedyDirection(const tMonster& monster, const tobj& enemy, int32_t s, bool away);

} // namespace tarvek
