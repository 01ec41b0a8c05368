#include "actors/people/TDancingFool.h"

#include <algorithm>

namespace tarvek {

TDancingFool::TDancingFool(std::string_view spriteName, int32_t px, int32_t py, std::string_view statement,
                           std::string_view talkFile, int32_t frameDelay, int32_t firstLine, int32_t lastLine)
    : tPerson(spriteName, px, py, statement, talkFile, firstLine, lastLine)
{
    FrameDelay = frameDelay;
}

int32_t TDancingFool::PictureAt(int32_t danceCounter, int32_t delay, int32_t imageCount)
{
    if (imageCount <= 0)
        return -1;
    return (std::max(danceCounter, 0) / std::max(delay, 1)) % imageCount;
}

void TDancingFool::calc()
{
    tPerson::calc();
    // Starts over at the top, so a dancer left on for ever never counts into negative pictures.
    DanceCounter = DanceCounter == INT32_MAX ? 0 : DanceCounter + 1;
}

void TDancingFool::draw() { DrawFrame(PictureAt(DanceCounter, Delay(), ImageCount)); }

} // namespace tarvek
