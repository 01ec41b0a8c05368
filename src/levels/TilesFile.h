#pragma once
// The tile-set file (".Tiles") as plain data: tile records back to back until the end of the
// file, no header. Each record holds, little-endian:
//   i32 TileNumber; u8 Shape, GroundKind, FrameCount; FrameCount x u16 Frames;
//   u8 OverFlag, OverFlag2, Liftable, Cuttable, Burnable, FlyOver, Door, LedgeDirection, Spare;
//   u8 CutCount; CutCount x u16 CutList; u8 ReplaceCount; ReplaceCount x u16 ReplaceList;
//   i32 width, i32 height, height rows of width 5-6-5 pixels.
// The game makes a picture only for tiles 1 to 665; the pixels of other records are kept here
// all the same, so that a file round trips. The reader accepts a file only as a whole.

#include "world/TTileSet.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The table size, the pictured range and the list limits are the tile table's (TTileSet.h).
// A picture side above this is refused as malformed.

namespace tarvek {

inline constexpr int32_t kMaxTilePictureSide = 256;

struct TileRecordData : TTileFlags {
    int32_t TileNumber = 0;
    uint8_t Shape = 0;
    uint8_t GroundKind = 0;
    std::vector<uint16_t> Frames; // FrameCount is its size
    std::vector<uint16_t> CutList;     // CutCount is its size
    std::vector<uint16_t> ReplaceList; // ReplaceCount is its size
    int32_t pictureWidth = 0;          // 0 x 0: the record has no picture
    int32_t pictureHeight = 0;
    std::vector<uint16_t> pixels; // 5-6-5, row by row, 0 is the colour key

    bool hasPicture() const { return pictureWidth > 0 && pictureHeight > 0; }
    // True when the game makes a picture of this record.
    bool picturedByGame() const
    {
        return hasPicture() && TileNumber >= 1 && TileNumber <= kLastPicturedTile;
    }
    bool operator==(const TileRecordData&) const = default;
};

struct TileSetData {
    std::vector<TileRecordData> records; // in file order
    // Oddities the game copes with but an author should hear of: a repeated tile number (the
    // later record wins), a Shape above 28 (blocks like a solid tile), an animation frame or a
    // list entry outside the tile table, a picture size with one side 0.
    std::vector<std::string> warnings;
};

// Reads a tile-set file. On failure `out` is left untouched and `error` says what is wrong.
bool ReadTilesFile(std::span<const uint8_t> bytes, TileSetData& out, std::string& error);

// The record that fills table entry `number`: the last one of that number, or null.
const TileRecordData* FindTile(const TileSetData& set, int32_t number);

} // namespace tarvek
