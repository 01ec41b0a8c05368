// Monster files and monster lists over random bytes. A file the reader takes must hold only what
// the game allows and write back to the same definition; a list names the input itself again.
#include "actors/monsters/MonsterFile.h"
#include "actors/monsters/TMonstList.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);
    if (auto def = ReadMonsterFile(input, "fuzz.monster")) {
        for (const MonsterBlock& b : def->blocks) {
            Check(b.delay >= 1 && b.sounds.size() <= kMaxMonsterSounds && b.waypoints.size() <= kMaxWaypoints);
            Check(b.sprite.empty() || IsPlainFileName(b.sprite));
            for (const std::string& s : b.sounds)
                Check(s.empty() || IsPlainFileName(s));
        }
        Check(def->patternDirection <= 1);
        const auto again = ReadMonsterFile(WriteMonsterFile(*def), "again.monster");
        Check(again && *again == *def);
    }

    for (const std::string& name : ParseMonsterList(input, "fuzz.mst"))
        Check(!name.empty() && IsPlainFileName(name));
    int reads = 0;
    TMonstList list([&](std::string_view) -> std::optional<std::vector<uint8_t>> {
        ++reads;
        return input;
    });
    list.LoadList("fuzz.mst");
    Check(list.NextEntry() >= 1 && list.NextEntry() <= kMonsterListEntries + 1);
    Check(reads <= 1 + kMonsterListEntries);
    for (int32_t i = 1; i < list.NextEntry(); ++i)
        Check(list.FindName(list.NameOf(i)) == i);
    return 0;
}
