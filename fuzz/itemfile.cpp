// Item files and item lists over random bytes. Each input is read as an item file and as an item
// list whose every line names the input itself again. A file the game takes must hold only what
// the game allows, and must write back to a whole file that reads without a fault.
#include "items/ItemDatabase.h"
#include "items/ItemFile.h"
#include "platform/Files.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace tarvek;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckTaken(const TItemRecord& r)
{
    Check(IsItemKind(r.Category));
    Check(r.Id >= 1 && r.Id <= kLastItemId);
    Check(!r.Key.empty());
    Check(r.FrameMultiplier >= 1);
    Check(r.BuyPrice >= 0 && r.BuyPrice <= 65535 && r.SellPrice >= 0 && r.SellPrice <= 65535);
    Check(r.Casting == !r.ProjectileSprite.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);
    if (auto record = ReadItemFile(input, "fuzz.itm")) {
        CheckTaken(*record);
        std::vector<uint8_t> bytes;
        std::string error;
        Check(WriteItemFile(*record, bytes, error));
        TItemRecord again;
        ItemFileReport report;
        Check(DecodeItemFile(bytes, again, report));
        Check(report.fieldsRead == kItemFileFields && !report.damaged && report.notes.empty());
    }

    for (const std::string& name : ParseItemList(input, "fuzz.res"))
        Check(!name.empty() && IsSafeRelativeName(name));
    int reads = 0;
    ItemDatabase db([&](std::string_view) -> std::optional<std::vector<uint8_t>> {
        ++reads;
        return input;
    });
    db.LoadItemList("fuzz");
    for (const auto& entry : db.Level().Entries())
        CheckTaken(*entry);
    db.FindKnown("sword");
    db.FindKnownId(1);
    // The list, its lines, and "allresources" with its lines once.
    Check(reads <= 2 + 2 * static_cast<int>(size));
    return 0;
}
