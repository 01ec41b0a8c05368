#pragma once
// The readable text form of a level map, and the named markers that travel with it.
//
//   size WIDTH HEIGHT
//   format A|B
//   layer ground|objects|upper|extra [KEYWIDTH]
//   KEY TILE             legend lines: KEYWIDTH characters, then a tile number
//   grid                 then exactly HEIGHT rows of WIDTH keys
//   point NAME X Y       map pixel positions for scripts
//   rect NAME X Y W H
//
// ';' starts a comment outside grid rows. tools/tarvek-map/README.md is the full description.

#include "SourceError.h"
#include "levels/MapFile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

struct MapMarker {
    std::string name;
    bool isRect = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0; // rectangles only
    int32_t height = 0;
    bool operator==(const MapMarker&) const = default;
};

struct MapSource {
    MapData map;
    std::vector<MapMarker> markers;
};

inline constexpr int kMaxKeyWidth = 3;

// The layers a source can give, in this order: "ground" (layer 1), "objects" (format A's
// object layer), "upper" (layer 3), "extra" (layer 4, format A only).
using SourceLayers = std::array<std::optional<std::vector<uint16_t>>, 4>;
// The name of a layer slot (0 to 3).
const char* SourceLayerName(int slot);
// The slot of a layer name, or -1.
int SourceLayerSlot(std::string_view name);
bool FormatHasLayer(bool formatA, int slot);
// The block (1 to 4) a layer slot is written as; 0 when the format has no such block.
int SourceLayerBlock(bool formatA, int slot);
// Format A's object layer at the map's size: clipped and padded when the file gives it at
// another size, which `warnings` then reports.
std::vector<uint16_t> ObjectLayerAtMapSize(const MapData& map, std::vector<std::string>* warnings);
// The map the given layers make, each width x height cells; a layer 1 is required. The file
// gets as many blocks as the last given layer needs; absent layers before it are zeros.
MapData AssembleMap(int32_t width, int32_t height, bool formatA, SourceLayers layers);

// Compiles the text form. On failure `out` is left untouched.
bool ParseMapSource(std::string_view text, const std::string& fileName, MapSource& out, SourceError& error);

// The text form of a map: the inverse of ParseMapSource for the layers, blocks and markers a
// map file can hold. An object layer of another size than the map is clipped and padded to it,
// which `warnings` reports.
std::string FormatMapSource(const MapSource& source, std::vector<std::string>* warnings = nullptr);

// The markers side file ("NAME.points") holds the marker lines alone, in the same form.
std::string FormatPointsFile(const std::vector<MapMarker>& markers);
bool ParsePointsFile(std::string_view text, const std::string& fileName, std::vector<MapMarker>& out,
                     SourceError& error);

// Reads the words of a "point" or "rect" line into a marker (syntax and name only).
bool ParseMarkerWords(const std::vector<std::string>& words, MapMarker& out, std::string& problem);

// Checks one marker against the map: a plain name of at most 32 characters from letters,
// digits, '_' and '-', and a position (and rectangle) inside the map's pixels.
bool CheckMarker(const MapMarker& marker, const MapData& map, std::string& problem);

} // namespace tarvek
