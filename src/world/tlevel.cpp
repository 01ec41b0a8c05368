/*
 * Draws the map's ground and upper layers cell by cell and blackens what the ground leaves open.
 * drawmap has to come first in a frame: it turns the offset into window_, clears the uncovered
 * areas and draws layer 1. overmap then walks layer 3 over the same window_ and ignores its own
 * offsets. Both go through visit and ask the tile set which picture is due at the view's frame
 * counter.
 */
#include "world/tlevel.h"

#include "world/View.h"


#include <algorithm>

namespace tarvek {

namespace {

// Cell indices first to last, both included; pos0 is the screen pixel where cell first begins, and
// back counts the extra cells before it.
struct Axis {
    int32_t first, last, pos0, back;
};

// One direction of the drawing window: offset is the map pixel at the screen's first pixel.
Axis WindowAxis(int32_t offset, int32_t screenSize, int32_t tileSize, int32_t cells, int32_t backLimit)
{
    Axis a{};
    if (offset < 0) {
        // The map starts inside the screen: at offset -100 on 640 pixels with 32-pixel tiles, cell
        // 0 sits at pixel 100 and 540 pixels remain, so last is 540 / 32 + 1 = 17. A map wholly
        // past the screen gets last -1 and no cells.
        const int64_t seen = int64_t{screenSize} + offset;
        // INT32_MIN has no positive counterpart in 32 bits.
        a.pos0 = offset == INT32_MIN ? INT32_MAX : -offset;
        a.first = 0;
        a.last = seen >= 0 ? static_cast<int32_t>(seen / tileSize) + 1 : -1;
    } else {
        // At offset 70 with 32-pixel tiles, cell 2 is first and begins at -6. The extra cell in
        // last covers the strip that a partly hidden first cell opens at the far edge.
        a.first = offset / tileSize;
        a.pos0 = -(offset % tileSize);
        a.last = static_cast<int32_t>(std::min<int64_t>(int64_t{screenSize} / tileSize + a.first + 1, INT32_MAX));
    }
    if (a.last >= cells)
        a.last = cells - 1;
    // Near the left or top edge fewer cells lie before the first one, and the index must not fall
    // below 0.
    a.back = std::min(a.first, backLimit);
    return a;
}

// Fills the half-open screen rectangle [x1, x2) x [y1, y2) with black, clipped to the image.
void FillBlack(Image& screen, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, screen.width);
    y2 = std::min<int64_t>(y2, screen.height);
    if (x1 >= x2 || y1 >= y2)
        return;
    for (int64_t row = y1; row < y2; ++row) {
        uint16_t* line = screen.row(static_cast<int32_t>(row));
        std::fill(line + x1, line + x2, uint16_t{0});
    }
}

} // namespace

tlevel::DrawWindow tlevel::ComputeWindow(int32_t offsetX, int32_t offsetY, int32_t screenWidth,
                                         int32_t screenHeight) const
{
    const Axis cols = WindowAxis(offsetX, screenWidth, TileWidth(), Width(), kBackCols);
    const Axis rows = WindowAxis(offsetY, screenHeight, TileHeight(), Height(), kBackRows);
    DrawWindow w;
    w.firstCol = cols.first;
    w.lastCol = cols.last;
    w.x0 = cols.pos0;
    w.backCols = cols.back;
    w.firstRow = rows.first;
    w.lastRow = rows.last;
    w.y0 = rows.pos0;
    w.backRows = rows.back;
    return w;
}

template <typename Draw> void tlevel::visit(int layer, Draw draw) const
{
    const DrawWindow& w = window_;
    for (int32_t row = w.firstRow - w.backRows; row <= w.lastRow; ++row) {
        // Positions count from the first visible cell, so the back cells get coordinates left of
        // it or above it.
        const int64_t sy = int64_t{w.y0} + int64_t{row - w.firstRow} * TileHeight();
        for (int32_t col = w.firstCol - w.backCols; col <= w.lastCol; ++col) {
            const int32_t tile = LayerCell(layer, col, row);
            if (tile <= 0)
                continue;
            const int64_t sx = int64_t{w.x0} + int64_t{col - w.firstCol} * TileWidth();
            draw(tile, sx, sy);
        }
    }
}

void tlevel::drawtile(int32_t x, int32_t y, int32_t tile, Image& image)
{
    if (tile < 1 || tile >= kNeverBlockingTile)
        return;
    const TTile* record = Tiles().Get(tile);
    if (record && record->Loaded)
        Blit(image, x, y, record->Picture, false, BlitOpaque);
}

void tlevel::clearUncovered(Image& screen, int32_t frame) const
{
    if (screen.empty())
        return;
    // Outside the map.
    const int64_t mapLeft = int64_t{window_.x0} - int64_t{window_.firstCol} * TileWidth();
    const int64_t mapTop = int64_t{window_.y0} - int64_t{window_.firstRow} * TileHeight();
    const int64_t mapRight = mapLeft + PixelWidth();
    const int64_t mapBottom = mapTop + PixelHeight();
    FillBlack(screen, 0, 0, screen.width, mapTop);
    FillBlack(screen, 0, mapBottom, screen.width, screen.height);
    FillBlack(screen, 0, mapTop, mapLeft, mapBottom);
    FillBlack(screen, mapRight, mapTop, screen.width, mapBottom);
    // Cells of the visible window that draw nothing, or less than the whole cell.
    for (int32_t row = window_.firstRow; row <= window_.lastRow; ++row) {
        const int64_t sy = int64_t{window_.y0} + int64_t{row - window_.firstRow} * TileHeight();
        for (int32_t col = window_.firstCol; col <= window_.lastCol; ++col) {
            const TTile* shown = Tiles().Shown(LayerCell(1, col, row), frame);
            if (shown && shown->Picture.width >= TileWidth() && shown->Picture.height >= TileHeight())
                continue;
            const int64_t sx = int64_t{window_.x0} + int64_t{col - window_.firstCol} * TileWidth();
            FillBlack(screen, sx, sy, sx + TileWidth(), sy + TileHeight());
        }
    }
}

void tlevel::drawmap(int32_t offsetX, int32_t offsetY, Image& screen)
{
    window_ = ComputeWindow(offsetX, offsetY, screen.width, screen.height);
    // One value serves both steps, so the clearing judges the same animation frames that are then
    // drawn.
    const int32_t frame = gView.frameCounter;
    clearUncovered(screen, frame);
    visit(1, [&](int32_t tile, int64_t sx, int64_t sy) {
        if (const TTile* shown = Tiles().Shown(tile, frame))
            Blit(screen, static_cast<int32_t>(sx), static_cast<int32_t>(sy), shown->Picture, false, BlitOpaque);
    });
}

void tlevel::overmap(int32_t, int32_t, Image& screen)
{
    const int32_t frame = gView.frameCounter;
    visit(3, [&](int32_t tile, int64_t sx, int64_t sy) {
        const TTile* shown = Tiles().Shown(tile, frame);
        if (!shown)
            return;
        const TTile* own = Tiles().Get(tile);
        // The flags come from the cell's own tile, not from the animation frame shown, so the mode
        // stays the same through the cycle. The record exists here, because Shown returns a tile
        // only for numbers inside the table.
        const int mode = own->OverFlag2 ? BlitTranslucent : own->OverFlag ? BlitKeyed : BlitOpaque;
        Blit(screen, static_cast<int32_t>(sx), static_cast<int32_t>(sy), shown->Picture, false, mode);
    });
}

} // namespace tarvek
