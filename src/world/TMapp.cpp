/*
 * Keeps a level's tile numbers in flat arrays of one common size and looks them up by cell or by
 * pixel. Until Create succeeds the map is 0 by 0, so reads give -1 and writes are dropped. The
 * cell methods all end in LayerCell or SetLayerCell, where the bounds are checked.
 */
#include "world/TMapp.h"

#include <algorithm>

namespace tarvek {

// A tile size of 0 or less becomes 32, which keeps the pixel division from dividing by zero. The
// tile set is borrowed and must outlive the map.
TMapp::TMapp(int32_t tileWidth, int32_t tileHeight, TTileSet* tiles)
    : tileWidth_(tileWidth > 0 ? tileWidth : 32), tileHeight_(tileHeight > 0 ? tileHeight : 32),
      tiles_(tiles ? tiles : &gTileSet)
{
}

bool TMapp::Create(int32_t width, int32_t height)
{
    // Checking the sides first keeps the product below at 1024 x 1024 cells at most. A refused
    // size also discards the previous contents.
    const bool valid = width >= 1 && height >= 1 && width <= kMaxCells && height <= kMaxCells;
    width_ = valid ? width : 0;
    height_ = valid ? height : 0;
    for (auto& layer : layers_)
        layer.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    return valid;
}

std::vector<uint16_t>* TMapp::layerFor(int layer)
{
    return layer >= 1 && layer <= kLayerCount ? &layers_[static_cast<size_t>(layer - 1)] : nullptr;
}

const std::vector<uint16_t>* TMapp::layerFor(int layer) const
{
    return layer >= 1 && layer <= kLayerCount ? &layers_[static_cast<size_t>(layer - 1)] : nullptr;
}

int32_t TMapp::LayerCell(int layer, int32_t col, int32_t row) const
{
    const auto* cells = layerFor(layer);
    // -1 cannot be mistaken for a tile, as stored numbers run from 0 to 65535.
    if (!cells || !Contains(col, row))
        return -1;
    return (*cells)[static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width_)];
}

// Only the low 16 bits are stored: -1 goes in and 65535 is read back.
void TMapp::SetLayerCell(int layer, int32_t col, int32_t row, int32_t tile)
{
    auto* cells = layerFor(layer);
    if (!cells || !Contains(col, row))
        return;
    (*cells)[static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width_)] =
        static_cast<uint16_t>(tile);
}

int32_t TMapp::GetCell(int32_t col, int32_t row) const
{
    return LayerCell(1, col, row);
}

int32_t TMapp::GetCellAtPixel(int32_t px, int32_t py) const
{
    if (px < 0 || py < 0)
        return -1;
    return GetCell(px / tileWidth_, py / tileHeight_);
}

void TMapp::SetCell(int32_t col, int32_t row, int32_t tile)
{
    SetLayerCell(1, col, row, tile);
}

void TMapp::SetUpperCell(int32_t col, int32_t row, int32_t tile)
{
    SetLayerCell(3, col, row, tile);
}

bool TMapp::LoadLayer(int layer, std::span<const uint16_t> values, int32_t blockWidth, int32_t blockHeight)
{
    auto* cells = layerFor(layer);
    if (!cells)
        return false;
    std::fill(cells->begin(), cells->end(), uint16_t{0});
    const int32_t bw = std::max(blockWidth, 0);
    const int32_t bh = std::max(blockHeight, 0);
    const int32_t rows = std::min(bh, height_);
    const int32_t cols = std::min(bw, width_);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < cols; ++col) {
            // Source rows are bw apart, target rows width_ apart. For a block 10 wide and a map 8
            // wide, column 2 of row 1 moves from index 12 to index 10.
            const size_t from = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(bw);
            if (from >= values.size())
                break;
            (*cells)[static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width_)] = values[from];
        }
    }
    const bool complete = values.size() >= static_cast<size_t>(bw) * static_cast<size_t>(bh);
    return bw == width_ && bh == height_ && complete;
}

std::span<const uint16_t> TMapp::Layer(int layer) const
{
    const auto* cells = layerFor(layer);
    // The span views the layer's own storage, so a later Create can leave it dangling.
    return cells ? std::span<const uint16_t>(*cells) : std::span<const uint16_t>();
}

} // namespace tarvek
