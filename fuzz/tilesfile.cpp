// Tile-set files: any bytes are refused cleanly or read into records that write back to the
// very same bytes; a set without oddities also survives its text form and sheet.
#include "TileSource.h"
#include "TilesWriter.h"
#include "levels/TilesFile.h"

#include <algorithm>
#include <cstdlib>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TileSetData set;
    std::string error;
    if (!ReadTilesFile({data, size}, set, error))
        return 0;
    std::vector<uint8_t> bytes;
    if (!WriteTilesFile(set, bytes, error) || !std::equal(bytes.begin(), bytes.end(), data, data + size))
        std::abort();
    if (!set.warnings.empty())
        return 0;

    TileSource source;
    TileSheet sheet;
    DecompileTileSet(set, "fuzz.png", source, sheet);
    TileSource parsed;
    TileSetData rebuilt;
    SourceError sourceError;
    if (!ParseTileSource(FormatTileSource(source), "fuzz.txt", parsed, sourceError) ||
        !CompileTileSet(parsed, sheet, "fuzz.txt", rebuilt, sourceError) || rebuilt.records != set.records)
        std::abort();
    return 0;
}
