/*
 * Turns the parsed contents of a map file or a tile-set file into the structures the world uses.
 * Each builder runs the file reader first and gives up with its error text before touching its
 * output. BuildLevelMap then sizes the map and loads its layers, while BuildTileSet converts
 * record after record through TileFromRecord and CopyList. Repairs and oddities that do not stop
 * the build go to the log.
 */
#include "levels/LevelFiles.h"

#include "levels/TilesFile.h"
#include "media/PixelFormat.h"
#include "platform/Log.h"

#include <algorithm>
#include <memory>

namespace tarvek {

namespace {

// Copies what fits behind offset and returns the number copied, not the number given. With N = 16
// and offset 1, a list of 20 fills slots 1 to 15 and returns 15.
template <size_t N> uint8_t CopyList(const std::vector<uint16_t>& from, std::array<uint16_t, N>& to, size_t offset)
{
    const size_t n = std::min(from.size(), N - offset);
    std::copy_n(from.begin(), n, to.begin() + static_cast<ptrdiff_t>(offset));
    return static_cast<uint8_t>(n);
}

TTile TileFromRecord(const TileRecordData& r)
{
    TTile t;
    t.TileNumber = r.TileNumber;
    t.Shape = r.Shape;
    t.GroundKind = r.GroundKind;
    t.FrameCount = CopyList(r.Frames, t.AnimList, 1);
    // Assigning through the base reference copies the flags alone and leaves the fields set above
    // as they are.
    static_cast<TTileFlags&>(t) = r;
    t.CutCount = CopyList(r.CutList, t.CutList, 0);
    t.ReplaceCount = CopyList(r.ReplaceList, t.ReplaceList, 0);
    if (r.picturedByGame()) {
        CreateImage(t.Picture, r.pictureWidth, r.pictureHeight);
        const auto w = static_cast<size_t>(r.pictureWidth);
        // The source pixels are packed without gaps, so in a picture 32 wide row 2 starts at pixel
        // 64.
        for (int32_t y = 0; y < r.pictureHeight; ++y)
            std::copy_n(r.pixels.begin() + static_cast<ptrdiff_t>(w * static_cast<size_t>(y)), w, t.Picture.row(y));
        ToDisplayFormat(t.Picture);
    }
    return t;
}

} // namespace

bool BuildLevelMap(std::span<const uint8_t> bytes, tlevel& map, std::vector<MapStaticTile>& statics,
                   std::string& error)
{
    MapData data;
    if (!ReadMapFile(bytes, data, error))
        return false;
    // The map must have its size before any layer is loaded into it.
    if (!map.Create(data.width, data.height)) {
        error = "map size " + std::to_string(data.width) + " x " + std::to_string(data.height) + " out of range";
        return false;
    }
    for (int layer : {1, 3, 4})
        map.LoadLayer(layer, data.layers[static_cast<size_t>(layer - 1)], data.width, data.height);
    map.FormatFlag = data.formatA;
    statics = MapStaticTiles(data);
    for (const std::string& warning : data.warnings)
        LogLine("map: %s", warning.c_str());
    return true;
}

bool BuildTileSet(std::span<const uint8_t> bytes, TTileSet& set, std::string& error)
{
    TileSetData data;
    if (!ReadTilesFile(bytes, data, error))
        return false;
    // Every cell of every map would be empty: nothing to stand on, nothing drawn.
    if (data.records.empty()) {
        error = "no tiles";
        return false;
    }
    // Filled aside and moved in whole, so a record the table refuses leaves the set untouched.
    auto fresh = std::make_unique<TTileSet>();
    for (const TileRecordData& record : data.records) {
        std::string problem;
        // Store may accept a record and still fill problem; then the text is logged and the build
        // goes on.
        if (!fresh->Store(TileFromRecord(record), &problem)) {
            error = problem;
            return false;
        }
        if (!problem.empty())
            LogLine("tile set: %s", problem.c_str());
    }
    for (const std::string& warning : data.warnings)
        LogLine("tile set: %s", warning.c_str());
    set = std::move(*fresh);
    return true;
}

} // namespace tarvek
