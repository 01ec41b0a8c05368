/*
 * Draws the talk box with a patterned font and compares two scroll positions with stored pictures.
 * Input and capture both run on the count of presented frames: the presenter's callback copies the
 * screen while ShowTalk is still looping, and the comparison follows once it has returned.
 */
#include "harness/GoldenPicture.h"
#include "levels/text/TalkBox.h"
#include "media/PixelFormat.h"
#include "TextFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tarvek {

namespace {

using namespace textfix;

// Each glyph a frame with its code's bits as blocks, so the layout can be read in the picture.
std::array<Image, 256> PatternFont()
{
    std::array<Image, 256> font = Font();
    for (int c = 33; c <= 126; ++c) {
        Image& g = font[static_cast<size_t>(c)];
        FillImage(g, 0);
        for (int x = 1; x < 7; ++x) {
            g.at(x, 1) = kInk;
            g.at(x, 14) = kInk;
        }
        // Each pair of bits sits two rows below the last, the odd bit one row lower and three
        // columns right, so blocks never overlap and every code looks different. 'A' (65, bits 0
        // and 6) inks columns 1 to 3 in rows 3 to 4 and 9 to 10.
        for (int bit = 0; bit < 7; ++bit)
            if (c & (1 << bit))
                for (int y = 3 + 2 * (bit / 2) + (bit % 2); y < 5 + 2 * (bit / 2) + (bit % 2); ++y)
                    for (int x = 1 + 3 * (bit % 2); x < 4 + 3 * (bit % 2); ++x)
                        g.at(x, y) = kInk;
    }
    return font;
}

class TalkBoxGolden : public DisplayTest {};

// The talk box from the top and scrolled to its last three lines, the lines above cut where the
// text starts.
TEST_F(TalkBoxGolden, TalkBoxWithText)
{
    const std::array<Image, 256> font = PatternFont();
    const Image box = Box();
    std::string text;
    // Each pass adds 58 characters, 464 in all; at 8 pixels each they need at least seven lines in
    // a 600 pixel box, so there is something to scroll.
    for (int i = 0; i < 8; ++i)
        text += "Line " + std::to_string(i) + " of what the elder says, wrapped at the box's edge. ";
    RecordingPresenter out;
    ScriptedInput in(out, {{vk::Space, 5, 7}, {vk::Space, 15, 17}});
    Use(out, in);
    Image top, bottom;
    out.onPresent = [&](size_t frame) {
        // Frame 2 comes before the press at 5 that scrolls down, frame 8 after its release and
        // before the press at 15 that closes the box. The screen is reused for every frame, hence
        // the copy.
        Image* keep = frame == 2 ? &top : frame == 8 ? &bottom : nullptr;
        if (keep) {
            CreateImage(*keep, out.screen.width, out.screen.height);
            Blit(*keep, 0, 0, out.screen, false, BlitOpaque);
        }
    };
    ShowTalk(text, 20, 360, font, box);
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());

    const char* update = std::getenv("TARVEK_UPDATE_GOLDEN");
    const std::filesystem::path golden = std::filesystem::path(TARVEK_SOURCE_DIR) / "tests/unit/levels/text/golden";
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path outDir = std::filesystem::temp_directory_path() / ("tarvek-talk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(outDir);
    for (const auto& [name, frame] : {std::pair{"talk-box-top", &top}, std::pair{"talk-box-bottom", &bottom}}) {
        const GoldenResult r = CheckGoldenPicture(golden / (std::string(name) + ".png"), *frame, DisplayIs555(),
                                                  update && update[0] == '1', outDir);
        EXPECT_TRUE(r.matches) << r.message;
    }
    std::filesystem::remove_all(outDir);
}

} // namespace

} // namespace tarvek
