/*
 * Runs the file helpers against real files: name checks, mask matching, lookup that ignores case,
 * bounded and random-access reads, and atomic writes that must leave either the old file or the
 * new one. The DataFolder fixture builds a small folder for each test and points the data lookup
 * at it; the test that moves the data folder points it back at its end. Links, a pipe, devices and
 * a child process supply the awkward cases.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace tarvek {

namespace {

struct NameCase {
    const char* name;
    bool safeRelative;
    bool plain;
};

TEST(Files, NameSafety)
{
    // The second flag is the stricter one: a plain name has no folder part, so both Art16 rows
    // pass the first check and fail the second, and no row passes the second alone.
    const NameCase cases[] = {
        {"letter.vsp", true, true},
        {"Art16\\letter.vsp", true, false},
        {"Art16/letter.vsp", true, false},
        {"..\\secret", false, false},
        {"a/../b", false, false},
        {"/etc/passwd", false, false},
        {"C:\\windows", false, false},
        {"a//b", false, false},
        {"", false, false},
        {".", false, false},
        {"save 1", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeRelativeName(c.name), c.safeRelative) << c.name;
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
    }
}

TEST(Files, MasksIgnoreCase)
{
    EXPECT_TRUE(MatchMask("Game1.SAV", "*.sav"));
    EXPECT_TRUE(MatchMask("abc", "a?c"));
    EXPECT_TRUE(MatchMask("abc", "*"));
    EXPECT_TRUE(MatchMask("aXbXc", "a*b*c"));
    // The mask must cover the whole name, and ? takes exactly one character: a? uses up "ab" and
    // leaves the c unmatched.
    EXPECT_FALSE(MatchMask("abc", "a?"));
    EXPECT_FALSE(MatchMask("abcd", "*.sav"));
    EXPECT_TRUE(MatchMask("", "*"));
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        // Whatever an earlier run with the same id left behind is removed first, so the listings
        // below start from a known state.
        dir_ = fs::temp_directory_path() / ("tarvek-files-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Art16");
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before anything looks the file up.
        std::ofstream(dir_ / "Art16" / "Letter.VSP") << "x";
        std::ofstream(dir_ / "game.cfg") << "1\n2\n";
        SetDataDir(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(DataFolder, ResolvesBackslashNamesIgnoringCase)
{
    auto p = ResolveDataPath("art16\\letter.vsp");
    ASSERT_TRUE(p);
    // The path carries the spelling found on disk, not the one asked for, so it also opens where
    // the file system tells case apart.
    EXPECT_EQ(p->filename(), "Letter.VSP");
    EXPECT_TRUE(ResolveDataPath("GAME.CFG"));
    EXPECT_FALSE(ResolveDataPath("Art16\\missing.vsp"));
    EXPECT_FALSE(ResolveDataPath("Art16")) << "a folder is not a file";
    // Refused although it would end at the existing game.cfg: a name with .. in it is turned down
    // wherever it leads.
    EXPECT_FALSE(ResolveDataPath("Art16\\..\\game.cfg"));
}

TEST_F(DataFolder, AtomicWriteReplacesAndListsSorted)
{
    fs::path target = dir_ / "b.sav";
    const uint8_t first[] = {1, 2, 3};
    const uint8_t second[] = {9};
    ASSERT_TRUE(WriteFileAtomic(target, first));
    // The second content is shorter on purpose: writing over the old bytes in place would leave 9,
    // 2, 3 instead of a single 9.
    ASSERT_TRUE(WriteFileAtomic(target, second));
    auto bytes = ReadWholeFile(target);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::vector<uint8_t>{9});
    EXPECT_FALSE(fs::exists(dir_ / "b.sav.tmp"));
    std::ofstream(dir_ / "A.sav") << "";
    std::ofstream(dir_ / ".hidden.sav") << "";
    // The mask ignores case, the dot file is left out although its ending matches, and game.cfg
    // falls to the mask.
    EXPECT_EQ(ListFiles(dir_, "*.SAV"), (std::vector<std::string>{"A.sav", "b.sav"}));
}

// Names of all entries in a folder, dot files included, so a forgotten temporary shows up whatever
// it is called. Sorted because the iterator promises no order.
std::vector<std::string> Entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reads through links, and gives an empty string for a file that cannot be opened.
std::string Text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A planted link must never be written through, neither at the name the temporary file once had
// nor at the target itself (tarvek-stuff extract once overwrote a file outside its folder so).
TEST_F(DataFolder, AtomicWriteNeverWritesThroughALink)
{
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "victim") << "victim";
    std::ofstream(outside / "linked") << "linked";
    const fs::path saves = dir_ / "saves";
    fs::create_directories(saves);
    // A writer that opened the fixed name b.sav.tmp would follow this link and empty the victim;
    // the second link tests the same for the target name.
    fs::create_symlink(outside / "victim", saves / "b.sav.tmp");
    fs::create_symlink(outside / "linked", saves / "c.sav");
    const uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_TRUE(WriteFileAtomic(saves / "b.sav", bytes));
    ASSERT_TRUE(WriteFileAtomic(saves / "c.sav", bytes));
    EXPECT_EQ(Text(outside / "victim"), "victim");
    EXPECT_EQ(Text(outside / "linked"), "linked");
    EXPECT_EQ(Text(saves / "b.sav"), "new");
    EXPECT_FALSE(fs::is_symlink(saves / "c.sav")) << "the link itself is replaced";
    EXPECT_EQ(Text(saves / "c.sav"), "new");
    EXPECT_EQ(Entries(saves), (std::vector<std::string>{"b.sav", "b.sav.tmp", "c.sav"})) << "no temporary left";
    EXPECT_TRUE(fs::is_symlink(saves / "b.sav.tmp")) << "someone else's file is left alone";
}

// Exits 0 when the write failed.
[[noreturn]] void WriteWithSizeLimit(const fs::path& path, std::span<const uint8_t> bytes, rlim_t limit)
{
    // By default this signal kills the process at the limit. Ignored, the write returns an error
    // instead, and WriteFileAtomic gets to handle it and clean up.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
    // _exit skips the exit handlers and stream buffers copied from the test process, which would
    // otherwise run or be printed twice.
    _exit(WriteFileAtomic(path, bytes) ? 1 : 0);
}

TEST_F(DataFolder, FailedAtomicWritesLeaveTheOldFileWhole)
{
    const fs::path saves = dir_ / "saves";
    fs::create_directories(saves);
    std::ofstream(saves / "game.sav") << "old save";
    const std::vector<uint8_t> big(4096, 'x');
    // The file system runs full half way through the write (a size limit stands in for it, in a
    // child process so that it binds nothing else).
    EXPECT_EXIT(WriteWithSizeLimit(saves / "game.sav", big, 100), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Text(saves / "game.sav"), "old save");
    // The rename fails: a folder stands at the target.
    fs::create_directories(saves / "folder" / "inside");
    EXPECT_FALSE(WriteFileAtomic(saves / "folder", big));
    EXPECT_TRUE(fs::is_directory(saves / "folder" / "inside"));
    // Here not even the temporary can be made, as its folder does not exist; the listing below
    // shows that the folder is not created either.
    EXPECT_FALSE(WriteFileAtomic(saves / "missing" / "x.sav", big));
    EXPECT_EQ(Entries(saves), (std::vector<std::string>{"folder", "game.sav"})) << "no temporary left";
}

TEST_F(DataFolder, ReadsAreBounded)
{
    std::ofstream(dir_ / "hundred") << std::string(100, 'h');
    std::ofstream(dir_ / "empty") << "";
    // The limit is inclusive: 100 bytes pass at 100 and fail at 99, with no shortened result. An
    // empty file gives an empty vector, which differs from the empty optional of a missing one.
    EXPECT_EQ(ReadWholeFile(dir_ / "hundred", 100), std::vector<uint8_t>(100, 'h'));
    EXPECT_FALSE(ReadWholeFile(dir_ / "hundred", 99));
    EXPECT_EQ(ReadWholeFile(dir_ / "empty"), std::vector<uint8_t>{});
    EXPECT_FALSE(ReadWholeFile(dir_ / "missing"));
    EXPECT_FALSE(ReadWholeFile(dir_)) << "a folder";
    // Devices have no size: they are read up to the limit and no further.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", 300000));
    EXPECT_EQ(ReadWholeFile("/dev/null"), std::vector<uint8_t>{});
    // A pipe that ends before the limit is read whole.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string sent(5000, 'p');
    ASSERT_EQ(write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    // With the writing end open the reader would wait for more bytes and never see the end of the
    // pipe.
    close(ends[1]);
    auto piped = ReadWholeFile("/proc/self/fd/" + std::to_string(ends[0]), 5000);
    close(ends[0]);
    EXPECT_EQ(piped, std::vector<uint8_t>(sent.begin(), sent.end()));
}

// Pieces read at any offset: exactly what was asked, or nothing past the end; only regular files
// open, and a moved file keeps reading.
TEST_F(DataFolder, RandomAccessReadsPiecesInsideTheFile)
{
    std::ofstream(dir_ / "letters") << "abcdefghij";
    EXPECT_FALSE(RandomAccessFile::Open(dir_ / "missing"));
    EXPECT_FALSE(RandomAccessFile::Open(dir_)) << "a folder";
    EXPECT_FALSE(RandomAccessFile::Open("/dev/zero")) << "a device";
    auto file = RandomAccessFile::Open(dir_ / "letters");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), 10u);
    std::vector<uint8_t> piece(3);
    // 7 + 3 = 10 ends exactly at the size and is allowed; from 8 the piece would end at 11.
    ASSERT_TRUE(file->ReadAt(piece, 7));
    EXPECT_EQ(std::string(piece.begin(), piece.end()), "hij");
    EXPECT_FALSE(file->ReadAt(piece, 8)) << "runs past the end";
    // Offset plus length wraps round here: UINT64_MAX - 1 + 3 comes to 1, which a plain comparison
    // of the sum with the size would let through.
    EXPECT_FALSE(file->ReadAt(piece, UINT64_MAX - 1)) << "an offset no file has";
    std::vector<uint8_t> none;
    EXPECT_TRUE(file->ReadAt(none, 10));
    RandomAccessFile moved = std::move(*file);
    ASSERT_TRUE(moved.ReadAt(piece, 0));
    EXPECT_EQ(std::string(piece.begin(), piece.end()), "abc");
}

// A loose file that is a link is read only where the link stays inside the data folder: a mod
// cannot make the game read /etc/passwd as a level script.
TEST_F(DataFolder, LinksLeadingOutsideTheDataFolderAreNotFollowed)
{
    const fs::path data = dir_ / "data";
    const fs::path outside = dir_ / "outside";
    fs::create_directories(data / "Art16");
    fs::create_directories(outside);
    std::ofstream(outside / "secret") << "secret";
    std::ofstream(data / "game.cfg") << "inside";
    std::ofstream(data / "Art16" / "letter.vsp") << "letter";
    fs::create_symlink(outside / "secret", data / "town.lvl");
    // A relative target counts from the folder the link stands in, so this one leaves data and
    // reaches the secret in its sibling folder.
    fs::create_symlink("../outside/secret", data / "relative.lvl");
    fs::create_symlink(outside, data / "Music");
    fs::create_symlink("game.cfg", data / "alias.cfg");
    fs::create_symlink("../game.cfg", data / "Art16" / "up.cfg");
    fs::create_symlink(data / "Art16", data / "Art17");
    fs::create_symlink(outside / "missing", data / "dangling.lvl");
    SetDataDir(data);
    for (const char* name : {"town.lvl", "TOWN.LVL", "relative.lvl", "Music\\secret", "dangling.lvl"}) {
        EXPECT_FALSE(ResolveDataPath(name)) << name;
        EXPECT_FALSE(ReadDataFile(name)) << name;
    }
    EXPECT_EQ(ReadDataFile("alias.cfg"), (std::vector<uint8_t>{'i', 'n', 's', 'i', 'd', 'e'}));
    EXPECT_TRUE(ReadDataFile("art16\\UP.cfg"));
    EXPECT_TRUE(ReadDataFile("Art17\\letter.vsp")) << "a linked folder inside the data folder is fine";
    // A data folder reached through a link of its own still works.
    fs::create_symlink(data, dir_ / "data-link");
    SetDataDir(dir_ / "data-link");
    EXPECT_TRUE(ReadDataFile("game.cfg"));
    EXPECT_FALSE(ReadDataFile("town.lvl"));
    SetDataDir(dir_);
}

} // namespace

} // namespace tarvek
