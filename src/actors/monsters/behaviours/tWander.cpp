/*
 * Moves along a heading on every call and looks for a new one when the way is blocked or enough
 * ground is covered; pictures change only on ticks. The distance comes from tMonster::calc, which
 * adds each step's movement to movedX and movedY, and it is cleared here at a turn. A step onto
 * blocked ground is taken back by calc afterwards.
 */
#include "actors/monsters/behaviours/tWander.h"

#include "actors/monsters/behaviours/Directions.h"
#include "actors/monsters/tMonster.h"
#include "platform/Random.h"

namespace tarvek {

namespace monsters {

namespace {
constexpr int32_t kWeights = 50000;
constexpr uint16_t kTurnAfter = 50; // pixels before the wander tries another way
} // namespace

void tWander::setup()
{
    Restart();
    owner.fleeingDone = false;
}

void tWander::call()
{
    const int32_t s = owner.speed;
    // Weights drawn in the order left, up, right, down.
    const int64_t w4 = Random(kWeights);
    const int64_t w8 = Random(kWeights);
    const int64_t w6 = Random(kWeights);
    const int64_t w2 = Random(kWeights);
    if (owner.direction == dir::None)
        owner.direction = dir::Up;
    const DirStep ahead = StepOf(owner.direction, s);
    // At speed 3 the count is 48 after 16 steps, which keeps the heading, and 51 after 17, which
    // ends it.
    const bool keep = owner.FreeAt(owner.x + ahead.dx, owner.y + ahead.dy) && owner.movedX < kTurnAfter &&
                      owner.movedY < kTurnAfter;
    if (!keep) {
        owner.movedX = owner.movedY = 0;
        int32_t a = 0;
        int32_t b = 0;
        SidesOf(owner.direction, a, b);
        const auto weight = [&](int32_t d) { return d == 4 ? w4 : d == 8 ? w8 : d == 6 ? w6 : w2; };
        DirCandidate c[3];
        int i = 0;
        // The three candidates fill c exactly; the way ahead is not among them.
        for (int32_t d : {a, b, Opposite(owner.direction)}) {
            const DirStep st = StepOf(d, s);
            c[i++] = DirCandidate{d, owner.FreeAt(owner.x + st.dx, owner.y + st.dy), weight(d)};
        }
        // A result of 0 leaves the old heading in place, and the step below is still made.
        if (const int32_t chosen = ChooseDirection(c, false))
            owner.direction = chosen;
    }
    const DirStep move = StepOf(owner.direction, s);
    owner.Step(move.dx, move.dy);
    if (Tick()) {
        ++picture;
        owner.facing = FacingOf(owner.direction);
        ShowPicture(picture);
    }
    owner.checkhits();
    if (FirstCall())
        PlayOneSound();
}

} // namespace monsters

} // namespace tarvek
