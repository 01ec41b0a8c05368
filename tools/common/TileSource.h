#pragma once
// The readable text form of a tile set: one line per tile, naming its picture on a sheet of
// 32 x 32-pixel cells and every attribute by the name the game gives it.
//
//   sheet FILE.png
//   tile NUMBER [picture=CELL[:WIDTHxHEIGHT]] Shape=S [Attribute=VALUE ...]
//
// ';' starts a comment. tools/tarvek-tiles/README.md is the full description.

#include "SourceError.h"
#include "levels/TilesFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

inline constexpr int32_t kSheetCell = 32;
// Cells per row of the sheets the decompiler lays out.
inline constexpr int32_t kDecompiledSheetColumns = 16;

// A picture sheet as 5-6-5 pixels, row by row; 0 is transparent.
struct TileSheet {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;
    bool operator==(const TileSheet&) const = default;
};

// A picture on the sheet: from the top-left corner of cell `cell` (counted row by row), so
// many pixels wide and high. Large tiles span several cells.
struct TilePicture {
    int32_t cell = 0;
    int32_t width = kSheetCell;
    int32_t height = kSheetCell;
    bool operator==(const TilePicture&) const = default;
};

struct TileSpec {
    TileRecordData record; // every attribute; no pixels yet
    std::optional<TilePicture> picture;
    int line = 0; // where the tile was given, for messages
};

struct TileSource {
    std::string sheet; // as written: relative to the source file
    int sheetLine = 0;
    std::vector<TileSpec> tiles;
};

bool ParseTileSource(std::string_view text, const std::string& fileName, TileSource& out, SourceError& error);

// Sets one attribute by its name (letter case ignored). Byte attributes take 0 to 255 or
// true / false; Shape takes 0 to 28; Frames, CutList and ReplaceList take tile numbers
// separated by commas. Returns false with the problem otherwise.
bool SetTileAttribute(TileRecordData& tile, std::string_view name, std::string_view value, std::string& problem);
// "CELL" or "CELL:WIDTHxHEIGHT".
bool ParseTilePicture(std::string_view text, TilePicture& out, std::string& problem);
std::string FormatTilePicture(const TilePicture& picture);

// The attributes the text form gives a record, in the file's order: Shape always, the other
// bytes when not 0, the lists when not empty ("1,2,3"). SetTileAttribute reads each back.
struct TileAttributeValue {
    std::string name;
    std::string value;
};
std::vector<TileAttributeValue> TileAttributeValues(const TileRecordData& tile);

// Cuts the pictures out of the sheet. Refuses pictures that leave the sheet and repeated
// tile numbers, naming the line.
bool CompileTileSet(const TileSource& source, const TileSheet& sheet, const std::string& fileName, TileSetData& out,
                  SourceError& error);

// The text form and sheet of a tile set: pictures are laid out row by row on a sheet
// kDecompiledSheetColumns cells wide, each large picture taking the cells it covers.
void DecompileTileSet(const TileSetData& set, const std::string& sheetName, TileSource& source, TileSheet& sheet);
std::string FormatTileSource(const TileSource& source);

// Sheet pixels from 8-bit RGBA and back: alpha below 128 is transparent (0); an opaque colour
// that would pack to 0 becomes 1 so that it stays visible.
uint16_t PackSheetPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void UnpackSheetPixel(uint16_t pixel, uint8_t rgba[4]);

} // namespace tarvek
