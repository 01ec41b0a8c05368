// The game and the picture tool read PCX files through one reader: the same files are pictures
// to both, with the same pixels, and the tool says why it refuses the others.
#include "media/MediaFixtures.h"
#include "media/PcxFixtures.h"
#include "PcxWriter.h"
#include "media/Pcx.h"
#include "media/PixelFormat.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

using namespace pcxfixtures;

// One file with the verdict that game and tool must share. For a picture, an empty mentions means
// that no warning at all is expected.
struct Case {
    const char* what;
    std::vector<uint8_t> file;
    bool picture;
    const char* mentions; // in the tool's error, or in its warning for a picture
};

std::vector<Case> Cases()
{
    // Leaves out the palette argument, so these files end with the test palette as trailer.
    auto gamePcx = [](fixtures::PcxHeader h, std::vector<uint8_t> data) { return fixtures::Pcx(h, data); };
    std::vector<uint8_t> notPcx = gamePcx({.xMax = 1, .yMax = 0}, {1, 2});
    notPcx[0] = 0;
    // No trailer is passed, so just the 16 header colours exist and index 99 has none.
    std::vector<uint8_t> stray = File({2, 1}, Literal({1, 99}));
    // The counts in the messages follow from the data. In "data ending early" the three data bytes
    // and the palette marker after them make 4 of the 8 pixels. In "24 bits ending early" a row
    // takes 2 bytes in each of 3 planes, so 7 bytes complete one row, 2 of the 4 pixels. A run
    // reaching past the end is cut without a warning.
    return {
        {"the game's own form", gamePcx({.xMax = 3, .yMax = 1}, {1, 2, 3, 4, 0xC4, 200}), true, ""},
        {"rows padded past the width", gamePcx({.xMax = 2, .yMax = 1, .bytesPerLine = 4}, {1, 2, 3, 99, 198, 4}), true, ""},
        {"odd stored width", gamePcx({.xMax = 2, .yMax = 1}, {197, 8, 9}), true, ""},
        {"bytes per line short of the width", gamePcx({.xMax = 3, .yMax = 0, .bytesPerLine = 2}, {1, 2, 3, 4}), true, ""},
        {"a run past the end", gamePcx({.xMax = 1, .yMax = 0}, {0xFF, 7}), true, ""},
        {"data ending early", gamePcx({.xMax = 3, .yMax = 1}, {1, 2, 3}), true, "after 4 of 8"},
        {"8 bits, header palette only", File({3, 1}, Literal({1, 2, 15})), true, ""},
        {"1 bit", File({9, 1, 1, 1}, Literal({0b10101010, 0b10000000}), HeaderPalette{}), true, ""},
        {"4 bits in 4 planes", File({5, 1, 1, 4}, Literal({0xF8, 0x00, 0xA0, 0x50})), true, ""},
        {"4 bits packed", File({3, 1, 4, 1}, Literal({0x5F, 0xA0})), true, ""},
        {"24 bits", File({3, 1, 8, 3, 4}, Literal({10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 200, 0})), true, ""},
        {"32 bits", File({2, 1, 8, 4}, Literal({100, 200, 110, 210, 120, 220, 255, 0})), true, ""},
        {"24 bits ending early", File({2, 2, 8, 3}, Literal({1, 2, 3, 4, 5, 6, 7})), true, "after 2 of 4"},
        {"shorter than a header", std::vector<uint8_t>(127, 10), false, "too short"},
        {"not a PCX", notPcx, false, "not a PCX"},
        {"bounds give no pixels", gamePcx({.xMin = 5, .xMax = 4, .yMax = 0}, {1}), false, "no pixels"},
        {"too tall", gamePcx({.xMax = 0, .yMax = 4096}, {0xFF, 1}), false, "up to 4096"},
        {"three bits", File({2, 1, 3, 1}, Literal({1})), false, "1 plane(s) of 3 bits"},
        {"far more pixels than data", gamePcx({.xMax = 4095, .yMax = 4095}, {1}), false, "cannot fit"},
        {"a colour the header palette lacks", stray, false, "uses colour 99"},
    };
}

TEST(PcxGameAndTool, AgreeOnEveryFile)
{
    for (PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Rgb555}) {
        // The game packs colours while decoding, so the format has to be set before DecodePcx
        // runs.
        SetDisplayPixelFormat(format);
        for (const Case& c : Cases()) {
            Image game;
            const bool gameRead = DecodePcx(c.file, game);
            std::string error, warning;
            const auto tool = DecodePcxRgba(c.file, error, warning);
            EXPECT_EQ(gameRead, c.picture) << c.what;
            // An assertion, because the pixels of tool are used below. The game's result is only
            // expected, so that a mismatch there still lets the other checks run.
            ASSERT_EQ(tool.has_value(), c.picture) << c.what << ": " << error;
            EXPECT_NE((c.picture ? warning : error).find(c.mentions), std::string::npos)
                << c.what << ": " << error << warning;
            if (!c.picture || !gameRead)
                continue;
            // Searching for an empty text succeeds in any string, so the check above cannot notice
            // an unwanted warning.
            if (*c.mentions == '\0')
                EXPECT_EQ(warning, "") << c.what;
            // Sizes must agree before the loop, which reads both pictures at the same coordinates.
            ASSERT_EQ(tool->width, game.width) << c.what;
            ASSERT_EQ(tool->height, game.height) << c.what;
            for (int y = 0; y < game.height; ++y)
                for (int x = 0; x < game.width; ++x) {
                    // Four bytes per pixel: red, green, blue, alpha. Alpha is 255 even for the
                    // second pixel of the 32-bit case, whose stored alpha is 0; there the colour
                    // itself must pack to the game's 0.
                    const uint8_t* p = tool->pixel(x, y);
                    EXPECT_EQ(p[3], 255) << c.what;
                    // The tool keeps 8 bits per channel and the game fewer, so the tool's colour
                    // is packed before comparing.
                    ASSERT_EQ(PackDisplayColour(p[0], p[1], p[2]), game.at(x, y)) << c.what << ": " << x << "," << y;
                }
        }
    }
    // The format is a global setting, so later tests get back the one they expect.
    SetDisplayPixelFormat(PixelFormat::Rgb565);
}

} // namespace

} // namespace tarvek
