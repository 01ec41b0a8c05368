// Runs a tiny screen procedure through the real main loop, headless, under a script.

#include "media/Display.h"
#include "shell/ScreenNames.h"
#include "support/GameGlobals.h"
#include "media/Input.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "shell/GameState.h"
#include "harness/Harness.h"
#include "shell/MainLoop.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Screens.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>

namespace tarvek {

namespace {

// What the screen procedures saw, kept in a global because they are plain functions and the checks
// run after RunGame has returned. The mouse starts at -1, so a click at 0, 0 would still show. The
// shake test reuses frames and keys for its own measurements.
struct Seen {
    std::vector<std::pair<uint32_t, int32_t>> keys; // time, code
    bool rightHeldAt1000 = false;
    bool rightHeldAt2000 = false;
    int frames = 0;
    int mouseX = -1, mouseY = -1;
    bool clicked = false;
};
Seen gSeen;

// Draws noise from the seeded generator and a bar that follows the keys.
void TinyScreen()
{
    Image& screen = ScreenImage();
    // A code of 0 means the queue is empty, so one frame takes all the waiting keys and stamps
    // them with that frame's time.
    for (int32_t code = gKeyBuff.RemoveKey(); code != 0; code = gKeyBuff.RemoveKey())
        gSeen.keys.emplace_back(TickCount(), code);
    uint32_t now = TickCount();
    bool held = KeyDown(gKeyReader, 39);
    // The window of 17 ms is about one frame at 60 a second, so a frame is expected to fall in it.
    // Without one the flag would stay false.
    if (now >= 1000 && now < 1017)
        gSeen.rightHeldAt1000 = held;
    if (now >= 2000 && now < 2017)
        gSeen.rightHeldAt2000 = held;
    if (gMouse.clicked) {
        gSeen.clicked = true;
        gSeen.mouseX = gMouse.x;
        gSeen.mouseY = gMouse.y;
    }
    // One draw a frame makes the colour depend on the seed and on how many frames came before,
    // which is what the picture comparisons rest on.
    FillImage(screen, static_cast<uint16_t>(Random(65536)));
    Image bar;
    // The extra 1 gives the bar a width before the first key arrives; five keys make it 51 wide.
    CreateImage(bar, 10 * static_cast<int>(gSeen.keys.size()) + 1, 20);
    FillImage(bar, 0xFFFF);
    Blit(screen, 0, 0, bar, false, BlitOpaque);
    ++gSeen.frames;
    Flip();
}

// Writes the script and gives the options of a headless, seeded run of it.
ProgramOptions ScriptedRun(const fs::path& path, const std::string& script, uint64_t seed)
{
    // The stream is a temporary, so the script is written out and closed at the end of this
    // statement, before the run opens it.
    std::ofstream(path) << script;
    ProgramOptions o;
    o.headless = true;
    o.script = path.string();
    o.shotDir = path.parent_path().string();
    o.seed = seed;
    // The script that waits 30000 ms fails on this limit; the scripts meant to succeed have to
    // finish within it.
    o.timeoutMs = 20000;
    return o;
}

class HarnessRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("tarvek-harness-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // These globals outlive a test, so keys or game state left by one would otherwise turn up
        // in the next.
        gSeen = Seen{};
        gKeyBuff.ClearKey();
        ResetGameGlobals();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays one script on TinyScreen and returns the status of RunGame. A test may call it
    // repeatedly: the script file is overwritten and gSeen starts empty, so afterwards gSeen
    // describes the last run.
    int Run(const std::string& script, uint64_t seed = 7)
    {
        fs::path path = dir_ / "run.script";
        gSeen = Seen{};
        ProgramOptions o = ScriptedRun(path, script, seed);
        // The startup function captures nothing and works through globals. It returns false when
        // the display cannot be set up.
        return RunGame(o, [] {
            InstallMainWindowHandlers();
            if (!SetupDisplay(640, 480, false, 1, 16))
                return false;
            gGame.screenProc = TinyScreen;
            RegisterScreenName(TinyScreen, "tiny");
            return true;
        });
    }

    // Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as empty.
    std::vector<char> Bytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

// The waits and holds add up: Escape at 500, Right from about 550 to 1550, then another 500, so
// the typing starts near 2050. That is why Right is held at 1000 but not at 2000, and why the run
// lasts between two and three seconds.
TEST_F(HarnessRun, KeysWaitsAndCapturesArriveInOrder)
{
    // Shots go in the shot folder, the test's folder here.
    const std::string shot = "a.png";
    int status = Run("wait 500\n"
                     "press Escape\n"
                     "hold Right 1000\n"
                     "wait 500\n"
                     "type hi\n"
                     "press F1\n"
                     "click 100 200\n"
                     "expect screen tiny\n"
                     "shot " + shot + "\n"
                     "quit\n");
    EXPECT_EQ(status, 0);
    // Escape arrives as the typed 27; Right as its key code 39 (on the key-down only);
    // the letters typed; F1 as 112 and never as a typed 'p'.
    std::vector<int32_t> codes;
    for (auto& k : gSeen.keys)
        codes.push_back(k.second);
    EXPECT_EQ(codes, (std::vector<int32_t>{27, 39, 'h', 'i', 112}));
    // Ends the test when keys are missing, since the lines below index the list.
    ASSERT_EQ(gSeen.keys.size(), 5u);
    EXPECT_GE(gSeen.keys[0].first, 500u);
    // A key is noticed by the first frame that drains the queue, so 20 ms leaves room for one
    // frame of about 17.
    EXPECT_LT(gSeen.keys[0].first, 520u);
    EXPECT_GE(gSeen.keys[1].first, 550u);
    EXPECT_TRUE(gSeen.rightHeldAt1000);
    EXPECT_FALSE(gSeen.rightHeldAt2000);
    EXPECT_TRUE(gSeen.clicked);
    EXPECT_EQ(gSeen.mouseX, 100);
    EXPECT_EQ(gSeen.mouseY, 200);
    // About 60 drawn frames a second of game time.
    EXPECT_GT(gSeen.frames, 60 * 2);
    EXPECT_LT(gSeen.frames, 60 * 3);
    EXPECT_TRUE(fs::exists(dir_ / shot));
}

TEST_F(HarnessRun, SameSeedSameFrames)
{
    std::string script = "wait 300\npress a\nwait 300\nshot %s\nquit\n";
    auto make = [&](const std::string& name) {
        std::string s = script;
        // Puts the picture's name in place of the two characters of the marker, so the runs differ
        // in nothing else but the seed.
        s.replace(s.find("%s"), 2, name);
        return s;
    };
    ASSERT_EQ(Run(make("one.png"), 42), 0);
    ASSERT_EQ(Run(make("two.png"), 42), 0);
    ASSERT_EQ(Run(make("three.png"), 43), 0);
    EXPECT_EQ(Bytes(dir_ / "one.png"), Bytes(dir_ / "two.png"));
    // Another seed has to change the picture; otherwise a generator that ignored the seed would
    // pass the check above.
    EXPECT_NE(Bytes(dir_ / "one.png"), Bytes(dir_ / "three.png"));
}

// Status 1 is for a script that started and then failed, 2 for one that could not be parsed.
TEST_F(HarnessRun, FailuresEndTheRunWithStatusOne)
{
    EXPECT_EQ(Run("wait 100\nexpect screen menu\nquit\n"), 1) << "wrong screen";
    EXPECT_EQ(Run("wait 100\nexpect hero hitpoints > 0\nquit\n"), 1) << "not available yet";
    EXPECT_EQ(Run("wait 100\n"), 1) << "no quit";
    EXPECT_EQ(Run("wait 30000\nquit\n"), 1) << "past the time limit";
    // A key name nobody knows fails the run with 1, unlike the unknown command below, which gives
    // 2.
    EXPECT_EQ(Run("press NoSuchKey\nquit\n"), 1);
    EXPECT_EQ(Run("bogus\n"), 2) << "a script that does not parse never starts";
}

TEST_F(HarnessRun, AGameThatEndsItselfLeavesOnlyWaitsScreenChecksAndQuitToRun)
{
    struct Ending {
        // Ends the game as the menu's Quit does, a little after the start.
        static void Screen()
        {
            FillImage(ScreenImage(), 0);
            Flip();
            // The game ends in the first frame at or after 300 ms, so a script that waits 1000
            // acts after the end and one that waits 100 acts before it.
            if (TickCount() >= 300)
                ExitGame();
        }
    };
    auto run = [this](const std::string& script) {
        fs::path path = dir_ / "ending.script";
        ProgramOptions o = ScriptedRun(path, script, 1);
        return RunGame(o, [] {
            if (!SetupDisplay(640, 480, false, 1, 16))
                return false;
            gGame.screenProc = Ending::Screen;
            return true;
        });
    };
    EXPECT_EQ(run("wait 1000\nexpect screen none\nwait 500\nlog ended\nquit\n"), 0);
    EXPECT_EQ(run("wait 1000\nexpect screen tiny\nquit\n"), 1) << "the ended game shows no screen";
    EXPECT_EQ(run("wait 1000\npress a\nquit\n"), 1) << "input after the end never arrives";
    EXPECT_EQ(run("wait 1000\nexpect hero hitpoints > 0\nquit\n"), 1) << "nothing to ask after the end";
    EXPECT_EQ(run("wait 1000\nexpect screen none\n"), 1) << "no quit";
    EXPECT_EQ(run("wait 100\nquit\n"), 0) << "quit before the end";
}

TEST_F(HarnessRun, ScreenShakeRunsForItsDurationAndRestores)
{
    struct Shake {
        static void Screen()
        {
            Image& screen = ScreenImage();
            FillImage(screen, 0);
            Image block;
            CreateImage(block, 20, 20);
            FillImage(block, 0xF800);
            Blit(screen, 100, 100, block, false, BlitOpaque);
            // Static so that the callback can count without a capture.
            static int statusCalls = 0;
            uint32_t start = TickCount();
            ScreenShake(1000, 10, [] { ++statusCalls; });
            uint32_t took = TickCount() - start;
            gSeen.frames = statusCalls;
            // The pair holds the time taken and a 1 or 0 for the picture. The block covers x from
            // 100 to 119, so red at 100 and black at 95 show that it was not left shifted to the
            // left.
            gSeen.keys.emplace_back(took, screen.at(100, 100) == 0xF800 && screen.at(95, 100) == 0);
            // Ends the screen after one pass, so a single measurement is stored and the size check
            // below holds.
            gGame.screenProc = nullptr;
        }
    };
    fs::path path = dir_ / "shake.script";
    ProgramOptions o = ScriptedRun(path, "wait 2000\nquit\n", 1);
    ASSERT_EQ(RunGame(o, [] {
        if (!SetupDisplay(640, 480, false, 1, 16))
            return false;
        gGame.screenProc = Shake::Screen;
        return true;
    }), 0);
    ASSERT_EQ(gSeen.keys.size(), 1u);
    EXPECT_GE(gSeen.keys[0].first, 1000u);
    // Allows the shake to overrun by about two frames.
    EXPECT_LT(gSeen.keys[0].first, 1040u);
    EXPECT_EQ(gSeen.keys[0].second, 1) << "drawn back in place";
    // A second of shaking at the display's 60 a second.
    EXPECT_GE(gSeen.frames, 58);
    EXPECT_LE(gSeen.frames, 62);
}

// Plays a script with --record, then replays the recording: the recording's text and both
// statuses. A replay runs on the same seed with nothing recorded.
struct RecordAndReplay {
    // Neither status can be mistaken for a result while it is -1: the runs here end with 0, 1 or
    // 2.
    int played = -1;
    std::string recording;
    int replayed = -1;
};

// Both runs share the options, the seed and the startup function. betweenRuns is the moment to
// copy what the first run left in globals, because the replay overwrites them.
RecordAndReplay PlayThenReplay(const fs::path& dir, const std::string& script, const std::function<bool()>& startup,
                               const std::function<void()>& betweenRuns = {})
{
    RecordAndReplay r;
    fs::path rec = dir / "rec.script";
    fs::path play = dir / "play.script";
    ProgramOptions o = ScriptedRun(play, script, 3);
    o.record = rec.string();
    r.played = RunGame(o, startup);
    std::ifstream in(rec);
    r.recording.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty std::function throws when called, so the default is skipped.
    if (betweenRuns)
        betweenRuns();
    o.script = rec.string();
    // The recording is now the script being read, so recording again would write over it.
    o.record.clear();
    r.replayed = RunGame(o, startup);
    return r;
}

bool StartTinyScreen()
{
    InstallMainWindowHandlers();
    if (!SetupDisplay(640, 480, false, 1, 16))
        return false;
    gGame.screenProc = TinyScreen;
    return true;
}

std::vector<int32_t> Codes(const Seen& seen)
{
    std::vector<int32_t> codes;
    for (auto& k : seen.keys)
        codes.push_back(k.second);
    return codes;
}

TEST_F(HarnessRun, RecordingReplays)
{
    std::vector<int32_t> played;
    RecordAndReplay r = PlayThenReplay(dir_, "wait 200\npress Escape\nwait 100\ntype x y\npress Space\nwait 100\nquit\n",
                                       StartTinyScreen, [&played] {
                                           // Copied before the reset; without the reset the replay
                                           // would append its keys to those of the first run.
                                           played = Codes(gSeen);
                                           gSeen = Seen{};
                                       });
    EXPECT_EQ(r.played, 0);
    EXPECT_EQ(r.replayed, 0) << r.recording;
    // The first space comes from the typed text, the second from the Space key, and both have to
    // survive the recording.
    EXPECT_EQ(played, (std::vector<int32_t>{27, 'x', ' ', 'y', ' '}));
    EXPECT_EQ(Codes(gSeen), played);
}

} // namespace

namespace {

int gHeldSteps = 0;
uint32_t gLastStep = 0;
uint32_t gCloseWindowAt = 0; // the player closes the window then; 0 for never

// Steps a pretend world every 25 ms and counts the steps that saw Right held.
void SteppingScreen()
{
    uint32_t now = TickCount();
    // With frames about 17 ms apart a step falls on every second one, roughly each 34 ms. Holding
    // Right for 700 ms then gives about 20 steps, above the 15 the test asks for.
    if (now - gLastStep >= 25) {
        gLastStep = now;
        ++gGame.worldSteps;
        if (KeyDown(gKeyReader, 39))
            ++gHeldSteps;
    }
    if (gCloseWindowAt != 0 && now >= gCloseWindowAt) {
        // Cleared so the window is closed once. The startup function does not set it again, so the
        // replay ends by the recording's own quit.
        gCloseWindowAt = 0;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    Flip();
}

bool StartSteppingScreen()
{
    InstallMainWindowHandlers();
    if (!SetupDisplay(640, 480, false, 1, 16))
        return false;
    // Both runs have to count from zero, or their numbers of held steps could not be compared.
    gGame.worldSteps = 0;
    gHeldSteps = 0;
    gLastStep = 0;
    RegisterScreenName(SteppingScreen, "game");
    gGame.screenProc = SteppingScreen;
    return true;
}

TEST_F(HarnessRun, RecordingsTimePlayInWorldStepsAndCheckTheEndState)
{
    int held = -1;
    // The window is closed during play, so the recording ends with the state play was left in.
    gCloseWindowAt = 1400;
    // Right is held from 300 to 1000 ms and the window closes at 1400, inside the long wait, so
    // the script's own quit is never reached.
    RecordAndReplay r = PlayThenReplay(dir_, "wait 300\nhold Right 700\nwait 5000\nquit\n", StartSteppingScreen,
                                       [&held] { held = gHeldSteps; });
    EXPECT_EQ(r.played, 0);
    EXPECT_GT(held, 15);
    EXPECT_NE(r.recording.find("step "), std::string::npos) << r.recording;
    EXPECT_EQ(r.recording.find("wait "), std::string::npos) << "in the world, input is timed by steps:\n" << r.recording;
    EXPECT_NE(r.recording.find("expect screen game\nquit"), std::string::npos) << r.recording;
    EXPECT_EQ(r.replayed, 0) << r.recording;
    // Exact equality is possible because the recording places the key changes on world steps.
    EXPECT_EQ(gHeldSteps, held);

    // A replay that does not end where play did fails.
    std::string wrong = r.recording;
    // 18 is the length of the text being replaced; the new text is as long, so the rest of the
    // recording is untouched.
    wrong.replace(wrong.find("expect screen game"), 18, "expect screen menu");
    EXPECT_EQ(RunGame(ScriptedRun(dir_ / "bad.script", wrong, 3), StartSteppingScreen), 1);
}

TEST_F(HarnessRun, ASecondRunStartsWithoutTheFirstRunsLoopWorkAndTimers)
{
    static int hookCalls = 0;
    static int timerCalls = 0;
    static int frames = 0;
    // Static locals keep their values if the test is repeated in one process, so they are zeroed
    // here.
    hookCalls = timerCalls = frames = 0;
    struct Quit {
        // A few frames, then out of the loop as a closed window leaves it (ExitGame would clear
        // the timers itself).
        static void AfterFrames()
        {
            if (++frames >= 40)
                throw QuitRequested{};
        }
    };
    ProgramOptions o;
    o.headless = true;
    o.seed = 1;
    ASSERT_EQ(RunGame(o, [] {
        AddLoopHook([] { ++hookCalls; });
        SetWindowTimers([] { ++timerCalls; }, nullptr);
        gGame.screenProc = Quit::AfterFrames;
        return true;
    }), 0);
    // If the hook and timer had never run, the unchanged counts at the end would prove nothing.
    ASSERT_GT(hookCalls, 0);
    ASSERT_GT(timerCalls, 0);
    const int hooksBefore = hookCalls;
    const int timersBefore = timerCalls;
    frames = 0;
    // This startup installs neither hook nor timer, so a further call could come only from the
    // first run.
    ASSERT_EQ(RunGame(o, [] {
        gGame.screenProc = Quit::AfterFrames;
        return true;
    }), 0);
    // Shows that the second run really went through the loop for 40 frames.
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(hookCalls, hooksBefore);
    EXPECT_EQ(timerCalls, timersBefore);
}

} // namespace

} // namespace tarvek
