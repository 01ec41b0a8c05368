// A menu screen of 40 widgets (24 buttons, 10 text boxes, 3 button grids of 4 buttons, 2 text
// lists and an input box) over a saved background, updated and drawn as one frame of the screen,
// against one full-screen opaque blit measured in the same run. The background copy alone is one
// such blit, so the ratio shows what the widgets cost on top of it.

#include "gui/GuiAssets.h"
#include "gui/GuiScript.h"
#include "gui/TGUI.h"
#include "media/Image.h"
#include "media/PixelFormat.h"
#include "platform/AsciiCase.h"

#include "RatioReporter.h"
#include "Vsp16Writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace tarvek;

namespace {

// The zeroed corner is a quarter of each side in whole pixels: 15 x 6 on a 60 x 24 button, 2 x 3
// on an 8 x 14 glyph. The colour passed in must not be 0, or the rest would match the corner.
Vsp16Frame Solid(int w, int h, uint16_t colour)
{
    Vsp16Frame f;
    f.width = w;
    f.height = h;
    f.pixels.assign(static_cast<size_t>(w) * h, colour);
    // A keyed-out corner, as real looks have.
    for (int y = 0; y < h / 4; ++y)
        for (int x = 0; x < w / 4; ++x)
            f.pixels[static_cast<size_t>(y) * w + x] = 0;
    return f;
}

// The keys are in lower case because the look-up in Bench() lowers the requested name first; a key
// with a capital would not be found.
std::map<std::string, std::vector<uint8_t>> Files()
{
    std::vector<Vsp16Frame> glyphs;
    // As many frames as the 96 given to MAKEFONTVSP in Script(), each in its own colour, 0xF000 to
    // 0xF05F.
    for (int i = 0; i < 96; ++i)
        glyphs.push_back(Solid(8, 14, static_cast<uint16_t>(0xF000 + i)));
    auto one = [](int w, int h, uint16_t c) {
        std::vector<Vsp16Frame> frames{Solid(w, h, c)};
        return EncodeVsp16(frames);
    };
    return {
        {"btn.vsp", one(60, 24, 0x1234)},
        {"over.vsp", one(60, 24, 0x2345)},
        {"down.vsp", one(60, 24, 0x3456)},
        {"frame.vsp", one(140, 24, 0x0841)},
        {"hand.vsp", one(10, 10, 0x7777)},
        {"cursor.vsp", one(12, 12, 0xFFFF)},
        {"font.vsp", EncodeVsp16(glyphs)},
    };
}

// The block closes itself with [END], so it can stand directly in the screen or inside a
// [BUTTONLIST].
std::string Button(const std::string& name, int left, int top)
{
    return "[BUTTON]\nNAME=" + name + "\nBEFORECLICKVSP=\"btn.vsp\"\nSLIDEVSP=\"over.vsp\"\nCLICKVSP=\"down.vsp\"\n" +
           "TRANSPARENCY=TRUE\nENABLED=TRUE\nLEFT=" + std::to_string(left) + "\nTOP=" + std::to_string(top) + "\n[END]\n";
}

// Blocks nest, each closed by its own [END], and the outer name must be the "BENCH" that Bench()
// asks for. Every line, the last included, ends in a newline, which the splitting loop there
// depends on.
std::string Script()
{
    std::string s = "[BENCH]\nfont=MAKEFONTVSP(\"font.vsp\",32,96)\nCURSORVSP=\"cursor.vsp\"\nCURSORTRANSPARENCY=TRUE\n";
    // Six to a row: button 7 gets LEFT 80 and TOP 40. The steps of 70 and 30 leave gaps between
    // looks of 60 x 24.
    for (int i = 0; i < 24; ++i)
        s += Button("B" + std::to_string(i), 10 + (i % 6) * 70, 10 + (i / 6) * 30);
    for (int i = 0; i < 10; ++i)
        s += "[TEXTBOX]\nNAME=T" + std::to_string(i) + "\nFRAMEVSP=\"frame.vsp\"\nFONT=FONT\nTEXTON=TRUE\nTEXT=\"LINE " +
             std::to_string(i) + " OF THE HELP\"\nNCHARS=17\nTRANSPARENCY=TRUE\nENABLED=TRUE\nLEFT=450\nTOP=" +
             std::to_string(10 + i * 28) + "\n[END]\n";
    for (int g = 0; g < 3; ++g) {
        s += "[BUTTONLIST]\nNAME=G" + std::to_string(g) + "\nNCOLUMN=2\nONSTART=OS_BLIT\nENABLED=TRUE\nLEFT=" +
             std::to_string(10 + g * 140) + "\nTOP=140\n";
        for (int b = 0; b < 4; ++b)
            s += Button("G" + std::to_string(g) + "B" + std::to_string(b), 0, 0);
        s += "[END]\n";
    }
    // Six entries against MAXONSCREEN=4, so each list holds more than that limit.
    for (int l = 0; l < 2; ++l) {
        s += "[TEXTLIST]\nNAME=L" + std::to_string(l) + "\nONSTART=OS_BLIT\nENABLED=TRUE\nFONT=FONT\nHANDVSP=\"hand.vsp\"\n" +
             "UNACTIVEHANDVSP=\"hand.vsp\"\nMAXONSCREEN=4\nDHEIGHT=18\nLEFT=" + std::to_string(10 + l * 200) + "\nTOP=260\n";
        for (int i = 0; i < 6; ++i)
            s += "[TEXTBOX]\nNAME=L" + std::to_string(l) + "I" + std::to_string(i) + "\nTEXT=\"ENTRY " + std::to_string(i) +
                 "\"\nFONT=FONT\nTEXTON=TRUE\nNCHARS=10\n[END]\n";
        s += "[END]\n";
    }
    s += "[INPUTBOX]\nNAME=IN\nFONT=FONT\nMAXCHAR=12\nMAXSHOW=13\nONSTART=OS_BLIT\nENABLED=TRUE\nFRAMEVSP=\"frame.vsp\"\n"
         "CURSORVSP=\"hand.vsp\"\nUNACTIVECURSORVSP=\"hand.vsp\"\nLEFT=10\nTOP=400\n[END]\n";
    // Names the first grid, so the grid loop must go on making a G0. The [END] here closes
    // [BENCH].
    s += "DEFAULTACTIVE=\"G0\"\n[END]\n";
    return s;
}

// The low bit is set so that no pixel is 0, the value used for keyed-out pixels in the looks.
Image Background()
{
    Image img;
    CreateImage(img, 640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            img.at(x, y) = static_cast<uint16_t>((x * 7 + y * 13) | 1);
    return img;
}

struct Bench {
    Image screen;
    Image picture = Background();
    std::unique_ptr<TGUI> gui;
    int widgets = 0;

    // The order matters: the screen image exists before it becomes the target, and the picture is
    // on it before Start().
    Bench()
    {
        SetDisplayPixelFormat(PixelFormat::Rgb565);
        CreateImage(screen, 640, 480);
        // The callback holds a shared pointer, so copying the callback does not copy the files,
        // and they live as long as it does.
        auto files = std::make_shared<std::map<std::string, std::vector<uint8_t>>>(Files());
        ScopedGuiFileSource source([files](std::string_view name) -> std::optional<std::vector<uint8_t>> {
            auto it = files->find(LowerAscii(name));
            if (it == files->end())
                return std::nullopt;
            return it->second;
        });
        std::vector<std::string> lines;
        std::string script = Script();
        // With no newline left, find() would give npos, and npos + 1 wraps to 0, starting the
        // script over without end. The final newline makes start equal the size instead.
        for (size_t start = 0; start < script.size();) {
            size_t end = script.find('\n', start);
            lines.push_back(script.substr(start, end - start));
            start = end + 1;
        }
        GuiReadResult read = ReadGuiScreen(lines, "BENCH");
        // Script errors are only printed; what stops the set-up is a null screen, which GuiFrame()
        // then reports. The reference blit can still run, as both images are ready by now.
        for (const GuiMessage& m : read.messages)
            if (m.error)
                std::fprintf(stderr, "bench script: %s\n", FormatGuiMessage(m).c_str());
        gui = std::move(read.screen);
        if (!gui)
            return;
        for (const auto& object : gui->Objects())
            widgets += object->AsVisible() ? 1 : 0;
        gui->SetTarget(screen);
        Blit(screen, 0, 0, picture, false, BlitOpaque);
        gui->Start();
    }
    ~Bench()
    {
        if (gui)
            gui->Stop();
    }
    // The GUI was given this object's own screen as its target, so the object must stay where it
    // is.
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;
};

// Built on the first call, which both benchmarks make before their loops, so loading the screen is
// not timed.
Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void ReferenceFullScreenBlit(benchmark::State& state)
{
    Bench& b = TheBench();
    for (auto _ : state) {
        Blit(b.screen, 0, 0, b.picture, false, BlitOpaque);
        benchmark::DoNotOptimize(b.screen.pixels.get());
        benchmark::ClobberMemory();
    }
}

// One frame of the screen with the pointer moving over the buttons, as a player's would.
void GuiFrame(benchmark::State& state)
{
    Bench& b = TheBench();
    if (!b.gui) {
        state.SkipWithError("the bench screen did not load");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // The steps share no factor with 640 and 480, so every column and row is reached in turn.
        // Frame 1 is at (37, 23), within button B0; frame 18 wraps to (26, 414).
        b.gui->PointerMovedTo((frame * 37) % 640, (frame * 23) % 480);
        b.gui->Update();
        ++frame;
        benchmark::DoNotOptimize(b.screen.pixels.get());
        benchmark::ClobberMemory();
    }
    state.counters["widgets"] = b.widgets;
}

// Both cases must keep the same unit: the adjusted times stored by the reporter are in the unit of
// their run, and main() divides one by the other.
BENCHMARK(ReferenceFullScreenBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(GuiFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    auto ref = t.find("ReferenceFullScreenBlit");
    auto gui = t.find("GuiFrame");
    // A time is absent when a filter left its case out or the run failed. With 50 us for the blit
    // and 60 us for the frame, this prints 1.20.
    if (ref != t.end() && gui != t.end() && ref->second > 0)
        std::printf("GuiFrame (%d widgets): %.2f x a full-screen opaque blit\n", TheBench().widgets, gui->second / ref->second);
    else
        std::printf("no ratio: run ReferenceFullScreenBlit and GuiFrame together\n");
    benchmark::Shutdown();
    return 0;
}
