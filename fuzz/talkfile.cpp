// The talk file reader and the text layout over random bytes. The input is a talk file; every
// entry is looked up (and some that are not there), and each entry is laid out as the typewriter
// and the talk box would show it. Lookups must answer within the file, layouts must cover each
// text exactly once with lines of at least one character, and no line may draw past its width.
#include "levels/ScriptMembers.h"
#include "levels/text/TalkBox.h"
#include "levels/text/TalkFile.h"
#include "levels/text/TextLayout.h"
#include "levels/text/Typewriter.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarvek;

namespace {

// Glyph widths from 0 to 15 by code, all 16 high; a few codes have none.
const std::array<Image, 256>& Glyphs()
{
    static const std::array<Image, 256> glyphs = [] {
        std::array<Image, 256> g;
        for (int c = 0; c < 256; ++c)
            if (c % 37 != 5)
                CreateImage(g[static_cast<size_t>(c)], (c * 7) % 16, 16);
        return g;
    }();
    return glyphs;
}

void CheckLayout(std::string_view text, int32_t width, const GlyphFont& font)
{
    size_t next = 0;
    for (const TextLine& line : LayoutLines(text, width, font)) {
        if (line.start != next || line.count == 0)
            std::abort();
        // Only a cut word of one character may be wider than the line.
        int64_t drawn = 0;
        for (size_t i = line.start; i < line.start + line.count; ++i)
            if (text[i] != ' ' && text[i] != kLineBreakMark)
                drawn += font.Advance(static_cast<uint8_t>(text[i]));
        if (drawn > width && line.count > 2)
            std::abort();
        next += line.count;
    }
    if (next != text.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MemoryScriptMembers members;
    members.Add("input.talk", bytes);
    const TalkFile file = TalkFile::FromBytes({data, size});
    const GlyphFont font(Glyphs());
    Image box;
    CreateImage(box, 600, 112);
    for (int32_t entry = -1; entry <= file.EntryCount(); ++entry) {
        const std::string line = ReadTalkLine(members, "input", entry);
        const std::optional<std::string_view> direct = file.Entry(entry);
        if (line != direct.value_or(""))
            std::abort();
        if (entry % 7 != 0)
            continue;
        CheckLayout(line, 566, font);
        CheckLayout(line, 8, font);
        const TypewriterLayout layout = LayoutTypewriter(line, 640, 20, 368, box, font);
        for (const TypewriterPage& page : layout.pages)
            if (page.lines.empty() || page.lines.size() > 5)
                std::abort();
        if (TalkMaxScroll(line, 640, 20, font) < 0)
            std::abort();
    }
    // The whole input as one text too, with its line ends as characters.
    CheckLayout(bytes, 100, font);
    return 0;
}
