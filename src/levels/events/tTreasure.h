#pragma once
// Money or a healing object lying in the level: a picture the hero takes by walking onto it.
// Money (kind 17) adds its amount to his purse; a healing object (kind 12) adds its amount to his
// hit points. Level scripts place them ("money", "healing"); monsters drop money of their own.

#include "media/Image.h"
#include "world/tobj.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvek {

class tTreasure : public tobj {
public:
    static constexpr int32_t kMaxFrames = 16;

    // Centred on (x, y); the pictures are the frames of the sprite set (none: an invisible one of
    // 16 x 16 pixels, still taken on touch).
    tTreasure(uint16_t treasureKind, int32_t x, int32_t y, int32_t amount, std::string spriteSet);
    ~tTreasure() override;
    tTreasure(const tTreasure&) = delete;
    tTreasure& operator=(const tTreasure&) = delete;

    void draw() override;

    int32_t Amount = 0;
    bool Active = true; // cleared when taken, so a second touch in the same step gives nothing

private:
    std::vector<Image> frames_;
    int32_t frameCount_ = 0;
    int32_t frame_ = 0;
    std::string setName_;
};

} // namespace tarvek
