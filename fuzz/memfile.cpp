// Memory-file reads driven by the input: the first half is the file, the second a list of reads.
#include "media/MemFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tarvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t half = size / 2;
    tmemfile file(std::vector<uint8_t>(data, data + half));
    std::vector<uint8_t> block;
    for (size_t i = half; i + 1 < size; i += 2) {
        const uint8_t op = data[i], arg = data[i + 1];
        uint8_t b;
        uint16_t w;
        int16_t s;
        int32_t v;
        bool whole = true;
        switch (op % 6) {
        case 0: block.resize(arg); whole = file.ReadBlock(block) == block.size(); break;
        case 1: whole = file.ReadU8(b); break;
        case 2: whole = file.ReadU16(w); break;
        case 3: whole = file.ReadI16(s); break;
        case 4: whole = file.ReadI32(v); break;
        default: file.SetPosition(static_cast<int32_t>(arg) - 8); break;
        }
        // A read that runs short leaves the file at its end and marked.
        if (!whole && !(file.AtEnd() && file.Failed()))
            __builtin_trap();
    }
    return 0;
}
