// Map files: any bytes are refused cleanly or read into a map that writes back to a file
// reading the same, and whose text form compiles to itself.
#include "MapSource.h"
#include "MapWriter.h"
#include "levels/MapFile.h"

#include <cstdlib>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MapData map;
    std::string error;
    if (!ReadMapFile({data, size}, map, error))
        return 0;
    MapStaticTiles(map);

    std::vector<uint8_t> bytes;
    if (!WriteMapFile(map, bytes, error))
        std::abort();
    MapData again;
    if (!ReadMapFile(bytes, again, error) || again.layers != map.layers || again.width != map.width ||
        again.blockCount != map.blockCount || again.objectLayer.cells != map.objectLayer.cells)
        std::abort();

    std::string text = FormatMapSource(MapSource{std::move(map), {}});
    MapSource source;
    SourceError sourceError;
    if (!ParseMapSource(text, "fuzz.txt", source, sourceError) || FormatMapSource(source) != text)
        std::abort();
    return 0;
}
