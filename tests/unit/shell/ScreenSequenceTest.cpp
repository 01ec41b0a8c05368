// The timed sequences on the virtual clock: the title pictures, the story, the opening
// animation, the credits and the ending, with their music and the ending's one sound.

#include "shell/ShellFixture.h"

#include "media/WaveFixture.h"

#include "media/Wave.h"
#include "platform/Events.h"
#include "shell/GameFrame.h"
#include "levels/Session.h"
#include "media/SoundList.h"
#include "shell/GameState.h"

namespace tarvek {

using ScreenSequence = ShellFixture;

TEST_F(ScreenSequence, TitleStoryAndOpeningRunToTheMenuOnTime)
{
    gGame.screenProc = TitleStart;
    gGame.screenProc();
    ASSERT_EQ(Screen(), "title");

    // Three title pictures of a little over 3000 ms each.
    const uint32_t storyAt = RunUntilScreenLeaves(20000);
    EXPECT_EQ(Screen(), "story");
    EXPECT_GE(storyAt, 3 * 3001u);
    EXPECT_LE(storyAt, 3 * 3001u + 3);
    EXPECT_EQ(MusicOpened(), std::vector<std::string>{"opening1.mid"});

    // Five story pictures of a little over 7100 ms each.
    const uint32_t openingAt = RunUntilScreenLeaves(60000);
    EXPECT_EQ(Screen(), "opening");
    EXPECT_GE(openingAt - storyAt, 5 * 7101u);
    EXPECT_LE(openingAt - storyAt, 5 * 7101u + 6);

    // The animation is counted in calls, not in time: 35 of them, then the menu entry.
    int calls = 0;
    while (Screen() == "opening" && calls < 100) {
        gGame.screenProc();
        ++calls;
        AdvanceVirtualClock(16);
    }
    EXPECT_EQ(calls, kOpeningPictures);
    EXPECT_EQ(gGame.screenProc, EnterMainMenu);
    gGame.screenProc();
    EXPECT_EQ(gGame.screenProc, MainMenu);
    EXPECT_EQ(MusicOpened(), (std::vector<std::string>{"opening1.mid", "mox1.mid"}));
}

TEST_F(ScreenSequence, AHeldPadButtonSkipsTheTitleButDoesNotChooseInTheMenu)
{
    gLevelHooks().makeWorld = [] { return std::make_unique<PlainWorld>(); };
    gGame.screenProc = TitleStart;
    gGame.screenProc();
    gGame.screenProc();
    Pad(4);
    gGame.screenProc();
    EXPECT_EQ(gGame.screenProc, EnterMainMenu);
    gGame.screenProc();
    ASSERT_EQ(gGame.screenProc, MainMenu);
    for (int i = 0; i < 5; ++i)
        gGame.screenProc();
    EXPECT_EQ(gGame.screenProc, MainMenu) << "button 3 was still held from the skip";
    Pad(0);
    gGame.screenProc();
    Pad(4);
    gGame.screenProc();
    EXPECT_EQ(Screen(), "game") << "a new press of button 3 chooses New Game";
}

TEST_F(ScreenSequence, CreditsShowAtOnceThenEveryFiveSecondsAndGoBack)
{
    // A timing mark left long ago by another screen changes nothing.
    gShell.timingMark = 0;
    AdvanceVirtualClock(2000);
    StartCredits(OptionsMenu);
    ASSERT_EQ(Screen(), "credits");
    gGame.screenProc();
    EXPECT_EQ(gShell.subCounter, 2) << "the first picture shows on the first call";
    const uint32_t start = TickCount();
    const uint32_t back = RunUntilScreenLeaves(30000);
    EXPECT_EQ(gGame.screenProc, OptionsMenu);
    // Two more pictures and the wait after the last, each a little over 5000 ms.
    EXPECT_GE(back - start, 3 * 5001u);
    EXPECT_LE(back - start, 3 * 5001u + 3);
    EXPECT_EQ(gShell.subCounter, 1);
}

TEST_F(ScreenSequence, SkippingTheCreditsEndsTheGameInProgress)
{
    struct Case {
        int32_t key;
        uint32_t pad;
    } cases[] = {{27, 0}, {32, 0}, {0, 1}, {0, 8}};
    for (const Case& c : cases) {
        gSession.gameInProgress = true;
        Pad(0);
        StartCredits(FinishFrame);
        gGame.screenProc();
        AdvanceVirtualClock(100);
        if (c.key)
            Press(c.key);
        Pad(c.pad);
        gGame.screenProc();
        EXPECT_EQ(gGame.screenProc, FinishFrame) << "key " << c.key << " pad " << c.pad;
        EXPECT_FALSE(gSession.gameInProgress);
        EXPECT_EQ(gKeyBuff.count(), 0);
    }
}

TEST_F(ScreenSequence, EndingPlaysItsSoundOnceOnTheFortyFifthFrameOfTheLastPicture)
{
    gSound.available = true;
    gSound.on = true;
    const std::vector<uint8_t> vac = MakeWave(WaveSpec{});
    int loads = 0;
    gSoundList = std::make_unique<tsoundlist>([&](std::string_view name, SoundBuffer& buffer) {
        ++loads;
        return name == "vac.wav" && LoadWaveBytes(vac, buffer);
    });
    StartEnding();
    EXPECT_EQ(MusicOpened(), std::vector<std::string>{"win.mid"});
    // Frames of the seventh picture, counted from its first.
    int framesOfLast = 0;
    int soundFrame = 0;
    for (int guard = 0; Screen() == "ending" && guard < 200000; ++guard) {
        const bool last = gShell.sequenceCounter == kEndingPictures;
        const size_t before = audio_.fake.plays.size();
        gGame.screenProc();
        if (last && Screen() == "ending")
            ++framesOfLast;
        if (audio_.fake.plays.size() > before)
            soundFrame = framesOfLast;
        AdvanceVirtualClock(16);
    }
    EXPECT_EQ(Screen(), "finish");
    EXPECT_EQ(audio_.fake.plays.size(), 1u);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(soundFrame, kEndingSoundFrame);
    // Seven pictures of a little over 7100 ms.
    EXPECT_GE(TickCount(), 7 * 7101u);
    EXPECT_LE(TickCount(), 7 * 7117u + 32);
}

TEST_F(ScreenSequence, TheFinishScreenWithoutItsMenuScreenEndsOnAKey)
{
    OpenFinishScreen();
    gGame.screenProc();
    EXPECT_EQ(Screen(), "finish");
    Press('x');
    EXPECT_THROW(gGame.screenProc(), QuitRequested);
}

TEST_F(ScreenSequence, TheLetterGoesBackToTheScreenItWasOpenedOn)
{
    gGame.screenProc = GameFrame;
    OpenLetterScreen();
    EXPECT_EQ(Screen(), "letter");
    gGame.screenProc();
    EXPECT_EQ(Screen(), "letter");
    Press(13);
    gGame.screenProc();
    EXPECT_EQ(gGame.screenProc, GameFrame);
}

} // namespace tarvek
