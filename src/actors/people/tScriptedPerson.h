#pragma once
// A person who walks a path of points, animated by its facing: a quarter of its sprite set for
// each of down, right, up and left. It stands on the first picture of its facing while on a
// point. Whoever made it moves it on to the next point (NextPos), or it does so by itself when
// it was made to follow its path.

#include "actors/people/tPerson.h"

#include <array>
#include <cstdint>
#include <span>

namespace tarvek {

struct PathPoint {
    int32_t x = 0;
    int32_t y = 0;
};

class tScriptedPerson : public tPerson {
public:
    static constexpr int32_t kMaxPath = 17;

    // The talk entry is its first and last line. Points past the seventeenth are dropped.
    tScriptedPerson(std::string_view spriteName, int32_t px, int32_t py, std::string_view statement,
                    std::string_view talkFile, int32_t talkEntry, std::span<const PathPoint> path, int32_t speed,
                    int32_t frameDelay);

    void calc() override;
    void draw() override;

    bool AtPos() const;
    void NextPos();

    // The picture for a facing: its block's first while standing, else the walk's frame.
    static int32_t PictureFor(int32_t imageCount, int32_t facing, bool standing, int32_t animCounter, int32_t delay);

    std::array<PathPoint, kMaxPath> Path{};
    int32_t PathIndex = 0;
    int32_t PathCount = 0;
    int32_t Speed = 1;
    int32_t Facing = 0;
    int32_t Picture = 0;
    // Goes on to the next point by itself on arriving (people made by a level script).
    bool FollowPath = false;
};

} // namespace tarvek
