#pragma once
// The tile set of the current level: 1024 tile records indexed by tile number, each with its
// picture and the attributes that drawing, collision and the hero's actions read.

#include "media/Image.h"

#include <array>
#include <cstdint>
#include <string>

namespace tarvek {

constexpr int32_t kTileCount = 1024;
constexpr int32_t kLastPicturedTile = 665; // only tiles 1..665 carry a picture
constexpr int32_t kNeverBlockingTile = 1023;
constexpr int32_t kShapeCount = 29;
constexpr int32_t kMaxFrames = 20;
constexpr int32_t kMaxCutList = 21;
constexpr int32_t kMaxReplaceList = 21;

// The one-byte attributes of a tile, as the tile-set file stores them one after the other; the
// file's records and the tile table share them.
struct TTileFlags {
    uint8_t OverFlag = 0;
    uint8_t OverFlag2 = 0;
    uint8_t Liftable = 0;
    uint8_t Cuttable = 0;
    uint8_t Burnable = 0;
    uint8_t FlyOver = 0;
    uint8_t Door = 0;
    uint8_t LedgeDirection = 0;
    uint8_t Spare = 0;
    bool operator==(const TTileFlags&) const = default;
};

struct TTile : TTileFlags {
    Image Picture;
    int32_t TileNumber = 0;
    uint8_t Shape = 0;
    uint8_t GroundKind = 0;
    uint8_t FrameCount = 0;
    // Entry 0 is the tile's own number, entries 1..FrameCount the animation frames.
    std::array<uint16_t, kMaxFrames + 1> AnimList{};
    uint8_t CutCount = 0;
    std::array<uint16_t, kMaxCutList> CutList{};
    uint8_t ReplaceCount = 0;
    std::array<uint16_t, kMaxReplaceList> ReplaceList{};
    bool Loaded = false; // the picture exists
};

class TTileSet {
public:
    // The record of a tile number, or nullptr outside 0..1023.
    TTile* Get(int32_t number);
    const TTile* Get(int32_t number) const;

    // Puts a record read from a tile-set file into the table under its TileNumber. Refuses (false,
    // reason in problem) a number outside 0..1023 or a list count over its capacity. A shape above
    // 28 is stored as 0 (solid) and reported in problem while still returning true. The picture is
    // kept only for tiles 1..665 and marks the record Loaded; a later record of the same number
    // replaces the earlier one.
    bool Store(TTile record, std::string* problem = nullptr);

    // Frees every picture and zeroes all records.
    void Clear();

    // The tile a cell of tile number t shows at the given drawn-frame count: its own picture or one
    // of its animation frames, each held for two drawn frames. nullptr when nothing is to be drawn
    // (empty cell, attribute-only tile, frame without a picture).
    const TTile* Shown(int32_t number, int32_t frameCounter) const;

private:
    std::array<TTile, kTileCount> tiles_{};
};

// The tile set the level on screen uses.
extern TTileSet gTileSet;

} // namespace tarvek
