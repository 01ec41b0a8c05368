/*
 * Plays sounds by name out of a real archive file and checks what reaches a fake mixer. A test
 * writes its members with BuildStuff, builds a tsoundlist on the archive's name, and compares the
 * chunks and plays the mixer recorded with the members' lengths and rates. The ambient test goes
 * through gSoundList and gAmbient instead, because the timer tick plays from the global list; the
 * fixture drops that list again when the test ends.
 */
#include "media/SoundFixture.h"
#include "support/GameGlobals.h"

#include "media/MediaFixtures.h"
#include "StuffWriter.h"
#include "media/Ambient.h"
#include "media/Stuff.h"
#include "media/SoundList.h"

namespace tarvek {

namespace {

// The sound list over a real "sounds.stuff" in a throw-away data folder.
class SoundArchive : public fixtures::DataFolderTest {
protected:
    void SetUp() override
    {
        fixtures::DataFolderTest::SetUp();
        ResetGameGlobals();
        // Set after the reset, which may put the flags back; with either flag off nothing would be
        // loaded or played.
        gSound.available = gSound.on = true;
    }
    void TearDown() override
    {
        // The global list goes while audio_ still stands: the fixture's members are destroyed only
        // after TearDown, so the list's buffers are released into a living mixer.
        gSoundList.reset();
        ResetGameGlobals();
        fixtures::DataFolderTest::TearDown();
    }

    static std::vector<uint8_t> Wave(uint32_t frames, uint32_t rate = 22050)
    {
        WaveSpec spec;
        spec.frames = frames;
        spec.rate = rate;
        return MakeWave(spec);
    }

    FakeAudioScope audio_;

private:
};

TEST_F(SoundArchive, PlaysMembersFoundIgnoringCase)
{
    const std::vector<StuffEntry> members = {{"Door.WAV", Wave(2205)}, {"vac.wav", Wave(100, 11025)}};
    fixtures::WriteFile(data() / "sounds.stuff", BuildStuff(members));
    tsoundlist list("sounds.stuff");
    list.PlaySound("door.wav", 0);
    list.PlaySound("vac.wav", 0);
    ASSERT_EQ(audio_.fake.chunks.size(), 2u);
    // 2205 frames of two bytes make 4410. The second chunk keeps its member's own rate of 11025.
    EXPECT_EQ(audio_.fake.chunks.begin()->second.bytes, 4410u);
    EXPECT_EQ(std::next(audio_.fake.chunks.begin())->second.format.rate, 11025);
    EXPECT_EQ(audio_.fake.plays.size(), 2u);
    // The archive's names are matched ignoring case; the list's own names exactly.
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"vac.wav", "door.wav"}));
}

TEST_F(SoundArchive, ALooseFileInTheDataFolderWins)
{
    fixtures::WriteFile(data() / "sounds.stuff", BuildStuff(std::vector<StuffEntry>{{"door.wav", Wave(2205)}}));
    fixtures::WriteFile(data() / "door.wav", Wave(50));
    tsoundlist list("sounds.stuff");
    list.PlaySound("door.wav", 0);
    ASSERT_EQ(audio_.fake.chunks.size(), 1u);
    // 50 frames of two bytes make 100; the archive's member would have given 4410.
    EXPECT_EQ(audio_.fake.chunks.begin()->second.bytes, 100u);
    EXPECT_TRUE(fs::exists(data() / "door.wav"));
}

// An ambient sound comes round again while its last play still sounds: it gets a buffer of its
// own, but the member is not read and converted again.
TEST_F(SoundArchive, AnAmbientSoundStillPlayingIsNotConvertedAgain)
{
    fixtures::WriteFile(data() / "sounds.stuff", BuildStuff(std::vector<StuffEntry>{{"owl.wav", Wave(22050 * 4)}}));
    gSoundList = std::make_unique<tsoundlist>("sounds.stuff");
    gAmbient.on = true;
    gAmbient.list = {"owl.wav"};
    gAmbient.counter = 0;
    gAmbient.random = 0;
    gAmbient.base = 100;
    gAmbient.range = 10;
    gAmbient.step = 5;
    // The sound lasts 4 s, so all three plays must start within 4 s of the first to be sounding
    // together at the end. The limit of 400 ticks of 16 ms, 6.4 s, ends the loop if plays stay
    // away.
    for (int tick = 0; tick < 400 && audio_.fake.plays.size() < 3; ++tick) {
        AmbientTimerTick();
        audio_.fake.nowMs += 16;
    }
    ASSERT_EQ(audio_.fake.plays.size(), 3u);
    EXPECT_EQ(audio_.fake.chunks.size(), 1u);
    for (const FakeAudio::Play& play : audio_.fake.plays)
        EXPECT_EQ(audio_.fake.Sounding(play.chunk), 1);
    EXPECT_EQ(gSoundList->Names(), (std::vector<std::string>{"owl.wav", "owl.wav", "owl.wav"}));
}

TEST_F(SoundArchive, AMemberThatIsNoWaveIsNotFound)
{
    // The text is longer than the 44 bytes of a plain WAV header, so it is turned down for its
    // content and not for its length.
    fixtures::WriteFile(data() / "sounds.stuff",
        BuildStuff(std::vector<StuffEntry>{{"door.wav", fixtures::Bytes("not a wave file, but long enough to pass 44 bytes")}}));
    tsoundlist list("sounds.stuff");
    list.PlaySound("door.wav", 0);
    EXPECT_TRUE(list.Names().empty());
    EXPECT_TRUE(audio_.fake.chunks.empty());

    // The same member asked of the archive itself: a member that is no wave and a name that is
    // absent both give false and leave the buffer unloaded.
    SoundBuffer buffer;
    auto archive = tStuff::OpenData("sounds.stuff");
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->LoadWaveMember("door.wav", buffer));
    EXPECT_FALSE(archive->LoadWaveMember("nothing.wav", buffer));
    EXPECT_FALSE(buffer.Loaded());
}

TEST_F(SoundArchive, WithoutTheArchiveEverySoundIsMissing)
{
    tsoundlist list("sounds.stuff");
    list.PlaySound("door.wav", 0);
    list.PlayLooping("door.wav", 0);
    EXPECT_TRUE(audio_.fake.plays.empty());
    EXPECT_FALSE(list.HasLooping());
}

}

} // namespace tarvek
