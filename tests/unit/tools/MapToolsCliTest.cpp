// The map and tile-set tools as modders run them: exit status, messages and the files written.
#include "levels/MapFile.h"
#include "levels/TilesFile.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvek {

namespace {

// The status stays at -1 when the command could not be started, and is set to -1 when it did not
// exit normally, so neither can pass for an exit code of a tool.
struct ToolRun {
    int status = -1;
    std::string output; // stdout and stderr together
};

// Runs the built programs through a shell in a temporary folder of the test's own, so the tests
// can use bare file names in arguments and expected messages.
class MapToolsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        tools_ = fs::path(TARVEK_BINARY_DIR) / "tools";
        // Skipping here returns from SetUp before dir_ is set and keeps the test body from
        // running. TearDown still runs, which is why it looks for an empty path before it removes
        // anything.
        if (!fs::exists(tools_ / "tarvek-map") || !fs::exists(tools_ / "tarvek-tiles"))
            GTEST_SKIP() << "the tools are not built in " << tools_;
        // The process id keeps test programs that run at the same time apart. Tests in one process
        // share the name, one after the other, and TearDown empties the place between them.
        dir_ = fs::temp_directory_path() / ("tarvek-maptools-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }

    // The arguments reach the shell unquoted, so it splits them at blanks. Changing into the
    // folder first makes the tools report names as bare as the tests wrote them.
    ToolRun run(const std::string& tool, const std::string& args)
    {
        std::string command = "cd '" + dir_.string() + "' && '" + (tools_ / tool).string() + "' " + args + " 2>&1";
        ToolRun r;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return r;
        char buffer[512];
        // A read of 0 bytes ends the loop. The pipe has to be drained before pclose, which waits
        // for the command to end.
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            r.output.append(buffer, n);
        int status = pclose(pipe);
        // pclose gives a wait status, not an exit code, so it has to be unpacked before it can be
        // compared with 1 or 2.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    void write(const std::string& name, const std::string& text)
    {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a tool is run. An earlier file of the same name is replaced.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name)
    {
        auto bytes = ReadWholeFile(dir_ / name);
        // A file that cannot be read gives an empty string, just as an empty file does. Tests that
        // care about the difference ask fs::exists.
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    fs::path tools_;
    fs::path dir_;
};

TEST_F(MapToolsCli, HelpAndBadCommandLines)
{
    for (const char* tool : {"tarvek-map", "tarvek-tiles"}) {
        ToolRun help = run(tool, "--help");
        EXPECT_EQ(help.status, 0) << tool;
        EXPECT_NE(help.output.find("usage:"), std::string::npos) << tool;
        // Status 2 is for a command line the tool cannot use; faults in the files themselves give
        // status 1.
        EXPECT_EQ(run(tool, "").status, 2) << tool;
        EXPECT_EQ(run(tool, "frobnicate a b").status, 2) << tool;
    }
}

TEST_F(MapToolsCli, MapCompileDecompileAndMarkers)
{
    const std::string source = "size 3 2\nformat B\n\nlayer ground\n. 0\n# 5\ngrid\n#.#\n###\n\npoint door 40 8\n";
    write("cellar.txt", source);
    ToolRun compiled = run("tarvek-map", "compile cellar.txt cellar.map");
    ASSERT_EQ(compiled.status, 0) << compiled.output;
    // The markers go to a points file beside the compiled map.
    EXPECT_EQ(read("cellar.points"), "point door 40 8\n");
    auto bytes = ReadWholeFile(dir_ / "cellar.map");
    ASSERT_TRUE(bytes);
    MapData map;
    std::string error;
    ASSERT_TRUE(ReadMapFile(*bytes, map, error)) << error;
    EXPECT_EQ(map.layers[0], (std::vector<uint16_t>{5, 0, 5, 5, 5, 5}));

    ASSERT_EQ(run("tarvek-map", "decompile cellar.map back.txt").status, 0);
    EXPECT_EQ(read("back.txt"), source);

    // A build without markers removes the stale markers file.
    write("cellar.txt", "size 1 1\nformat B\nlayer ground\n# 5\ngrid\n#\n");
    ASSERT_EQ(run("tarvek-map", "compile cellar.txt cellar.map").status, 0);
    EXPECT_FALSE(fs::exists(dir_ / "cellar.points"));
}

TEST_F(MapToolsCli, FaultsNameFileLineAndProblem)
{
    write("bad.txt", "size 2 1\nformat B\nlayer ground\n# 5\ngrid\n#?\n");
    ToolRun r = run("tarvek-map", "compile bad.txt bad.map");
    EXPECT_EQ(r.status, 1);
    // The whole output is compared, so a second message or a changed prefix would fail too.
    EXPECT_EQ(r.output, "tarvek-map: bad.txt:6: unknown legend key '?' in column 2 of layer ground\n");
    EXPECT_FALSE(fs::exists(dir_ / "bad.map"));

    // The file ends after five bytes, before the size of the first layer is complete.
    write("bad.map", "Mapp\x02");
    r = run("tarvek-map", "decompile bad.map out.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("tarvek-map: bad.map: layer 1: truncated size"), std::string::npos) << r.output;

    r = run("tarvek-map", "compile missing.txt x.map");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("missing.txt: cannot read"), std::string::npos);

    write("set.txt", "tile 1 Shape=1\ntile 2 Shape=1 Slippery=1\n");
    r = run("tarvek-tiles", "compile set.txt set.Tiles");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("tarvek-tiles: set.txt:2: unknown attribute 'Slippery'"), std::string::npos) << r.output;

    write("sheet.txt", "\nsheet none.png\ntile 1 picture=0 Shape=1\n");
    r = run("tarvek-tiles", "compile sheet.txt set.Tiles");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("tarvek-tiles: sheet.txt:2: sheet none.png:"), std::string::npos) << r.output;
}

TEST_F(MapToolsCli, TilesDecompileWritesASheetThatCompilesBack)
{
    // A set with pictures, written by hand: tile 1 of 32 x 32 and tile 2 of 40 x 8.
    std::string bytes;
    // Writes the low byte first whatever the machine: 40 becomes the bytes 40, 0, 0, 0.
    auto i32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    // A record is the tile number, 14 fixed bytes, width and height, then two bytes a pixel. The
    // first literal needs its length of 3, or the string would end at its first zero byte.
    auto record = [&](int32_t number, int32_t w, int32_t h) {
        i32(number);
        bytes += std::string("\x01\x00\x00", 3) + std::string(9, '\0') + std::string(2, '\0');
        i32(w);
        i32(h);
        // Both bytes change along the picture, so rows or pixels that end up in the wrong place
        // show in the final comparison.
        for (int32_t p = 0; p < w * h; ++p)
            bytes.push_back(static_cast<char>(p * 7 + number)), bytes.push_back(static_cast<char>(p >> 3));
    };
    record(0, 0, 0);
    record(1, 32, 32);
    record(2, 40, 8);
    write("in.Tiles", bytes);
    ToolRun r = run("tarvek-tiles", "decompile in.Tiles out.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // Pictures are numbered from 0 apart from the tiles, as tile 0 has none. A size is written for
    // the 40 x 8 picture but not for the 32 x 32 one.
    EXPECT_EQ(read("out.txt"), "sheet out.png\n\ntile 0 Shape=1\ntile 1 picture=0 Shape=1\ntile 2 picture=1:40x8 Shape=1\n");
    EXPECT_TRUE(fs::exists(dir_ / "out.png"));
    r = run("tarvek-tiles", "compile out.txt again.Tiles");
    ASSERT_EQ(r.status, 0) << r.output;
    // Compiling must give the input back byte for byte, so the pixels also have to survive the way
    // through the PNG sheet.
    EXPECT_EQ(read("again.Tiles"), bytes);
}

} // namespace

} // namespace tarvek
