// The help screen over another procedure: what closes it, what does not, the slide-out before
// the old procedure comes back, and what it leaves behind.
#include "gui/GuiAssets.h"
#include "gui/GuiScript.h"
#include "gui/TGUI.h"
#include "media/Input.h"
#include "media/MediaFixtures.h"
#include "media/TextLines.h"
#include "screens/HelpScreen.h"
#include "screens/ScreenHooks.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvek {

namespace {

// Runs the help screen one frame at a time without a main loop. The screen hooks are redirected to
// gInstalled, so opening and closing help only swaps that pointer, and calling gInstalled() is one
// frame of whatever is installed. The screen is read from this script: STAY stands still, while
// CLOSE scrolls in from the side and has to scroll out again before the old procedure returns. The
// tests act on the keys, the mouse or the screen and then count frames until the pointer changes
// back.
const char* kHelp = R"([HELPSCREEN]
EXITKEY=27
[BUTTON]
NAME=STAY
BEFORECLICKVSP="b.vsp"
SLIDEVSP="b.vsp"
CLICKVSP="b.vsp"
TOP=10
LEFT=10
ENABLED=TRUE
[END]
[BUTTON]
NAME=CLOSE
BEFORECLICKVSP="b.vsp"
SLIDEVSP="b.vsp"
CLICKVSP="b.vsp"
TOP=40
LEFT=10
ONSTART=OS_SCROLLLEFT
DELTA=25
ENABLED=TRUE
[END]
[END]
)";

ScreenProcedure gInstalled = nullptr;
int gGameFrames = 0;
void GameProc() { ++gGameFrames; }

class HelpScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearKeys();
        gMouse = MouseState{};
        gInstalled = GameProc;
        // The hooks work on a global, so that these lambdas need no capture.
        gScreenHooks().current = [] { return gInstalled; };
        gScreenHooks().install = [](ScreenProcedure proc) { gInstalled = proc; };
        // This object lives until SetUp returns, so it covers both reading the script and setting
        // the target below.
        ScopedGuiFileSource files([](std::string_view name) -> std::optional<std::vector<uint8_t>> {
            // The picture is 20 by 10, so STAY at 10,10 contains the point 15,15, and 90,75 lies
            // on neither button.
            if (name == "b.vsp")
                return fixtures::Vsp({fixtures::Solid(20, 10, 0x1234)});
            return std::nullopt;
        });
        const auto lines = SplitLines(kHelp);
        GuiReadResult read = ReadGuiScreen(lines, "HELPSCREEN");
        ASSERT_TRUE(read.screen);
        screen = std::move(read.screen);
        CreateImage(target, 100, 80);
        screen->SetTarget(target);
        SetHelpScreen(screen.get());
    }
    void TearDown() override
    {
        // The screen is destroyed only after TearDown, so it is unregistered here while it still
        // exists.
        SetHelpScreen(nullptr);
        gScreenHooks() = ScreenHooks{};
        // A test may end with help still open, which leaves key polling off for the tests after
        // it.
        SetKeyPolling(true);
        ClearKeys();
    }
    static void ClearKeys()
    {
        gKeyBuff.ClearKey();
        gJoyButtons.ClearJoy();
        gJoyDirections.ClearJoy();
    }
    // Frames until the old procedure is back; -1 when it never comes.
    int FramesToClose()
    {
        // The limit of 50 turns a screen that never closes into a failed check instead of a hang.
        for (int frame = 1; frame <= 50; ++frame) {
            gInstalled();
            if (gInstalled != HelpFrame)
                return frame;
        }
        return -1;
    }

    std::unique_ptr<TGUI> screen;
    Image target;
};

TEST_F(HelpScreenTest, OpensOverTheProcedureAndTheKeyThatOpenedItStaysUnread)
{
    // Added before opening: a key already waiting must not count as the key that closes the
    // screen.
    gKeyBuff.AddKey(112); // F1 still in the buffer
    ASSERT_TRUE(OpenHelpScreen());
    EXPECT_EQ(gInstalled, HelpFrame);
    EXPECT_TRUE(GuiRunning());
    EXPECT_FALSE(KeyPollingOn());
    // Several frames, because a leftover key would close the screen only once frames run.
    for (int i = 0; i < 5; ++i)
        gInstalled();
    EXPECT_EQ(gInstalled, HelpFrame);
    EXPECT_FALSE(OpenHelpScreen()); // not twice
}

TEST_F(HelpScreenTest, EachWayOutSlidesOutThenGivesTheProcedureBack)
{
    struct Case {
        const char* what;
        std::function<void(TGUI&)> act;
    };
    const Case cases[] = {
        {"a key", [](TGUI&) { gKeyBuff.AddKey('A', true); }},
        {"the exit key", [](TGUI&) { gKeyBuff.AddKey(27, true); }},
        {"a click on nothing", [](TGUI& s) { s.MouseDown(90, 75, 1); }},
        {"a click on a button", [](TGUI& s) {
             // A click takes a press, an update and a release at the same point, here on STAY.
             s.MouseDown(15, 15, 1);
             s.Update();
             s.MouseUp(15, 15);
         }},
    };
    for (const Case& c : cases) {
        gInstalled = GameProc;
        ASSERT_TRUE(OpenHelpScreen()) << c.what;
        // Let the sliding button arrive.
        for (int i = 0; i < 10; ++i)
            gInstalled();
        // Left equal to the script's LEFT shows that the slide-in is over, so the frames counted
        // below belong to the slide-out alone.
        ASSERT_EQ(screen->FindVisible("CLOSE")->Left, 10) << c.what;
        c.act(*screen);
        // Set by hand so that the check below can show that closing clears it, and the game never
        // sees that click.
        gMouse.clicked = true;
        const int frames = FramesToClose();
        // The sliding button goes back the way it came before the screen stops.
        EXPECT_GT(frames, 2) << c.what;
        EXPECT_EQ(gInstalled, GameProc) << c.what;
        EXPECT_FALSE(GuiRunning()) << c.what;
        EXPECT_TRUE(KeyPollingOn()) << c.what;
        EXPECT_FALSE(gMouse.clicked) << c.what;
        EXPECT_FALSE(HelpScreenOpen()) << c.what;
    }
}

TEST_F(HelpScreenTest, ThePointerPassingOverAButtonDoesNotCloseIt)
{
    ASSERT_TRUE(OpenHelpScreen());
    // The point lies on STAY, the same place where a press and release would close the screen.
    screen->PointerMovedTo(15, 15);
    for (int i = 0; i < 5; ++i)
        gInstalled();
    EXPECT_EQ(gInstalled, HelpFrame);
    EXPECT_TRUE(HelpScreenOpen());
}

TEST_F(HelpScreenTest, NoScreenOrAnotherScreenRunningOpensNothing)
{
    TGUI other;
    // One running screen is enough to block help, even though a help screen is registered.
    ASSERT_TRUE(other.Start());
    EXPECT_FALSE(OpenHelpScreen());
    EXPECT_EQ(gInstalled, GameProc);
    other.Stop();
    // With the other screen stopped, the missing registration is the only reason left to refuse.
    SetHelpScreen(nullptr);
    EXPECT_FALSE(OpenHelpScreen());
    EXPECT_EQ(gInstalled, GameProc);
}

TEST_F(HelpScreenTest, AScreenStoppedByOthersGivesTheProcedureBack)
{
    ASSERT_TRUE(OpenHelpScreen());
    screen->Stop();
    // A single frame is enough: a screen that is already stopped has no slide-out to wait for.
    gInstalled();
    EXPECT_EQ(gInstalled, GameProc);
    EXPECT_TRUE(KeyPollingOn());
}

} // namespace

} // namespace tarvek
