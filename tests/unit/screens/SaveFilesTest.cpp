/*
 * Follows a save from the name a player types to a path in the save folder. A typed name is
 * checked first, a mask text is cut down to a file pattern with its extension, and that mask then
 * drives both the listing of the folder and the way from a listed name back to its file. The rules
 * have to agree: what the check accepts must make a plain file name, and what the list shows must
 * be found again by the same mask. Only the listing test touches the disk.
 */
#include "screens/SaveFiles.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tarvek {

namespace fs = std::filesystem;

TEST(SaveFiles, TypedNamesAreFileNamesNeverPaths)
{
    // The name with a zero byte is built with its length of 3; as a plain literal it would end
    // after "a" and be accepted. The last two rows sit on either side of the limit of 15
    // characters.
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"slot1", true},
        {"My Game 2", true},
        {"a_b-c", true},
        {"x", true},
        {"../x", false},
        {"..", false},
        {".hidden", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc/passwd", false},
        {"C:x", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"new\nline", false},
        {"bell\x07", false},
        {"x.sav", false},
        {"\xc3\xa9t\xc3\xa9", false},
        {"", false},
        {"   ", false},
        {std::string(15, 'a'), true},
        {std::string(16, 'a'), false},
    };
    for (const auto& c : cases) {
        // An empty answer means the name is accepted; otherwise the text is the message for the
        // player.
        const std::string problem = CheckSaveName(c.name, 15);
        EXPECT_EQ(problem.empty(), c.ok) << c.name;
        if (c.ok)
            EXPECT_TRUE(IsPlainFileName(c.name + ".sav")) << c.name;
    }
    EXPECT_EQ(CheckSaveName("../x", 15), "LETTERS, DIGITS, SPACES ONLY");
    EXPECT_EQ(CheckSaveName(std::string(16, 'a'), 15), "THE NAME IS TOO LONG");
}

TEST(SaveFiles, TheMaskOnlyPicksFilesOfTheSaveFolder)
{
    // Folders are cut off at either kind of slash. A star in the stem is kept, as in "game*.gam",
    // but an extension that is missing or holds a wildcard turns the whole mask into "*.sav".
    const struct {
        const char* text;
        const char* mask;
        const char* extension;
    } cases[] = {
        {"*.SAV", "*.SAV", ".SAV"},
        {"SAVES\\*.SAV", "*.SAV", ".SAV"},
        {"../../*.txt", "*.txt", ".txt"},
        {"/etc/*.conf", "*.conf", ".conf"},
        {"*.*", "*.sav", ".sav"},
        {"*", "*.sav", ".sav"},
        {"", "*.sav", ".sav"},
        {"*.sa?", "*.sav", ".sav"},
        {"game*.gam", "game*.gam", ".gam"},
    };
    for (const auto& c : cases) {
        const SaveMask mask = MakeSaveMask(c.text);
        EXPECT_EQ(mask.mask, c.mask) << c.text;
        EXPECT_EQ(mask.extension, c.extension) << c.text;
    }
}

TEST(SaveFiles, TheListHoldsOnlySavesAPlayerCouldHaveNamed)
{
    const fs::path dir = fs::temp_directory_path() / ("tarvek-savelist-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A folder whose name fits the mask, to show that the name alone does not make a save.
    fs::create_directories(dir / "folder.sav");
    for (const char* name : {"b.sav", "A.SAV", "c.txt", ".x.sav.0123.tmp", ".hidden.sav", "semi;colon.sav", "two.dots.sav"})
        std::ofstream(dir / name) << "x";
    fs::create_symlink("/etc/passwd", dir / "link.sav");
    // The names come back without their extension and in order, whatever order the folder yields
    // them in.
    const std::vector<std::string> names = SaveNames(dir, MakeSaveMask("*.sav"));
    // A link is no save of ours either, whatever it points at.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(SaveFilePath(dir, "b", MakeSaveMask("*.sav")), dir / "b.sav");
    // Listed ignoring case, so found ignoring case: "A" with the mask "*.sav" is the file A.SAV.
    EXPECT_EQ(SaveFilePath(dir, "A", MakeSaveMask("*.sav")), dir / "A.SAV");
    // No such file exists yet, so the path is built from the name and the mask's extension,
    // capitals included.
    EXPECT_EQ(SaveFilePath(dir, "new", MakeSaveMask("*.SAV")), dir / "new.SAV");
    fs::remove_all(dir);
}

} // namespace tarvek
