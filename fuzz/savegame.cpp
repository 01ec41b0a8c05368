// Save files: any bytes are either refused or read into a game whose own save reads back as the
// same lines (nothing a damaged file holds survives into a save that reads differently).
#include "actors/saves/SaveRecords.h"
#include "actors/saves/SavedGame.h"

#include <cstdint>
#include <cstdlib>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    const auto lines = DecodeSaveRecords(std::span<const uint8_t>(data, size));
    if (!lines)
        return 0;
    SavedGame game;
    std::string error;
    if (!ParseSaveLines(*lines, game, error))
        return 0;
    const std::vector<std::string> written = SaveLines(game);
    const auto bytes = EncodeSaveRecords(written);
    if (!bytes)
        return 0; // a text at the variable limit with a long name: the writer refuses, as it should
    const auto again = DecodeSaveRecords(*bytes);
    SavedGame back;
    if (!again || *again != written || !ParseSaveLines(*again, back, error) || SaveLines(back) != written)
        std::abort();
    return 0;
}
