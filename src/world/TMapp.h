#pragma once
// A level's tile grid: four layers of 16-bit tile numbers, row by row, cell (col, row) at index
// col + row x width. Layer 1 is the ground (drawn below the objects and the only layer collision
// reads), layer 2 the unused middle layer, layer 3 the upper layer drawn above the objects, layer 4
// an extra layer that is stored and never drawn. All four always exist at the ground layer's size.

#include "world/TTileSet.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvek {

class TMapp {
public:
    static constexpr int32_t kMaxCells = 1024; // per side
    static constexpr int kLayerCount = 4;

    explicit TMapp(int32_t tileWidth = 32, int32_t tileHeight = 32, TTileSet* tiles = &gTileSet);
    virtual ~TMapp() = default;
    TMapp(const TMapp&) = delete;
    TMapp& operator=(const TMapp&) = delete;

    // Gives the map its size in cells (1..1024 each way); every layer becomes zero-filled. A size
    // out of range leaves the map empty and returns false.
    bool Create(int32_t width, int32_t height);

    // Layer 1. GetCell gives -1 outside the map; the setters ignore cells outside it.
    int32_t GetCell(int32_t col, int32_t row) const;
    void SetCell(int32_t col, int32_t row, int32_t tile);
    void SetUpperCell(int32_t col, int32_t row, int32_t tile);

    // Layer 1 under a map pixel (floor division, so pixels left of or above the map are outside
    // it rather than in its first column or row); -1 outside the map.
    int32_t GetCellAtPixel(int32_t px, int32_t py) const;

    // Any layer 1..4, for loaders and tools. Outside the map (or a layer out of range) the getter
    // gives -1 and the setter does nothing.
    int32_t LayerCell(int layer, int32_t col, int32_t row) const;
    void SetLayerCell(int layer, int32_t col, int32_t row, int32_t tile);
    // Copies a block of blockWidth x blockHeight tile numbers (row by row) into a layer at the
    // map's own size: cells beyond the map are dropped, cells the block does not reach become 0.
    // Returns false when the block's size differs from the map's (or the data is short, in which
    // case the missing cells are 0 too).
    bool LoadLayer(int layer, std::span<const uint16_t> values, int32_t blockWidth, int32_t blockHeight);
    std::span<const uint16_t> Layer(int layer) const;

    int32_t TileWidth() const { return tileWidth_; }
    int32_t TileHeight() const { return tileHeight_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t PixelWidth() const { return width_ * tileWidth_; }
    int32_t PixelHeight() const { return height_ * tileHeight_; }
    bool Contains(int32_t col, int32_t row) const { return col >= 0 && row >= 0 && col < width_ && row < height_; }

    TTileSet& Tiles() const { return *tiles_; }
    void SetTiles(TTileSet& tiles) { tiles_ = &tiles; }

    bool FormatFlag = false; // true for a map read from the blocked file format

private:
    std::vector<uint16_t>* layerFor(int layer);
    const std::vector<uint16_t>* layerFor(int layer) const;

    int32_t tileWidth_;
    int32_t tileHeight_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::array<std::vector<uint16_t>, kLayerCount> layers_;
    TTileSet* tiles_;
};

} // namespace tarvek
