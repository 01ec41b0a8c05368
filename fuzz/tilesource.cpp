// Tile-set text sources and Tiled tile sets: any text is refused with a message or builds,
// against a small fixed sheet, a set the writer accepts.
#include "TileSource.h"
#include "TilesWriter.h"
#include "TsxImport.h"

#include <cstdlib>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TileSheet sheet = [] {
        TileSheet s{96, 64, {}};
        for (int i = 0; i < 96 * 64; ++i)
            s.pixels.push_back(static_cast<uint16_t>(i));
        return s;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TileSource source;
    SourceError error;
    bool ok = text.starts_with("<") ? ImportTsx(text, "fuzz.tsx", source, error)
                                    : ParseTileSource(text, "fuzz.txt", source, error);
    TileSetData set;
    if (!ok || !CompileTileSet(source, sheet, "fuzz.txt", set, error)) {
        if (error.message.empty())
            std::abort();
        return 0;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!WriteTilesFile(set, bytes, why))
        std::abort();
    return 0;
}
