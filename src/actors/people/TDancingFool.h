#pragma once
// A dancer: a person who plays every picture of its sprite set in a loop, one picture every
// FrameDelay steps, and talks like any other person.

#include "actors/people/tPerson.h"

#include <cstdint>

namespace tarvek {

class TDancingFool : public tPerson {
public:
    TDancingFool(std::string_view spriteName, int32_t px, int32_t py, std::string_view statement,
                 std::string_view talkFile, int32_t frameDelay, int32_t firstLine, int32_t lastLine);

    void calc() override;
    void draw() override;

    // The picture shown after that many steps; -1 without pictures.
    static int32_t PictureAt(int32_t danceCounter, int32_t delay, int32_t imageCount);

    int32_t DanceCounter = 0;
};

} // namespace tarvek
