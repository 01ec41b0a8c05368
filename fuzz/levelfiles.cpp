// A level's map and tile set into what the world uses: the first two bytes give the map file's
// length, the rest is the tile-set file. Whatever both readers accept is drawn at several
// offsets, tested against the hero's box and animated, with no access outside any image or
// table.
#include "levels/LevelFiles.h"
#include "media/Image.h"
#include "world/Collision.h"
#include "world/TTileSet.h"
#include "world/View.h"
#include "world/tlevel.h"

#include <cstdlib>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 65536)
        return 0;
    const size_t mapLength = std::min<size_t>(size - 2, size_t{data[0]} | size_t{data[1]} << 8);
    const std::span<const uint8_t> mapBytes(data + 2, mapLength);
    const std::span<const uint8_t> tileBytes(data + 2 + mapLength, size - 2 - mapLength);

    TTileSet tiles;
    std::string error;
    const bool tilesRead = BuildTileSet(tileBytes, tiles, error);
    tlevel map(32, 32, &tiles);
    std::vector<MapStaticTile> statics;
    if (!BuildLevelMap(mapBytes, map, statics, error))
        return 0;
    if (map.Width() < 0 || map.Height() < 0)
        std::abort();
    if (!tilesRead)
        tiles.Clear();

    Image screen;
    CreateImage(screen, 96, 72);
    const TBox box{-13, 36, 13, 10};
    const int32_t w = map.PixelWidth(), h = map.PixelHeight();
    const int32_t offsets[][2] = {{0, 0}, {-40, -40}, {w - 50, h - 30}, {17, 45}, {w + 10, 3}};
    for (int frame = 0; frame < 3; ++frame) {
        gView.frameCounter = frame * 7;
        for (const auto& o : offsets) {
            map.drawmap(o[0], o[1], screen);
            map.overmap(o[0], o[1], screen);
        }
    }
    for (int32_t y = -40; y <= h + 40; y += std::max(1, h / 7 + 1))
        for (int32_t x = -40; x <= w + 40; x += std::max(1, w / 7 + 1)) {
            for (uint32_t ground : {4u, (2u + 1u) << 16 | 4u})
                (void)TestBox(x, y, box, &map, ground);
            const int32_t tile = map.GetCellAtPixel(x, y);
            if (tile >= 0)
                map.drawtile(x % 96, y % 72, tile, screen);
        }
    gView.frameCounter = 0;
    return 0;
}
