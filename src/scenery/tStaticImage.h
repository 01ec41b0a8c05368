#pragma once
// A tile picture that a map's object layer places among the world objects, so that it is drawn
// in the objects' order rather than with the ground. Its position is the picture's top-left
// corner. While it follows its tile it shows the tile record's current picture.

#include "media/Image.h"
#include "world/tobj.h"

#include <cstdint>

namespace tarvek {

class tStaticImage : public tobj {
public:
    tStaticImage(int32_t left, int32_t top, uint16_t tileNumber, int32_t w, int32_t h);
    void draw() override;

    Image Picture;
    uint16_t TileNumber = 0;
    bool FollowsTile = true;
};

} // namespace tarvek
