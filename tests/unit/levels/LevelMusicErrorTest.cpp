// A level whose tune the player cannot open: the level still loads, music goes off as after
// every player error, and once the player turns it on again the next level's tune plays.

#include "levels/WorldFixture.h"

#include "media/FakeAudio.h"
#include "media/Music.h"

namespace tarvek {

namespace {

TEST_F(WorldTest, APlayerErrorAtALevelsTuneTurnsMusicOffUntilThePlayerTurnsItOn)
{
    FakeAudioScope audio;
    gMusicOn = true;
    WriteDataFile("Music/Broken.MID", Bytes("MThd"));
    WriteDataFile("Music/Calm.MID", Bytes("MThd"));
    Level("c1", "map = \"a\"\ntileset = \"common\"\nmusic = \"broken\"");
    Level("c2", "map = \"a\"\nmusic = \"calm\"");
    tworld& w = World();
    audio.fake.failOpen = true;
    ASSERT_TRUE(w.LoadLevel("c1", 0, 0, 0, nullptr, false));
    EXPECT_FALSE(gMusicOn);
    EXPECT_FALSE(MusicPlaying());
    audio.fake.failOpen = false;
    gMusicOn = true; // the M key or the options
    ASSERT_TRUE(w.LoadLevel("c2", 0, 0, 0, nullptr, false));
    EXPECT_TRUE(gMusicOn);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(MusicFile(), MusicFileName("calm"));
    StopMusic();
}

} // namespace

} // namespace tarvek
