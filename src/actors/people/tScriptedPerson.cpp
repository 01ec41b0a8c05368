/*
 * Walks a person along its points. Each step first runs the plain person's step, talk included,
 * then moves towards the current point, picks the picture and last of all may go on to the next
 * point.
 */
#include "actors/people/tScriptedPerson.h"

#include <algorithm>
#include <cstdlib>

namespace tarvek {

namespace {

// One step of at most speed towards the target: never past it, so a person whose speed does not
// divide the distance still arrives instead of swinging round the point for ever.
int32_t StepTowards(int32_t from, int32_t to, int32_t speed)
{
    // From 10 to 3 at speed 5 the first step gives 5 and the second, with a gap of only 2, lands
    // on 3.
    const int64_t gap = int64_t{to} - from;
    const int64_t step = std::min<int64_t>(speed, std::llabs(gap));
    return static_cast<int32_t>(from + (gap < 0 ? -step : step));
}

} // namespace

tScriptedPerson::tScriptedPerson(std::string_view spriteName, int32_t px, int32_t py, std::string_view statement,
                                 std::string_view talkFile, int32_t talkEntry, std::span<const PathPoint> path,
                                 int32_t speed, int32_t frameDelay)
    : tPerson(spriteName, px, py, statement, talkFile, talkEntry, talkEntry), Speed(speed)
{
    FrameDelay = frameDelay;
    PathCount = static_cast<int32_t>(std::min<size_t>(path.size(), kMaxPath));
    std::copy_n(path.begin(), PathCount, Path.begin());
}

bool tScriptedPerson::AtPos() const
{
    // Without a path the person counts as arrived, so it shows a standing picture.
    if (PathCount <= 0)
        return true;
    const PathPoint& p = Path[static_cast<size_t>(std::clamp(PathIndex, 0, PathCount - 1))];
    return x == p.x && y == p.y;
}

void tScriptedPerson::NextPos()
{
    // The index stops at the last point, which keeps the person there.
    if (PathIndex < PathCount - 1)
        ++PathIndex;
}

int32_t tScriptedPerson::PictureFor(int32_t imageCount, int32_t facing, bool standing, int32_t animCounter, int32_t delay)
{
    const int32_t perFacing = imageCount / 4;
    if (perFacing <= 0)
        return -1;
    // With 12 pictures each facing has 3: facing 2 starts at 6, and counter 9 at delay 2 gives
    // step 4, so picture 7. Pictures beyond a multiple of four are not used.
    const int32_t block = perFacing * std::clamp(facing, 0, 3);
    if (standing)
        return block;
    const int32_t steps = std::max(animCounter, 0) / std::max(delay, 1);
    return steps % perFacing + block;
}

void tScriptedPerson::calc()
{
    tPerson::calc();
    if (PathCount > 0) {
        const PathPoint& p = Path[static_cast<size_t>(std::clamp(PathIndex, 0, PathCount - 1))];
        const int32_t speed = std::max(Speed, 0);
        if (x < p.x) {
            Facing = 1;
            x = StepTowards(x, p.x, speed);
        } else if (x > p.x) {
            Facing = 3;
            x = StepTowards(x, p.x, speed);
        }
        // Both axes move in one step and the vertical facing wins: from (0, 0) to (10, 4) at speed
        // 2 the person faces down for two steps, then right for three.
        if (y < p.y) {
            Facing = 0;
            y = StepTowards(y, p.y, speed);
        } else if (y > p.y) {
            Facing = 2;
            y = StepTowards(y, p.y, speed);
        }
    }
    // Chosen before NextPos, while AtPos still refers to the point just reached, so the step of
    // arrival shows the standing picture.
    Picture = PictureFor(ImageCount, Facing, AtPos(), AnimCounter, Delay());
    if (FollowPath && AtPos())
        NextPos();
}

void tScriptedPerson::draw() { DrawFrame(Picture); }

} // namespace tarvek
