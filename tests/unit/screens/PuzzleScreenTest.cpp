// The puzzle screen's door: it opens over the game only with its pictures complete and the book
// not finished, and otherwise hands the game back at once.
#include "support/GameGlobals.h"

#include "levels/LevelWorld.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/MediaFixtures.h"
#include "media/Resources.h"
#include "media/SpriteCache.h"
#include "platform/Files.h"
#include "screens/PuzzleScreen.h"
#include "screens/ScreenHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tarvek {
namespace {

// Takes the place of the game's installed procedure: the hooks in SetUp read and write it, so a
// test sees which procedure would run next.
ScreenProcedure gInstalled = nullptr;
void GameProc() {}

class PuzzleScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder's name keeps test programs that run at the same time out of
        // each other's files, and the removal clears what an earlier run with the same id left.
        dir_ = std::filesystem::temp_directory_path() / ("tarvek-puzzle-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Art16");
        ResetGameGlobals();
        SetDataDir(dir_);
        gRes.spriteCache = std::make_unique<titemlist>();
        gInstalled = GameProc;
        gScreenHooks().current = [] { return gInstalled; };
        gScreenHooks().install = [](ScreenProcedure proc) { gInstalled = proc; };
        // A world without level data is enough: the finished-book test only needs its variables.
        InstallWorld(std::make_unique<LevelWorld>(nullptr, std::span<const std::string>{}));
    }
    void TearDown() override
    {
        // The puzzle and the world go first, while the sprite cache and the globals set up for
        // them still exist.
        ResetPuzzleScreen();
        FreeWorld();
        gRes.spriteCache.reset();
        gScreenHooks() = {};
        ResetGameGlobals();
        std::filesystem::remove_all(dir_);
    }
    void Set(const char* name, int frames)
    {
        // Each frame is one plain colour, since the tests vary only how many frames a set has.
        std::vector<fixtures::VspFrame> f(static_cast<size_t>(frames), fixtures::Solid(113, 55, 0x1234));
        const auto bytes = fixtures::Vsp(f);
        std::ofstream(dir_ / "Art16" / (std::string(name) + ".vsp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Opens the puzzle and runs its first procedure: where the game is then.
    ScreenProcedure Open()
    {
        // Opening only installs PuzzleStart. The pictures and the book are judged when that
        // procedure runs, so it is called once by hand, and what is installed afterwards is the
        // answer.
        OpenPuzzleScreen();
        EXPECT_EQ(gInstalled, PuzzleStart);
        PuzzleStart();
        return gInstalled;
    }
    std::filesystem::path dir_;
};

TEST_F(PuzzleScreenTest, MissingOrShortPicturesGiveTheGameBack)
{
    struct Case {
        int top, bottom, cursor;
        bool opens;
    };
    // One thing is wrong in each refused case: no top set, a bottom set one frame short (14 of
    // 15), no cursor. The last case has everything and opens.
    const Case cases[] = {{0, 15, 1, false}, {15, 14, 1, false}, {15, 15, 0, false}, {15, 15, 1, true}};
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir_ / "Art16");
        std::filesystem::create_directories(dir_ / "Art16");
        if (c.top)
            Set("top", c.top);
        if (c.bottom)
            Set("bottom", c.bottom);
        if (c.cursor)
            Set("swrdcurs", c.cursor);
        // A new cache for each case, so that pictures loaded for the one before cannot stand in
        // for files that are now gone.
        gRes.spriteCache = std::make_unique<titemlist>();
        gInstalled = GameProc;
        const ScreenProcedure after = Open();
        EXPECT_EQ(after == PuzzleWaitForRelease, c.opens) << c.top << " " << c.bottom << " " << c.cursor;
        EXPECT_EQ(PuzzleRunning(), c.opens);
        if (!c.opens)
            EXPECT_EQ(after, GameProc);
    }
}

TEST_F(PuzzleScreenTest, AFinishedBookKeepsThePuzzleShut)
{
    Set("top", 15);
    Set("bottom", 15);
    Set("swrdcurs", 1);
    ActiveWorld()->Vars.Assign("bookfinished = 1");
    EXPECT_EQ(Open(), GameProc);
    EXPECT_FALSE(PuzzleRunning());
    // The same pictures now open the puzzle, so the refusal came from the variable's value and not
    // from a missing file.
    ActiveWorld()->Vars.Assign("bookfinished = 0");
    EXPECT_EQ(Open(), PuzzleWaitForRelease);
}

} // namespace
} // namespace tarvek
