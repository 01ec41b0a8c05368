// Map text sources and Tiled maps: any text is refused with a message or compiles to a map the
// writer accepts, whose decompiled text compiles to the same file.
#include "MapSource.h"
#include "MapWriter.h"
#include "TmxImport.h"

#include <cstdlib>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MapSource source;
    SourceError error;
    bool ok = text.starts_with("<") ? ImportTmx(text, "fuzz.tmx", source, error)
                                    : ParseMapSource(text, "fuzz.txt", source, error);
    if (!ok) {
        if (error.message.empty())
            std::abort();
        return 0;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!WriteMapFile(source.map, bytes, why))
        std::abort();
    MapSource again;
    std::vector<uint8_t> bytesAgain;
    if (!ParseMapSource(FormatMapSource(source), "fuzz.txt", again, error) ||
        !WriteMapFile(again.map, bytesAgain, why) || bytesAgain != bytes || again.markers != source.markers)
        std::abort();
    return 0;
}
