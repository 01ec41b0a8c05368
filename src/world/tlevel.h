#pragma once
// A level map that draws itself into the screen image in two passes around the world objects:
// the ground layer below them (drawmap) and the upper layer above them (overmap).

#include "world/LevelInfo.h"
#include "media/Image.h"
#include "world/TMapp.h"

#include <cstdint>

namespace tarvek {

class tlevel : public TMapp {
public:
    using TMapp::TMapp;

    // The cells a frame visits, computed by drawmap and reused by the overmap of the same frame.
    struct DrawWindow {
        int32_t firstCol = 0;
        int32_t lastCol = -1;
        int32_t firstRow = 0;
        int32_t lastRow = -1;
        int32_t x0 = 0; // screen position of the first visible cell
        int32_t y0 = 0;
        int32_t backCols = 0; // cells drawn left of and above the view so that large tiles that
        int32_t backRows = 0; // start there keep showing their visible part
    };
    static constexpr int32_t kBackCols = 4;
    static constexpr int32_t kBackRows = 2;

    // One tile picture, opaque, top-left at (x, y), when the tile is 1..1022 and has a picture.
    virtual void drawtile(int32_t x, int32_t y, int32_t tile, Image& image);
    // The ground pass. The offset is the map pixel shown at the screen's top-left corner; a
    // negative offset places a map smaller than the screen at -offset. Screen areas that no tile
    // covers (outside the map, empty, pictureless or small-picture cells) are filled with black
    // first, so that nothing of earlier frames shows through.
    virtual void drawmap(int32_t offsetX, int32_t offsetY, Image& screen);
    // The upper pass over the window of the last drawmap: each cell is drawn translucent when its
    // tile has OverFlag2, colour-keyed when it has OverFlag, opaque otherwise.
    virtual void overmap(int32_t offsetX, int32_t offsetY, Image& screen);

    const DrawWindow& Window() const { return window_; }
    // The window for an offset on a screen of the given size.
    DrawWindow ComputeWindow(int32_t offsetX, int32_t offsetY, int32_t screenWidth, int32_t screenHeight) const;

    TLevelInfo Info; // the header of the level this map was loaded for

private:
    void clearUncovered(Image& screen, int32_t frame) const;
    template <typename Draw> void visit(int layer, Draw draw) const;

    DrawWindow window_;
};

} // namespace tarvek
