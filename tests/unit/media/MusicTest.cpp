/*
 * Checks how tunes are started, repeated, stopped and given up on, using a fake player that counts
 * opens, plays and closes. PlayMusic opens and plays a file; when EndMusic reports its end,
 * ProcessMusicEvents or PumpEvents plays it again without opening it again. The global gMusicOn
 * gates all of this and turns false on a failure. The fixture saves it and the data folder, and
 * restores both after each test.
 */
#include "media/FakeAudio.h"

#include "media/Music.h"
#include "platform/Events.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace tarvek {

namespace {

class MusicPlayer : public testing::Test {
protected:
    void SetUp() override
    {
        savedDir_ = DataDir();
        savedMusicOn_ = gMusicOn;
        dir_ = fs::temp_directory_path() / ("tarvek-music-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Music");
        // Names in the data differ in case from the game's; they must still be found.
        std::ofstream(dir_ / "Music" / "Mox1.MID") << "MThd";
        std::ofstream(dir_ / "Music" / "forest.mid") << "MThd";
        SetDataDir(dir_);
        gMusicOn = true;
        // Stop first and replace the fake afterwards, so that the close this may cause is not
        // counted in the test.
        StopMusic();
        audio_.fake = FakeAudio{};
    }
    void TearDown() override
    {
        // The music stops while its file still exists and the test's data folder is still set.
        StopMusic();
        SetDataDir(savedDir_);
        gMusicOn = savedMusicOn_;
        fs::remove_all(dir_);
    }

    FakeAudioScope audio_;
    fs::path dir_;

private:
    fs::path savedDir_;
    bool savedMusicOn_ = true;
};

TEST_F(MusicPlayer, BuildsTheFileNameFromTheTuneName)
{
    EXPECT_EQ(MusicFileName("mox1"), "music\\mox1.mid");
    EXPECT_EQ(MusicFileName("opening1"), "music\\opening1.mid");
}

TEST_F(MusicPlayer, PlaysTheFileAgainEachTimeItEnds)
{
    PlayMusic(MusicFileName("mox1"));
    ASSERT_EQ(audio_.fake.opened.size(), 1u);
    // The path opened has the spelling found on disk, not the lower-case name asked for.
    EXPECT_EQ(audio_.fake.opened[0], dir_ / "Music" / "Mox1.MID");
    EXPECT_EQ(audio_.fake.musicPlays, 1);
    EXPECT_TRUE(MusicPlaying());

    // Nothing has ended yet, so this call must not start the tune a second time.
    ProcessMusicEvents();
    EXPECT_EQ(audio_.fake.musicPlays, 1);
    // The count i is the number of plays expected after each end; the first play was made above.
    for (int i = 2; i <= 4; ++i) {
        audio_.fake.EndMusic();
        EXPECT_FALSE(MusicPlaying());
        ProcessMusicEvents();
        EXPECT_EQ(audio_.fake.musicPlays, i);
        EXPECT_TRUE(MusicPlaying());
    }
    // Played again, not loaded again.
    EXPECT_EQ(audio_.fake.opened.size(), 1u);
    EXPECT_TRUE(gMusicOn);
}

// The modal loops (level transitions, text displays) only pump: a tune ending there starts again
// from the pump, without waiting for the main loop.
TEST_F(MusicPlayer, ATuneEndingInsideAModalLoopStartsAgainFromThePump)
{
    PlayMusic(MusicFileName("mox1"));
    PumpEvents();
    EXPECT_EQ(audio_.fake.musicPlays, 1);
    audio_.fake.EndMusic();
    PumpEvents();
    EXPECT_EQ(audio_.fake.musicPlays, 2);
    EXPECT_TRUE(MusicPlaying());
    // Once only: the main loop's own call afterwards finds no second end.
    ProcessMusicEvents();
    EXPECT_EQ(audio_.fake.musicPlays, 2);

    // The pump switches music off after a failed replay just as the main loop does.
    audio_.fake.failPlay = true;
    audio_.fake.EndMusic();
    PumpEvents();
    EXPECT_FALSE(gMusicOn);
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(MusicPlayer, EachPlayClosesThePlayerFirst)
{
    PlayMusic(MusicFileName("mox1"));
    // Closes made so far are only a baseline: the test needs at least one more, not an exact
    // number.
    const int closes = audio_.fake.musicCloses;
    PlayMusic(MusicFileName("forest"));
    EXPECT_GT(audio_.fake.musicCloses, closes);
    ASSERT_EQ(audio_.fake.opened.size(), 2u);
    EXPECT_EQ(audio_.fake.opened[1], dir_ / "Music" / "forest.mid");
    EXPECT_EQ(MusicFile(), "music\\forest.mid");
    audio_.fake.EndMusic();
    ProcessMusicEvents();
    // Three plays are mox1, forest and the repeat of forest; the repeat uses the tune started
    // last.
    EXPECT_EQ(audio_.fake.musicPlays, 3);
    EXPECT_EQ(audio_.fake.opened.size(), 2u);
}

// One way for a tune to fail to start. The field what becomes part of the test name, so it may
// hold only letters, digits and underscores.
struct Failure {
    const char* what;
    const char* tune;
    bool failOpen;
    bool failPlay;
    bool noDevice;
};

class MusicFailure : public MusicPlayer, public testing::WithParamInterface<Failure> {};

TEST_P(MusicFailure, SwitchesMusicOffForTheRestOfTheRun)
{
    // The faults must be set before PlayMusic, because it opens and plays within the one call.
    audio_.fake.failOpen = GetParam().failOpen;
    audio_.fake.failPlay = GetParam().failPlay;
    audio_.fake.open = !GetParam().noDevice;
    PlayMusic(MusicFileName(GetParam().tune));
    EXPECT_FALSE(gMusicOn);
    EXPECT_FALSE(MusicPlaying());

    // Nothing brings it back: not a working file, not an end notification.
    audio_.fake.failOpen = audio_.fake.failPlay = false;
    audio_.fake.open = true;
    const size_t opens = audio_.fake.opened.size();
    const int plays = audio_.fake.musicPlays;
    PlayMusic(MusicFileName("mox1"));
    // Sets the end report directly, as no tune is playing that could end.
    audio_.fake.musicFinished = true;
    ProcessMusicEvents();
    EXPECT_EQ(audio_.fake.opened.size(), opens);
    EXPECT_EQ(audio_.fake.musicPlays, plays);
    EXPECT_FALSE(gMusicOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicFailure,
    testing::Values(Failure{"missingFile", "nothere", false, false, false},
        Failure{"unsafeName", "..\\..\\etc\\passwd", false, false, false},
        Failure{"playerCannotOpen", "mox1", true, false, false},
        Failure{"playerCannotPlay", "mox1", false, true, false}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.what); });

TEST_F(MusicPlayer, AFailedReplaySwitchesMusicOff)
{
    PlayMusic(MusicFileName("mox1"));
    // The first play has succeeded, so this fault hits only the repeat. The failed tune must also
    // be unloaded.
    audio_.fake.failPlay = true;
    audio_.fake.EndMusic();
    ProcessMusicEvents();
    EXPECT_FALSE(gMusicOn);
    EXPECT_FALSE(audio_.fake.musicLoaded);
}

TEST_F(MusicPlayer, AnEmptyNameOnlyStopsTheMusic)
{
    PlayMusic(MusicFileName("mox1"));
    // An empty name asks for silence and is not a failure: music stays on and a later tune plays
    // normally.
    PlayMusic(MusicFileName(""));
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(gMusicOn);
    EXPECT_EQ(audio_.fake.opened.size(), 1u);
    PlayMusic("");
    EXPECT_TRUE(gMusicOn);
    PlayMusic(MusicFileName("forest"));
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(MusicPlayer, NothingPlaysWhileMusicIsOff)
{
    gMusicOn = false;
    PlayMusic(MusicFileName("mox1"));
    // The switch is tested before the file is opened, not just before it is played.
    EXPECT_TRUE(audio_.fake.opened.empty());
    EXPECT_EQ(audio_.fake.musicPlays, 0);
}

TEST_F(MusicPlayer, APieceEndingAfterMusicWasSwitchedOffIsNotPlayedAgain)
{
    PlayMusic(MusicFileName("mox1"));
    gMusicOn = false;
    audio_.fake.EndMusic();
    ProcessMusicEvents();
    EXPECT_EQ(audio_.fake.musicPlays, 1);
    // Although it is not repeated, the finished tune is still unloaded.
    EXPECT_FALSE(audio_.fake.musicLoaded);
}

TEST_F(MusicPlayer, StoppingIsNotAnEnd)
{
    PlayMusic(MusicFileName("mox1"));
    // StopMusic must leave nothing to repeat, or the late report below would restart a tune that
    // was stopped on purpose.
    StopMusic();
    // Even a finished report that comes late from the player does not start it again.
    audio_.fake.musicFinished = true;
    ProcessMusicEvents();
    EXPECT_EQ(audio_.fake.musicPlays, 1);
    EXPECT_TRUE(gMusicOn);
}

}

} // namespace tarvek
