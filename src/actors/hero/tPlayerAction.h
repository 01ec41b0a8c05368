#pragma once
// The base of the hero's actions: exactly one runs at a time. The hero calls its call once per
// world step and switches with changeaction; each action ends by asking for the next one.

#include "actors/SpriteSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

class tPlayer;

struct TFrameOffset {
    int32_t x = 0;
    int32_t y = 0;
};
using TFrameOffsets = std::array<TFrameOffset, 4>;

class tPlayerAction {
public:
    tPlayerAction(tPlayer& owner, const TFrameOffsets& offsets, std::string_view spriteName);
    virtual ~tPlayerAction() = default;
    tPlayerAction(const tPlayerAction&) = delete;
    tPlayerAction& operator=(const tPlayerAction&) = delete;

    virtual void setup() = 0;
    virtual void call() = 0;

    int32_t Counter() const { return counter; }
    uint16_t FirstCutTile() const { return firstCut; }
    uint16_t SecondCutTile() const { return secondCut; }
    const std::string& SpriteName() const { return spriteName; }

protected:
    // Puts frame i of the set into the hero's body frame with this action's offset for its facing.
    void Show(const SpriteSet& set, int32_t i);
    // Walking and running move by the direction flags; the later flag sets the facing.
    void Move(int32_t step);
    // The next action after an attack, a spell or a leap: the run while run mode is on.
    void Finish();

    tPlayer& owner;
    int32_t counter = 0;
    uint16_t firstCut = 0;
    uint16_t secondCut = 0;
    std::string spriteName;
    TFrameOffsets offsets;
};

} // namespace tarvek
