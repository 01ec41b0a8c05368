/*
 * Walks a monster round a ring of offsets from the place where setup found it. Aim turns the
 * current index into a target; call steps towards it on each tick and picks the next index on
 * arrival. A position changed since the last tick counts as a push and reverses the walk.
 */
#include "actors/monsters/behaviours/tPattern.h"

#include "actors/monsters/tMonster.h"

#include <cstdlib>

namespace tarvek {

namespace monsters {

void tPattern::Aim()
{
    if (waypoints_.empty()) {
        targetX_ = startX_;
        targetY_ = startY_;
        return;
    }
    targetX_ = startX_ + waypoints_[index_].x;
    targetY_ = startY_ + waypoints_[index_].y;
}

void tPattern::setup()
{
    Restart();
    index_ = 0;
    startX_ = lastX_ = owner.x;
    startY_ = lastY_ = owner.y;
    Aim();
    owner.fleeingDone = false;
}

void tPattern::call()
{
    const bool first = FirstCall();
    if (Tick()) {
        ++picture;
        const size_t n = waypoints_.size();
        // Without waypoints the patrol stands on the spot.
        if (n > 0) {
            if (owner.x != lastX_ || owner.y != lastY_) {
                // Turning round also takes the index one back along the old way: with 4 waypoints,
                // a forward walk heading for 0 now heads for 3. Adding n before subtracting keeps
                // the unsigned index from going below zero.
                const bool wasBackward = backward_;
                backward_ = !backward_;
                index_ = wasBackward ? (index_ + 1) % n : (index_ + n - 1) % n;
                Aim();
            }
            const int32_t dx = targetX_ - owner.x;
            const int32_t dy = targetY_ - owner.y;
            const int32_t s = owner.speed;
            // Only the longer axis moves in a tick; a tie goes to x.
            if (std::abs(dx) < std::abs(dy)) {
                if (dy != 0)
                    owner.Step(0, dy > 0 ? s : -s);
            } else if (dx != 0) {
                owner.Step(dx > 0 ? s : -s, 0);
            }
            // Noted before checkhits and the ground clipping in tMonster::calc, so what either
            // takes back shows as a push at the next tick.
            lastX_ = owner.x;
            lastY_ = owner.y;
            if (std::abs(dx) < s && std::abs(dy) < s) {
                index_ = backward_ ? (index_ + n - 1) % n : (index_ + 1) % n;
                Aim();
            }
            if (std::abs(startY_ - owner.y) < std::abs(startX_ - owner.x))
                owner.facing = dx < 0 ? 3 : 1;
            else
                owner.facing = dy < 0 ? 2 : 0;
        }
        ShowPicture(picture);
        owner.checkhits();
    }
    if (first)
        PlayOneSound();
}

} // namespace monsters

} // namespace tarvek
