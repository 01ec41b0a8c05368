/*
 * Draws one tile picture at its world position less the view's, taking the picture afresh from the
 * tile record while FollowsTile is set.
 */
#include "scenery/tStaticImage.h"

#include "actors/WorldAccess.h"
#include "media/Display.h"
#include "world/TTileSet.h"
#include "world/View.h"

namespace tarvek {

tStaticImage::tStaticImage(int32_t left, int32_t top, uint16_t tileNumber, int32_t w, int32_t h)
    : TileNumber(tileNumber)
{
    x = left;
    y = top;
    width = w;
    height = h;
}

void tStaticImage::draw()
{
    if (FollowsTile) {
        const TTile* tile = TileRecord(TileNumber);
        // Shares the record's pixels: nothing is copied each frame.
        Picture = tile ? tile->Picture : Image{};
    }
    if (Picture.empty())
        return;
    Image& screen = ScreenImage();
    // The subtraction is done in 64 bits so that positions far apart cannot overflow; the test
    // below lets through only values that fit the casts.
    const int64_t sx = int64_t{x} - gView.x;
    const int64_t sy = int64_t{y} - gView.y;
    if (sx + Picture.width < 0 || sx > screen.width || sy + Picture.height < 0 || sy > screen.height)
        return;
    Blit(screen, static_cast<int32_t>(sx), static_cast<int32_t>(sy), Picture, false, BlitKeyed);
}

} // namespace tarvek
