// The texts under the title and ending pictures (title.stuff's ".txt" members): any bytes split
// into lines and drawn in the game's font, whose characters have pictures of many sizes or none,
// stay inside the screen.
#include "media/Image.h"
#include "media/Resources.h"
#include "media/TextLines.h"
#include "shell/Screens.h"

#include <cstdlib>

using namespace tarvek;

namespace {

void MakeFont()
{
    for (size_t c = 0; c < gRes.gameFont.size(); ++c) {
        const int32_t w = static_cast<int32_t>(c % 23), h = static_cast<int32_t>(c % 41 + 1);
        if (c % 5 == 0 || w == 0) {
            gRes.gameFont[c] = Image{}; // a character without a picture
            continue;
        }
        CreateImage(gRes.gameFont[c], w, h);
        FillImage(gRes.gameFont[c], static_cast<uint16_t>(c * 257));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool fontMade = (MakeFont(), true);
    (void)fontMade;
    if (size > 16384)
        return 0;
    const std::vector<std::string> lines = SplitLines(std::span<const uint8_t>(data, size));
    size_t total = 0;
    for (const std::string& line : lines)
        total += line.size();
    if (total > size)
        std::abort();
    static Image screen = [] {
        Image s;
        CreateImage(s, 640, 480);
        return s;
    }();
    DrawPictureText(screen, lines);
    return 0;
}
