// tarvek-image info: what a sprite file and a PCX picture hold, and a clear refusal of anything
// else.
#include "PcxWriter.h"
#include "ToolTestSupport.h"
#include "Vsp16Writer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarvek {
namespace {

// Writes small sprite files and a PCX picture into a scratch folder, runs the image tool's info
// command on them, and checks its exit status and the text it prints. Solid supplies the sprite
// frames; their single colour is enough because the checks concern frame counts and sizes.
Vsp16Frame Solid(int w, int h)
{
    Vsp16Frame f;
    f.width = w;
    f.height = h;
    f.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0x1234);
    return f;
}

TEST(ImageInfo, SpriteFramesAndPictureSizes)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    // Eight frames over four facings make the 2 per facing expected below.
    std::vector<Vsp16Frame> actor(8, Solid(32, 48));
    ASSERT_TRUE(WriteVsp16(dir / "walker.vsp", actor, error)) << error;
    // Three frames cannot be shared out over four facings. The first two have one size and are
    // reported as a range, while the third gets a line of its own.
    std::vector<Vsp16Frame> odd = {Solid(10, 10), Solid(10, 10), Solid(20, 5)};
    ASSERT_TRUE(WriteVsp16(dir / "odd.vsp", odd, error)) << error;
    // The factors keep both channels within a byte: 39 * 6 = 234 and 29 * 8 = 232. The 1200 pixels
    // all differ in colour, so they must be reduced to fit a 256-colour palette.
    ASSERT_TRUE(WritePcx(dir / "picture.pcx", QuantiseRgba(MakeRgba(40, 30, [](int x, int y) {
                                                    return std::array<uint8_t, 4>{static_cast<uint8_t>(x * 6),
                                                                                  static_cast<uint8_t>(y * 8), 90, 255};
                                                }),
                                                false),
                         false, error))
        << error;
    std::ofstream(dir / "notes.txt") << "not a picture";

    const ToolRun walker = RunTool("tarvek-image", {"info", (dir / "walker.vsp").string()});
    EXPECT_EQ(walker.status, 0) << walker.output;
    EXPECT_NE(walker.output.find("8 frame(s), 2 per facing"), std::string::npos) << walker.output;
    EXPECT_NE(walker.output.find("frames 0-7: 32 x 48"), std::string::npos) << walker.output;

    const ToolRun oddRun = RunTool("tarvek-image", {"info", (dir / "odd.vsp").string()});
    EXPECT_NE(oddRun.output.find("not a multiple of 4"), std::string::npos) << oddRun.output;
    EXPECT_NE(oddRun.output.find("frames 0-1: 10 x 10"), std::string::npos) << oddRun.output;
    EXPECT_NE(oddRun.output.find("frame 2: 20 x 5"), std::string::npos) << oddRun.output;

    const ToolRun picture = RunTool("tarvek-image", {"info", (dir / "picture.pcx").string()});
    EXPECT_EQ(picture.status, 0) << picture.output;
    EXPECT_NE(picture.output.find("PCX picture, 40 x 30, 1 plane(s) of 8 bit(s), 256-colour palette"),
              std::string::npos)
        << picture.output;

    // Every file is described, and one that is neither fails the run with its name.
    const ToolRun mixed = RunTool("tarvek-image", {"info", (dir / "notes.txt").string(), (dir / "walker.vsp").string()});
    // The bad file comes first, so the sprite file's description shows that the run carries on
    // after a refusal.
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.output.find("notes.txt: not a sprite file, and not a PCX picture"), std::string::npos) << mixed.output;
    EXPECT_NE(mixed.output.find("walker.vsp: sprite file"), std::string::npos) << mixed.output;
    // Naming no file gives status 2, apart from the 1 for a file that was refused.
    EXPECT_EQ(RunTool("tarvek-image", {"info"}).status, 2);
}

} // namespace
} // namespace tarvek
