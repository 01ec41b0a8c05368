// What a player or modder gets: every tool tells its version, and an install lays out the
// programs (stripped), the data folder, the Tiled files, man pages, desktop files, icons and
// documents where a Linux desktop looks for them.
#include "Png.h"
#include "ToolCommand.h"
#include "tools/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

const fs::path kTools = fs::path(TARVEK_BINARY_DIR) / "tools";

// Runs a command with both output streams joined. If it cannot be started, status is left as the
// caller set it, so callers begin with -1 to make that count as a failure.
std::string Shell(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

TEST(Packaging, EveryToolAnswersVersion)
{
    std::error_code ec;
    int tools = 0;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception. The count after the loop turns that into a test failure.
    for (const auto& entry : fs::directory_iterator(kTools, ec)) {
        // Build folders may also hold subfolders and files that are not programs; those are passed
        // over.
        if (!entry.is_regular_file() || access(entry.path().c_str(), X_OK) != 0)
            continue;
        ++tools;
        const std::string name = entry.path().filename().string();
        const ToolRun run = RunTool(name, {"--version"});
        EXPECT_EQ(run.status, 0) << name << ": " << run.output;
        // The literals around the macro join into one string, so the answer must be exactly the
        // file name, a blank, the version and a line end. The program has to know itself by its
        // file name.
        EXPECT_EQ(run.output, name + " " TARVEK_VERSION "\n") << name;
    }
    // A lower bound, so a new tool can be added without a change here, while a loop that found too
    // little still fails.
    EXPECT_GE(tools, 9);
}

TEST(Packaging, FixtureWriterAnswersHelpAndRefusesAnOption)
{
    const ToolRun help = RunTool("tarvek-fixture", {"--help"});
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("usage: tarvek-fixture OUTDIR"), std::string::npos) << help.output;
    // An option is not taken for a folder to write into.
    const ToolRun option = RunTool("tarvek-fixture", {"--force"});
    EXPECT_EQ(option.status, 2) << option.output;
    // The path is relative, so this looks in the working directory of the test program.
    EXPECT_FALSE(fs::exists("--force"));
}

// Looks for the full symbol table and the debug information among the section names. The dynamic
// symbols, .dynsym, remain in a stripped program and are not looked for. If readelf fails the
// answer is false, so a program that could not be examined is not passed as stripped.
bool Stripped(const fs::path& program)
{
    int status = -1;
    const std::string sections = Shell("readelf -S --wide '" + program.string() + "'", status);
    return status == 0 && sections.find(".symtab") == std::string::npos &&
           sections.find(".debug_info") == std::string::npos;
}

TEST(Packaging, InstallLaysOutTheGame)
{
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    const fs::path prefix = dir / "usr";
    int status = -1;
    // The prefix lies in the scratch folder, so the test needs no rights outside it and changes
    // nothing on the system.
    const std::string output = Shell("'" TARVEK_CMAKE_COMMAND "' --install '" TARVEK_BINARY_DIR "' --prefix '" +
                                       prefix.string() + "' --strip",
                                   status);
    ASSERT_EQ(status, 0) << output;

    std::set<std::string> programs;
    // The names are compared as a whole set, so a program too many fails as well as one too few.
    // The fixture writer is not on the list: it is built but must not be installed, and below its
    // man page must be absent too.
    for (const auto& entry : fs::directory_iterator(prefix / "bin"))
        programs.insert(entry.path().filename().string());
    const std::set<std::string> expected = {"tarvek",      "tarvek-font",    "tarvek-image", "tarvek-item",
                                            "tarvek-lint", "tarvek-map",     "tarvek-monster", "tarvek-sfx",
                                            "tarvek-stuff", "tarvek-tiles"};
    EXPECT_EQ(programs, expected);
    for (const std::string& program : programs)
        EXPECT_TRUE(Stripped(prefix / "bin" / program)) << program << " keeps its symbols";

    const fs::path share = prefix / "share";
    for (const char* file :
         {"tarvek/maps_n_levels_n_junk.stuff", "tarvek/sounds.stuff", "tarvek/invstuff.stuff", "tarvek/title.stuff",
          "tarvek/Art16/gamefont.vsp", "tarvek/tiled/town.tmx", "tarvek/tiled/outdoor.tsx", "tarvek/tiled/outdoor.png",
          "tarvek/tiled/indoor.tsx", "applications/tarvek.desktop", "metainfo/tarvek.metainfo.xml", "man/man6/tarvek.6",
          "man/man1/tarvek-map.1", "man/man1/tarvek-lint.1", "man/man1/tarvek-item.1", "doc/tarvek/tools/tarvek-item.md", "doc/tarvek/README.md", "doc/tarvek/tools/tarvek-map.md"})
        EXPECT_TRUE(fs::is_regular_file(share / file)) << file;
    EXPECT_FALSE(fs::exists(share / "man/man1/tarvek-fixture.1"));

    std::string metainfo;
    ASSERT_TRUE(ReadTextFile((share / "metainfo/tarvek.metainfo.xml").string(), metainfo));
    // The version in the metainfo has to match the one the programs are built with.
    EXPECT_NE(metainfo.find("<release version=\"" TARVEK_VERSION "\"/>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">tarvek.desktop</launchable>"), std::string::npos);

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const fs::path icon = share / "icons/hicolor" / (side + "x" + side) / "apps/tarvek.png";
        std::string error;
        const auto image = ReadPng(icon, error);
        // This has to be fatal, since the lines below read through the image.
        ASSERT_TRUE(image) << icon << ": " << error;
        EXPECT_EQ(image->width, size);
        EXPECT_EQ(image->height, size);
        // Drawn, not blank.
        bool opaque = false;
        // One fully opaque pixel is enough; the loop just rules out an empty or wholly see-through
        // icon.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                opaque = opaque || image->pixel(x, y)[3] == 255;
        EXPECT_TRUE(opaque) << icon;
    }
}

} // namespace

} // namespace tarvek
