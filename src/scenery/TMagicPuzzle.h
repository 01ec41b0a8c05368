#pragma once
// The picture on the library wall that opens the sliding-picture puzzle: an animated sprite set
// (up to 70 frames). When the hero touches it holding Space (or the pad's first button), the
// puzzle screen opens in place of the game; the picture then waits two steps before it listens
// again, so the Space that closes the puzzle cannot open it anew.

#include "actors/SpriteSet.h"
#include "world/tobj.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvek {

struct MagicPuzzleHooks {
    std::function<void()> openPuzzle; // the puzzle screen over the current procedure
    std::function<bool()> startHeld;  // Space or the pad's first button held
};
MagicPuzzleHooks& gMagicPuzzleHooks();

class TMagicPuzzle : public tobj {
public:
    static constexpr int32_t kMaxFrames = 70;
    static constexpr size_t kMaxNameLength = 15;

    // x, y are the picture's centre; the statement is kept, as the level files give one.
    TMagicPuzzle(std::string_view sprite, int32_t centreX, int32_t centreY, int32_t w, int32_t h,
                 std::string statement);

    void calc() override;
    void draw() override;

    const std::string& SpriteName() const { return Images.Name(); }
    SpriteSet Images;
    std::string Statement;
    int32_t FrameDelay = 1;
    int32_t AnimCounter = 0;
    int32_t ImageCount = 0;
    int32_t TouchCount = 100;
};

} // namespace tarvek
