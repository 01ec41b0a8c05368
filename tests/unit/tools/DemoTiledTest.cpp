// Every demo map and tile set survives the trip to Tiled and back through the tools byte for
// byte, and the Tiled files shipped in the data folder are exactly those the tools make.
#include "../tools/ToolTestSupport.h"
#include "ToolCommand.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(TARVEK_BINARY_DIR) / "content-work" / "levels";
const fs::path kShipped = fs::path(TARVEK_BINARY_DIR) / "data" / "tiled";

// The error code overload makes an absent folder give an empty list instead of an exception, which
// SetUp turns into a skip. The order of a directory listing is unspecified, so the paths are
// sorted.
std::vector<fs::path> Compiled(const std::string& extension)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kLevels, ec))
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be read counts as no bytes, so two absent files compare as equal.
std::vector<uint8_t> Bytes(const fs::path& path)
{
    return ReadWholeFile(path).value_or(std::vector<uint8_t>{});
}

class DemoTiled : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        if (Compiled(".map").empty())
            GTEST_SKIP() << "the demo data is not built in " << kLevels;
    }
    ScratchDir dir;
};

TEST_F(DemoTiled, TileSetsRoundTrip)
{
    for (const fs::path& tiles : Compiled(".Tiles")) {
        const std::string name = tiles.stem().string();
        SCOPED_TRACE(name);
        const std::string tsx = (dir / (name + ".tsx")).string();
        const ToolRun out = RunTool("tarvek-tiles", {"export-tsx", tiles.string(), tsx});
        ASSERT_EQ(out.status, 0) << out.output;
        // The same back.Tiles is written over in each round, so it must be compared before the
        // next tile set is imported.
        const ToolRun in = RunTool("tarvek-tiles", {"import-tsx", tsx, (dir / "back.Tiles").string()});
        ASSERT_EQ(in.status, 0) << in.output;
        EXPECT_EQ(Bytes(dir / "back.Tiles"), Bytes(tiles));
        EXPECT_EQ(Bytes(tsx), Bytes(kShipped / (name + ".tsx")));
        // The export leaves the picture beside the .tsx under the same stem, though only the .tsx
        // is named in the command.
        EXPECT_EQ(Bytes(dir / (name + ".png")), Bytes(kShipped / (name + ".png")));
    }
}

TEST_F(DemoTiled, MapsRoundTripWithTheirMarkers)
{
    const std::vector<fs::path> maps = Compiled(".map");
    // Keeps the loop below from passing with hardly anything to check.
    EXPECT_GE(maps.size(), 4u);
    for (const fs::path& map : maps) {
        const std::string name = map.stem().string();
        SCOPED_TRACE(name);
        const fs::path tmx = kShipped / (name + ".tmx");
        ASSERT_TRUE(fs::exists(tmx));
        // The shipped map names its tile set, which lies beside it.
        std::string text;
        ASSERT_TRUE(ReadTextFile(tmx.string(), text));
        const size_t source = text.find("<tileset firstgid=\"1\" source=\"");
        ASSERT_NE(source, std::string::npos);
        // 30 is the length of the text searched for, so start is the first letter of the file
        // name, which runs up to the next quote. Changing that text means changing this number.
        const size_t start = source + 30;
        EXPECT_TRUE(fs::exists(kShipped / text.substr(start, text.find('"', start) - start)));

        const ToolRun in = RunTool("tarvek-map", {"import-tmx", tmx.string(), (dir / "back.map").string()});
        ASSERT_EQ(in.status, 0) << in.output;
        EXPECT_EQ(Bytes(dir / "back.map"), Bytes(map));
        fs::path points = fs::path(map).replace_extension(".points");
        // The import writes the markers beside the map, under the map's stem with the extension
        // .points.
        EXPECT_EQ(Bytes(dir / "back.points"), Bytes(points));

        // And once more from the map file, as a modder exports one.
        const ToolRun out = RunTool("tarvek-map", {"export-tmx", map.string(), (dir / "again.tmx").string(), "--tileset", "x.tsx"});
        ASSERT_EQ(out.status, 0) << out.output;
        ASSERT_EQ(RunTool("tarvek-map", {"import-tmx", (dir / "again.tmx").string(), (dir / "again.map").string()}).status, 0);
        EXPECT_EQ(Bytes(dir / "again.map"), Bytes(map));
    }
}

TEST_F(DemoTiled, ExportNeedsTheTileSetAndTakesNothingElse)
{
    const std::string map = Compiled(".map").front().string();
    const std::string tmx = (dir / "m.tmx").string();
    const ToolRun none = RunTool("tarvek-map", {"export-tmx", map, tmx});
    // Two exit codes are told apart: 1 when the needed option is absent, 2 when the command line
    // itself is malformed.
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("--tileset"), std::string::npos) << none.output;
    // A refused export must not leave a file behind.
    EXPECT_FALSE(fs::exists(tmx));
    // In turn: an option without its value, an option that export-tmx does not take, --tileset
    // given to a command that has no use for it, and one path too many.
    EXPECT_EQ(RunTool("tarvek-map", {"export-tmx", map, tmx, "--tileset"}).status, 2);
    EXPECT_EQ(RunTool("tarvek-map", {"export-tmx", map, tmx, "--seed", "1"}).status, 2);
    EXPECT_EQ(RunTool("tarvek-map", {"compile", map, tmx, "--tileset", "a.tsx"}).status, 2);
    EXPECT_EQ(RunTool("tarvek-map", {"export-tmx", map, tmx, "extra", "--tileset", "a.tsx"}).status, 2);
}

} // namespace

} // namespace tarvek
