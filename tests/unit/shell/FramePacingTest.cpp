// The in-game frame procedure in the real main loop, headless, at the refresh rates displays run
// at: the world steps 40 times a second whatever the rate, and never more; a frame goes to the
// display at each refresh.

#include "support/GameGlobals.h"

#include "levels/Session.h"
#include "media/Display.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Video.h"
#include "shell/GameFrame.h"
#include "shell/GameState.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "world/tobjlist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace tarvek {

namespace {

struct Counts {
    int steps = 0;
    int frames = 0;
    uint32_t lastStepAt = 0;
    uint32_t shortestGap = UINT32_MAX;
};
Counts gCounts;

class CountingWorld : public GameWorld {
public:
    void Reset() override {}
    bool HasMap() const override { return true; }
    tobjlist& Objects() override { return objects_; }
    void Advance() override
    {
        const uint32_t now = TickCount();
        if (gCounts.steps > 0)
            gCounts.shortestGap = std::min(gCounts.shortestGap, now - gCounts.lastStepAt);
        gCounts.lastStepAt = now;
        ++gCounts.steps;
    }
    void DrawGround(int32_t, int32_t, Image&) override { ++gCounts.frames; }
    void DrawUpper(int32_t, int32_t, Image&) override {}
    void LoadLevel(std::string_view) override {}
    std::string MusicName() const override { return {}; }

private:
    tobjlist objects_;
};

int gRefreshHz = 60;

bool StartCountingGame()
{
    InstallMainWindowHandlers();
    if (!SetupDisplay(640, 480, false, 1, 16))
        return false;
    VideoSetRefreshRate(gRefreshHz);
    InstallWorld(std::make_unique<CountingWorld>());
    GameFramePacing() = FramePacing{};
    gGame.worldSteps = 0;
    gGame.screenProc = GameFrame;
    return true;
}

class FramePacingRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("tarvek-pacing-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        ResetGameGlobals();
    }
    void TearDown() override
    {
        FreeWorld();
        ResetGameGlobals();
        fs::remove_all(dir_);
    }

    // Ten seconds of game time at the refresh rate; the run's status.
    int RunTenSeconds(int hz, const std::string& checks = "")
    {
        gCounts = Counts{};
        gRefreshHz = hz;
        fs::path script = dir_ / "pacing.script";
        std::ofstream(script) << "wait 10000\n" << checks << "quit\n";
        ProgramOptions o;
        o.headless = true;
        o.seed = 1;
        o.script = script.string();
        o.timeoutMs = 20000;
        return RunGame(o, StartCountingGame);
    }

    fs::path dir_;
};

TEST_F(FramePacingRun, TheWorldSteps40TimesASecondAtEveryRefreshRate)
{
    for (int hz : {60, 75, 120, 144}) {
        ASSERT_EQ(RunTenSeconds(hz), 0) << hz;
        // Waiting for the display inside the flip held each step to the next refresh: 301 steps
        // at 60 Hz.
        EXPECT_GE(gCounts.steps, 398) << hz << " Hz";
        EXPECT_LE(gCounts.steps, 400) << hz << " Hz";
        EXPECT_GE(gCounts.shortestGap, kWorldStepMs) << hz << " Hz: never more than one step per 25 ms";
        // One frame a refresh: no more than the display takes, and hardly fewer.
        EXPECT_LE(gCounts.frames, hz * 10 + 1) << hz << " Hz";
        EXPECT_GE(gCounts.frames, hz * 10 * 95 / 100) << hz << " Hz";
    }
}

TEST_F(FramePacingRun, TheScriptSeesTheStepsAndTheGameTime)
{
    EXPECT_EQ(RunTenSeconds(60, "expect time >= 10000\nexpect time < 10010\nexpect steps >= 395\nexpect steps <= 405\n"), 0);
    EXPECT_EQ(RunTenSeconds(60, "expect steps < 350\n"), 1);
    EXPECT_EQ(RunTenSeconds(60, "expect time = 9000\n"), 1);
}

} // namespace

} // namespace tarvek
