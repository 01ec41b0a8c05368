// The tools' command lines, run as built.

#include "PcxWriter.h"
#include "tools/ToolTestSupport.h"
#include "Vsp16Writer.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvek {

namespace {

// Only the baking test needs this font to exist, and it skips itself when the file is missing.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives each test a scratch folder with a small PNG whose frames can be told apart by their red
// value. The tools run through RunTool, and their results are read back with the library's
// readers.
class ToolCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder or its sheet.
        ASSERT_TRUE(dir.ok());
        // Four 3 x 2 cells side by side; cell i has red 8 x (i + 1) and one transparent pixel.
        sheet = MakeRgba(12, 2, [](int x, int y) {
            // Red is 8, 16, 24 and 32 across the cells. Multiples of 8 fit the 5 bits kept for red
            // without loss and become 1, 2, 3 and 4. The transparent pixel is (1, 1) of each cell,
            // index 1 * 3 + 1 = 4.
            const int cell = x / 3;
            return std::array<int, 4>{8 * (cell + 1), x * 20, y * 100, (x % 3 == 1 && y == 1) ? 0 : 255};
        });
        std::string error;
        ASSERT_TRUE(WritePng(Path("sheet.png"), sheet, error)) << error;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    ScratchDir dir;
    RgbaImage sheet;
};

TEST_F(ToolCommand, ImageHelpAndUsage)
{
    const ToolRun help = RunTool("tarvek-image", {"--help"});
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("vsp16 OUT.vsp"), std::string::npos);
    const ToolRun none = RunTool("tarvek-image", {});
    EXPECT_NE(none.status, 0);
    const ToolRun unknown = RunTool("tarvek-image", {"frobnicate"});
    EXPECT_NE(unknown.status, 0);
    // The message has to repeat the unknown word, so the user sees which argument was not
    // understood.
    EXPECT_NE(unknown.output.find("frobnicate"), std::string::npos) << unknown.output;
}

TEST_F(ToolCommand, SheetCutIntoFramesAndShownAgain)
{
    // The 12 x 2 sheet divides into exactly four 3 x 2 frames, taken from left to right.
    const ToolRun cut = RunTool("tarvek-image", {"vsp16", Path("set.vsp"), "--grid", "3x2", Path("sheet.png")});
    ASSERT_EQ(cut.status, 0) << cut.output;
    std::string error;
    const auto frames = ReadVsp16(Path("set.vsp"), error);
    ASSERT_TRUE(frames) << error;
    // ASSERT, because the loop below indexes four frames.
    ASSERT_EQ(frames->size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*frames)[i].width, 3);
        EXPECT_EQ((*frames)[i].pixels[4], 0) << i; // the transparent pixel
        // Shifting right by 11 leaves the 5 red bits of a 5-6-5 pixel, so frame 0 gives 1 and
        // frame 3 gives 4.
        EXPECT_EQ((*frames)[i].pixels[0] >> 11, static_cast<int>(i) + 1) << i;
    }

    const ToolRun show = RunTool("tarvek-image", {"topng", Path("set.vsp"), Path("frame2.png"), "--frame", "2"});
    ASSERT_EQ(show.status, 0) << show.output;
    const auto frame2 = ReadPng(Path("frame2.png"), error);
    ASSERT_TRUE(frame2) << error;
    EXPECT_EQ(frame2->width, 3);
    EXPECT_EQ(frame2->height, 2);
    // Frames count from 0: frame 2 is the third cell, with red 8 * 3 = 24.
    EXPECT_EQ(frame2->pixel(0, 0)[0], 24);
    EXPECT_EQ(frame2->pixel(1, 1)[3], 0);

    const ToolRun whole = RunTool("tarvek-image", {"topng", Path("set.vsp"), Path("all.png"), "--sheet"});
    ASSERT_EQ(whole.status, 0) << whole.output;
    const auto all = ReadPng(Path("all.png"), error);
    ASSERT_TRUE(all) << error;
    // The four frames stand side by side again, 4 * 3 = 12 pixels wide and one frame high.
    EXPECT_EQ(all->width, 12);
    EXPECT_EQ(all->height, 2);
}

TEST_F(ToolCommand, ImageRefusesBadInputNamingTheFile)
{
    // The file ends after 13 bytes, so reading it must fail; the message has to name the input,
    // and no PNG may appear.
    const std::vector<uint8_t> junk = {'V', 'S', 'P', 0x10, 9, 0, 0, 0, 9, 0, 0, 0, 1};
    ASSERT_TRUE(WriteFileAtomic(Path("cut.vsp"), junk));
    const ToolRun cut = RunTool("tarvek-image", {"topng", Path("cut.vsp"), Path("out.png")});
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.output.find("cut.vsp"), std::string::npos) << cut.output;
    EXPECT_FALSE(std::filesystem::exists(Path("out.png")));

    const ToolRun missingFrame = RunTool("tarvek-image", {"vsp16", Path("x.vsp"), Path("nothing.png")});
    EXPECT_EQ(missingFrame.status, 1);
    EXPECT_NE(missingFrame.output.find("nothing.png"), std::string::npos) << missingFrame.output;

    // 12 pixels do not divide into cells of 5, and the sheet is refused as a whole rather than cut
    // with a remainder.
    const ToolRun badGrid = RunTool("tarvek-image", {"vsp16", Path("x.vsp"), "--grid", "5x2", Path("sheet.png")});
    EXPECT_EQ(badGrid.status, 1);
    EXPECT_NE(badGrid.output.find("sheet.png"), std::string::npos) << badGrid.output;
    // Both failed vsp16 runs were told to write x.vsp, so this covers the missing picture and the
    // bad grid.
    EXPECT_FALSE(std::filesystem::exists(Path("x.vsp")));
}

TEST_F(ToolCommand, PictureToPcxAndBack)
{
    // The width is odd on purpose, and the picture has just 15 colours, few enough for a 256-entry
    // palette to hold each one exactly.
    const RgbaImage opaque = MakeRgba(5, 3, [](int x, int y) { return std::array<int, 4>{x * 50, y * 80, 0, 255}; });
    std::string error;
    ASSERT_TRUE(WritePng(Path("pic.png"), opaque, error)) << error;
    const ToolRun make = RunTool("tarvek-image", {"pcx", Path("pic.pcx"), Path("pic.png")});
    ASSERT_EQ(make.status, 0) << make.output;
    const ToolRun back = RunTool("tarvek-image", {"topng", Path("pic.pcx"), Path("back.png")});
    ASSERT_EQ(back.status, 0) << back.output;
    const auto read = ReadPng(Path("back.png"), error);
    ASSERT_TRUE(read) << error;
    // The odd width comes back as 6: the row has been filled up to an even number of pixels.
    ASSERT_EQ(read->width, 6);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) {
            // The added column 5 repeats column 4, so both have red 200; a black or keyed edge
            // would fail here.
            EXPECT_EQ(read->pixel(x, y)[0], std::min(x, 4) * 50);
            EXPECT_EQ(read->pixel(x, y)[1], y * 80);
        }

    // The sheet has transparent pixels, so its picture is keyed: they become entry 0.
    ASSERT_EQ(RunTool("tarvek-image", {"pcx", Path("keyed.pcx"), Path("sheet.png")}).status, 0);
    const auto keyed = ReadIndexedPcx(Path("keyed.pcx"), error);
    ASSERT_TRUE(keyed) << error;
    // Index 12 + 1 is row 1, column 1, the transparent pixel of the first cell. The width of 12 is
    // already even, so rows have no filler to account for.
    EXPECT_EQ(keyed->indices[12 + 1], kKeyIndex);
    // An opaque pixel must not be given the key entry, or it would vanish when the picture is
    // drawn with its key.
    EXPECT_NE(keyed->indices[0], kKeyIndex);
}

TEST_F(ToolCommand, PcxRefusals)
{
    // The name ends in .png but the content is plain text, so the tool has to judge by the bytes.
    ASSERT_TRUE(WriteFileAtomic(Path("text.png"), std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0}));
    const ToolRun notPng = RunTool("tarvek-image", {"pcx", Path("o.pcx"), Path("text.png")});
    EXPECT_EQ(notPng.status, 1);
    EXPECT_NE(notPng.output.find("text.png: not a PNG"), std::string::npos) << notPng.output;
    EXPECT_FALSE(std::filesystem::exists(Path("o.pcx")));
    // The parentheses make this 100 bytes of value 10. That is less than the 128 bytes of a PCX
    // header, so the reader has to check the length before it looks at any field.
    ASSERT_TRUE(WriteFileAtomic(Path("short.pcx"), std::vector<uint8_t>(100, 10)));
    const ToolRun shortPcx = RunTool("tarvek-image", {"topng", Path("short.pcx"), Path("o.png")});
    EXPECT_EQ(shortPcx.status, 1);
    EXPECT_NE(shortPcx.output.find("short.pcx"), std::string::npos) << shortPcx.output;
}

TEST_F(ToolCommand, FontBakedFromTheCommandLine)
{
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << kDejaVu << " is missing (Debian package fonts-dejavu-core)";
    // The range is given once as a character and once as a hexadecimal code: from A to 0x7A, which
    // is z.
    const ToolRun bake = RunTool("tarvek-font", {Path("font.vsp"), "--font", kDejaVu, "--size", "12", "--first", "A",
                                                 "--last", "0x7A", "--colour", "FF0000", "--outline"});
    ASSERT_EQ(bake.status, 0) << bake.output;
    std::string error;
    const auto frames = ReadVsp16(Path("font.vsp"), error);
    ASSERT_TRUE(frames) << error;
    // There is a frame for every byte value, so a character code serves directly as the index, and
    // characters outside the range are empty frames. @ and { are the direct neighbours of A and z
    // and would show a range that is off by one.
    ASSERT_EQ(frames->size(), 256u);
    EXPECT_TRUE((*frames)['@'].empty());
    EXPECT_TRUE((*frames)['{'].empty());
    const Vsp16Frame& z = (*frames)['z'];
    ASSERT_FALSE(z.empty());
    // FF0000 becomes 0xF800 in 5-6-5. The outline is looked for as kNudgedBlack, since a pixel of
    // 0 would be transparent.
    EXPECT_NE(std::find(z.pixels.begin(), z.pixels.end(), 0xF800), z.pixels.end());
    EXPECT_NE(std::find(z.pixels.begin(), z.pixels.end(), kNudgedBlack), z.pixels.end());

    const ToolRun help = RunTool("tarvek-font", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--size"), std::string::npos);
}

TEST_F(ToolCommand, FontRefusals)
{
    // The command line is complete here and the font file is missing, so the status is 1 and no
    // output may be left.
    const ToolRun missing = RunTool("tarvek-font", {Path("f.vsp"), "--font", Path("none.ttf"), "--size", "12"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("none.ttf"), std::string::npos) << missing.output;
    EXPECT_FALSE(std::filesystem::exists(Path("f.vsp")));
    // This run and the next expect 2, the status for a wrong command line. The test has no skip,
    // so on a machine without the font both must be settled from the arguments before the font is
    // opened.
    const ToolRun noSize = RunTool("tarvek-font", {Path("f.vsp"), "--font", kDejaVu});
    EXPECT_EQ(noSize.status, 2);
    const ToolRun badColour = RunTool("tarvek-font", {Path("f.vsp"), "--font", kDejaVu, "--size", "9", "--colour", "red"});
    EXPECT_EQ(badColour.status, 2);
    EXPECT_NE(badColour.output.find("--colour"), std::string::npos) << badColour.output;
}

} // namespace

} // namespace tarvek
