// The menu-screen script reader over random text: every screen of the file is read (and the
// lint reads the file too); each screen that loads runs a few frames with the pointer, keys and
// pad on a small image, so the widgets meet whatever values the text gave them.
#include "gui/GuiAssets.h"
#include "gui/GuiLint.h"
#include "gui/GuiScript.h"
#include "media/Input.h"
#include "media/TextLines.h"

#include <cstdint>
#include <string>

using namespace tarvek;

namespace {

// One small picture for every file name, and a font-sized one for names with "FONT".
std::optional<std::vector<uint8_t>> AnyFile(std::string_view name)
{
    if (name.find("MISSING") != std::string_view::npos)
        return std::nullopt;
    const int32_t w = name.find("FONT") != std::string_view::npos ? 4 : 9;
    std::vector<uint8_t> bytes = {'V', 'S', 'P', 0x10};
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    for (int frame = 0; frame < 3; ++frame) {
        put(static_cast<uint32_t>(w));
        put(5);
        for (int i = 0; i < w * 5; ++i) {
            bytes.push_back(static_cast<uint8_t>(frame + 1));
            bytes.push_back(0x40);
        }
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t{64} * 1024)
        return 0;
    const std::vector<std::string> lines = SplitLines(std::span<const uint8_t>(data, size));
    tarvek::ScopedGuiFileSource files(AnyFile);
    (void)tarvek::LintGuiScript(lines, {});
    Image target;
    CreateImage(target, 160, 120);
    int screens = 0;
    for (const tarvek::GuiScreenHeader& header : tarvek::ListGuiScreens(lines)) {
        if (++screens > 4)
            break;
        tarvek::GuiReadResult result = tarvek::ReadGuiScreen(lines, header.name);
        if (!result.screen)
            continue;
        tarvek::TGUI& screen = *result.screen;
        screen.SetTarget(target);
        int handled = 0;
        screen.ClickHandler = [&](const std::string&, int32_t, int32_t, const std::string&) { ++handled; };
        if (!screen.Start())
            continue;
        const int32_t keys[] = {37, 38, 39, 40, 13, 8, 'A', '1', 9};
        for (int frame = 0; frame < 12; ++frame) {
            const int32_t x = (frame * 37) % 170 - 5, y = (frame * 23) % 130 - 5;
            if (frame % 3 == 0)
                screen.MouseDown(x, y, 1 + frame % 2);
            else
                screen.MouseUp(x, y);
            gKeyBuff.AddKey(keys[frame % 9], frame % 2 == 0);
            gJoyDirections.AddJoy(1 << (frame % 8));
            gJoyButtons.AddJoy(1 << (frame % 5));
            screen.Update();
            if (!screen.Running())
                break;
        }
        screen.Stop();
    }
    gKeyBuff.ClearKey();
    gJoyDirections.ClearJoy();
    gJoyButtons.ClearJoy();
    return 0;
}
