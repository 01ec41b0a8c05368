// The SDL_mixer backend itself, on SDL's dummy and disk drivers.

#include "platform/MidiFixture.h"

#include "platform/Audio.h"
#include "platform/MidiSynth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

// Plays synthesised tones and a short MIDI piece through the one shared backend that Audio()
// returns, and asks it by handle what is sounding. A chunk handle of 0 and a channel of -1 stand
// for failure, and a sound is identified by its channel together with its chunk. Playback runs on
// the driver's own time, so the tests poll with a time limit instead of counting blocks. The
// fixtures open the backend before each test and close it after. The panning test opens it by
// itself, because the driver is picked from the environment at that moment.
bool WaitFor(const std::function<bool()>& done, int ms)
{
    // The steady clock keeps the limit right even if the system time is set during a test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look catches a condition that came true during the final sleep, and gives a limit
    // of 0 ms one check.
    return done();
}

// 16-bit mono samples of a 440 Hz tone.
std::vector<uint8_t> Tone(int rate, int ms, int bytesPerSample = 2, int channels = 1)
{
    std::vector<uint8_t> out;
    // Whole frames only: 22050 Hz for 60 ms gives 1323 frames, which is 2646 bytes of 16-bit mono.
    const int frames = rate * ms / 1000;
    for (int i = 0; i < frames; ++i) {
        // Half of full scale, so that the peaks stay clear of clipping.
        const double v = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate) * 0.5;
        // Channels are interleaved, and each one gets the same value.
        for (int c = 0; c < channels; ++c) {
            if (bytesPerSample == 1) {
                // Eight-bit samples are unsigned with silence at 128, so this tone stays between
                // 64 and 192.
                out.push_back(static_cast<uint8_t>(128 + std::lround(v * 127)));
            } else {
                const auto s = static_cast<int16_t>(std::lround(v * 32767));
                out.push_back(static_cast<uint8_t>(s));
                // Low byte first. The cast to unsigned makes the shift work on the plain bit
                // pattern: -2 is 0xFFFE and goes out as FE, FF.
                out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
            }
        }
    }
    return out;
}

class SdlAudio : public testing::Test {
protected:
    void SetUp() override
    {
        SetAudioBackend(nullptr);
        // The final 0 keeps a driver already named in the environment, so the dummy is only the
        // default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(Audio().Open());
    }
    void TearDown() override { Audio().Close(); }
};

TEST_F(SdlAudio, PlaysAChunkToItsEndOnAChannel)
{
    AudioBackend& audio = Audio();
    // The format reads channels, rate, bytes per sample, and has to agree with the arguments given
    // to Tone.
    const int32_t chunk = audio.CreateChunk(Tone(22050, 60), PcmFormat{1, 22050, 2});
    ASSERT_NE(chunk, 0);
    const int32_t channel = audio.PlayChunk(chunk, 0, false);
    // Channel 0 is a valid answer here, unlike chunk 0.
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio.ChannelPlaying(channel, chunk));
    // The 3000 ms are a limit, not a delay: the wait ends as soon as the 60 ms tone does.
    EXPECT_TRUE(WaitFor([&] { return !audio.ChannelPlaying(channel, chunk); }, 3000));
    audio.FreeChunk(chunk);
}

TEST_F(SdlAudio, TakesEightBitStereoAndOtherRates)
{
    AudioBackend& audio = Audio();
    const int32_t chunk = audio.CreateChunk(Tone(11025, 100, 1, 2), PcmFormat{2, 11025, 1});
    ASSERT_NE(chunk, 0);
    // The pan is in hundredths of a decibel, negative to the left: -2480 turns the right side down
    // by 24.8 dB.
    const int32_t channel = audio.PlayChunk(chunk, -2480, false);
    EXPECT_TRUE(audio.ChannelPlaying(channel, chunk));
    audio.FreeChunk(chunk);
    // Freeing a chunk stops its channel.
    EXPECT_FALSE(audio.ChannelPlaying(channel, chunk));
}

TEST_F(SdlAudio, RefusesWhatItCannotPlay)
{
    AudioBackend& audio = Audio();
    EXPECT_EQ(audio.CreateChunk(Tone(22050, 10), PcmFormat{1, 22050, 3}), 0);
    EXPECT_EQ(audio.CreateChunk(Tone(22050, 10), PcmFormat{1, 0, 2}), 0);
    // Below 100 Hz the conversion would blow the samples up hundreds of times.
    EXPECT_EQ(audio.CreateChunk(Tone(22050, 10), PcmFormat{1, 99, 2}), 0);
    // 100 Hz is the lowest rate accepted, the other side of the limit from the 99 above.
    EXPECT_NE(audio.CreateChunk(Tone(22050, 10), PcmFormat{1, 100, 2}), 0);
    EXPECT_EQ(audio.CreateChunk(Tone(22050, 10), PcmFormat{0, 22050, 2}), 0);
    EXPECT_EQ(audio.CreateChunk({}, PcmFormat{1, 22050, 2}), 0);
    // One byte is only half of a 16-bit sample, so there is no whole frame to play.
    const std::vector<uint8_t> oneByte{1};
    EXPECT_EQ(audio.CreateChunk(oneByte, PcmFormat{1, 22050, 2}), 0);
    EXPECT_EQ(audio.PlayChunk(12345, 0, false), -1);
    // Channel numbers outside the range answer false, so a caller may ask with the -1 of a failed
    // play.
    EXPECT_FALSE(audio.ChannelPlaying(-1, 1));
    EXPECT_FALSE(audio.ChannelPlaying(100000, 1));
}

TEST_F(SdlAudio, AReusedChannelDoesNotCountForTheOldChunk)
{
    AudioBackend& audio = Audio();
    const int32_t shortOne = audio.CreateChunk(Tone(22050, 20), PcmFormat{1, 22050, 2});
    // Two seconds, so that this one is still sounding when the checks below are made.
    const int32_t longOne = audio.CreateChunk(Tone(22050, 2000), PcmFormat{1, 22050, 2});
    const int32_t channel = audio.PlayChunk(shortOne, 0, false);
    ASSERT_TRUE(WaitFor([&] { return !audio.ChannelPlaying(channel, shortOne); }, 3000));
    const int32_t again = audio.PlayChunk(longOne, 0, false);
    // The freed channel is handed out again under the same number, which is why ChannelPlaying
    // needs the chunk as well.
    EXPECT_EQ(again, channel);
    EXPECT_TRUE(audio.ChannelPlaying(again, longOne));
    EXPECT_FALSE(audio.ChannelPlaying(again, shortOne));
    audio.StopChannel(again);
    EXPECT_FALSE(audio.ChannelPlaying(again, longOne));
    audio.FreeChunk(shortOne);
    audio.FreeChunk(longOne);
}

TEST_F(SdlAudio, LoopsUntilStoppedAndHoldsWhilePaused)
{
    AudioBackend& audio = Audio();
    const int32_t chunk = audio.CreateChunk(Tone(22050, 20), PcmFormat{1, 22050, 2});
    const int32_t channel = audio.PlayChunk(chunk, 0, true);
    // More than seven lengths of the 20 ms chunk, so it can only still be playing if it loops.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(audio.ChannelPlaying(channel, chunk));
    audio.PauseEffects(true);
    // A paused channel still counts as playing; otherwise a pause would look like the end of the
    // sound.
    EXPECT_TRUE(audio.ChannelPlaying(channel, chunk));
    audio.PauseEffects(false);
    audio.StopChannel(channel);
    EXPECT_FALSE(audio.ChannelPlaying(channel, chunk));
    audio.FreeChunk(chunk);
}

TEST_F(SdlAudio, ManyOverlappingSoundsGetChannelsOfTheirOwn)
{
    AudioBackend& audio = Audio();
    // Three seconds keep the first sound going until the last of the forty is checked.
    const int32_t chunk = audio.CreateChunk(Tone(22050, 3000), PcmFormat{1, 22050, 2});
    std::vector<int32_t> channels;
    for (int i = 0; i < 40; ++i)
        channels.push_back(audio.PlayChunk(chunk, 0, false));
    // Sorting puts equal channels side by side for the search, and brings the smallest to the
    // front, where a single refused play would show as -1.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(std::adjacent_find(channels.begin(), channels.end()), channels.end());
    EXPECT_GE(channels.front(), 0);
    for (int32_t channel : channels)
        EXPECT_TRUE(audio.ChannelPlaying(channel, chunk));
    audio.FreeChunk(chunk);
}

TEST_F(SdlAudio, ASharedChunkPlaysOnItsOwnAndOutlivesItsSource)
{
    AudioBackend& audio = Audio();
    const int32_t chunk = audio.CreateChunk(Tone(22050, 2000), PcmFormat{1, 22050, 2});
    const int32_t share = audio.ShareChunk(chunk);
    ASSERT_NE(share, 0);
    EXPECT_NE(share, chunk);
    EXPECT_EQ(audio.ShareChunk(12345), 0);
    const int32_t first = audio.PlayChunk(chunk, 0, false);
    const int32_t second = audio.PlayChunk(share, 0, false);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio.ChannelPlaying(first, chunk));
    // The two chunks have the same samples, yet each answers only for the channel it was started
    // on.
    EXPECT_FALSE(audio.ChannelPlaying(first, share));
    EXPECT_TRUE(audio.ChannelPlaying(second, share));
    // The samples stay while a chunk uses them.
    audio.FreeChunk(chunk);
    EXPECT_FALSE(audio.ChannelPlaying(first, chunk));
    EXPECT_TRUE(audio.ChannelPlaying(second, share));
    // A share of a share, which must still play once both earlier handles are freed.
    const int32_t third = audio.ShareChunk(share);
    audio.FreeChunk(share);
    EXPECT_FALSE(audio.ChannelPlaying(second, share));
    const int32_t channel = audio.PlayChunk(third, 0, false);
    EXPECT_TRUE(audio.ChannelPlaying(channel, third));
    audio.FreeChunk(third);
}

// The disk driver writes what the mixer made, so the pan can be measured: 80 pixels left of
// the centre is 24.8 dB down on the right from the very first sample.
TEST(SdlAudioDisk, APannedSoundIsQuieterOnTheFarSide)
{
    SetAudioBackend(nullptr);
    // The driver is chosen when the backend opens, so it has to be closed before the environment
    // changes.
    Audio().Close();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    const std::string previous = before ? before : "";
    // The process id keeps test runs going on side by side out of each other's file.
    const fs::path file = fs::temp_directory_path() / ("tarvek-disk-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const bool opened = Audio().Open();
    if (opened) {
        const int32_t chunk = Audio().CreateChunk(Tone(22050, 200), PcmFormat{1, 22050, 2});
        const int32_t channel = Audio().PlayChunk(chunk, -2480, false);
        EXPECT_TRUE(WaitFor([&] { return !Audio().ChannelPlaying(channel, chunk); }, 5000));
        Audio().FreeChunk(chunk);
        // Closing ends the output, so the file is complete before it is read back.
        Audio().Close();
    }
    // The environment is restored before the assertion on opened, since a failed ASSERT leaves the
    // function at once.
    if (previous.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(opened);

    std::ifstream in(file, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    double left = 0.0, right = 0.0;
    // Each frame is four bytes, left then right. The bound drops an incomplete frame at the end.
    for (size_t i = 0; i + 3 < raw.size(); i += 4) {
        int16_t l, r;
        // memcpy, because the bytes of a char buffer cannot be read as int16_t through a cast
        // pointer.
        std::memcpy(&l, &raw[i], 2);
        std::memcpy(&r, &raw[i + 2], 2);
        left += static_cast<double>(l) * l;
        right += static_cast<double>(r) * r;
    }
    ASSERT_GT(left, 0.0) << "the disk file holds no sound";
    // Both sides have the same number of samples, so the root of the energy ratio is the ratio of
    // their loudness.
    const double ratio = std::sqrt(right / left);
    // 15/255 is about 0.059, and 24.8 dB down is a factor of about 0.058; the tolerance covers
    // rounding.
    EXPECT_NEAR(ratio, 15.0 / 255.0, 0.01);
}

class SdlMusic : public SdlAudio {
protected:
    void SetUp() override
    {
        // The backend must be open before it is asked about MIDI.
        SdlAudio::SetUp();
        if (!Audio().MidiAvailable())
            GTEST_SKIP() << "no MIDI synthesiser or General MIDI soundfont on this machine";
        file_ = fs::temp_directory_path() / ("tarvek-midi-" + std::to_string(::getpid()) + ".mid");
        const std::vector<uint8_t> bytes = ShortMidi();
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before a test opens it.
        std::ofstream(file_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override
    {
        SdlAudio::TearDown();
        // The path is still empty when SetUp skipped the test before naming a file.
        if (!file_.empty())
            fs::remove(file_);
    }
    fs::path file_;
};

TEST_F(SdlMusic, ReportsTheEndOfAPieceAndPlaysItAgain)
{
    AudioBackend& audio = Audio();
    ASSERT_TRUE(audio.MusicOpen(file_));
    ASSERT_TRUE(audio.MusicPlay());
    EXPECT_TRUE(audio.MusicPlaying());
    // Asking takes the report away, so the successful poll uses it up and the next call must
    // answer false.
    ASSERT_TRUE(WaitFor([&] { return audio.MusicTakeFinished(); }, 5000));
    EXPECT_FALSE(audio.MusicTakeFinished());
    ASSERT_TRUE(audio.MusicPlay());
    EXPECT_TRUE(audio.MusicPlaying());
}

TEST_F(SdlMusic, HaltingIsNotAnEnd)
{
    AudioBackend& audio = Audio();
    ASSERT_TRUE(audio.MusicOpen(file_));
    ASSERT_TRUE(audio.MusicPlay());
    audio.MusicClose();
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_FALSE(audio.MusicTakeFinished());
    // Opening another piece halts the first one too.
    ASSERT_TRUE(audio.MusicOpen(file_));
    ASSERT_TRUE(audio.MusicPlay());
    ASSERT_TRUE(audio.MusicOpen(file_));
    EXPECT_FALSE(audio.MusicTakeFinished());
}

// A change of tune only makes a new player: the soundfont is loaded once for the device, and
// neither loading it nor playing leaves worker threads behind.
TEST_F(SdlMusic, ChangesTunesOverOneSoundFontWithoutWorkerThreads)
{
    AudioBackend& audio = Audio();
    ASSERT_TRUE(audio.MusicOpen(file_));
    ASSERT_TRUE(audio.MusicPlay());
    // Both numbers are taken with a first tune already playing, so the one load and the threads
    // playback needs are part of the baseline.
    const int32_t loads = SoundFontLoads();
    const int32_t threads = ProcessThreadCount();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(audio.MusicOpen(file_));
        ASSERT_TRUE(audio.MusicPlay());
        EXPECT_TRUE(audio.MusicPlaying());
        // Shorter than the quarter-second note, so each change of tune comes in the middle of a
        // piece.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_EQ(SoundFontLoads(), loads);
    EXPECT_EQ(ProcessThreadCount(), threads);
    ASSERT_TRUE(WaitFor([&] { return audio.MusicTakeFinished(); }, 5000));
}

TEST_F(SdlMusic, AFileThatIsNoMusicFailsToOpen)
{
    // Opening the stream empties the valid file that SetUp wrote.
    std::ofstream(file_, std::ios::binary) << "not a midi file at all";
    EXPECT_FALSE(Audio().MusicOpen(file_));
    // A failed open leaves no tune behind that could be played.
    EXPECT_FALSE(Audio().MusicPlay());
    EXPECT_FALSE(Audio().MusicOpen(file_.string() + ".missing"));
}

}

} // namespace tarvek
