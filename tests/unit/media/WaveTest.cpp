/*
 * Checks the way of a sound from WAV bytes to the mixer: ParseWave reads the format and finds the
 * samples, LoadWaveBytes hands them to a SoundBuffer, and the buffer plays them through a fake
 * mixer. MakeWave builds the members, with one or a few fields changed per case. The fake records
 * chunks, frees, plays and channels and has a clock that the tests set, so ownership and playing
 * time can be checked without a device.
 */
#include "media/FakeAudio.h"
#include "media/WaveFixture.h"

#include "media/Wave.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// The expected format fields default to 0 and are compared only when the member is accepted, so a
// refused case stops after the flag.
struct ParseCase {
    const char* what;
    WaveSpec spec;
    bool accepted;
    int32_t channels = 0;
    int32_t rate = 0;
    int32_t bytesPerSample = 0;
    size_t sampleBytes = 0;
};

// Returns a default WaveSpec after the given function has altered it, which lets a table row name
// just the fields that differ.
WaveSpec With(auto change)
{
    WaveSpec spec;
    change(spec);
    return spec;
}

class WaveParse : public testing::TestWithParam<ParseCase> {};

TEST_P(WaveParse, ReadsTheCanonicalHeaderAtFixedOffsets)
{
    const ParseCase& c = GetParam();
    // The parsed samples point into this vector and are not a copy, so it has to outlive the
    // result.
    const std::vector<uint8_t> member = MakeWave(c.spec);
    const auto info = ParseWave(member);
    ASSERT_EQ(info.has_value(), c.accepted);
    // A refused member has no result, and the checks below would read an empty optional.
    if (!c.accepted)
        return;
    EXPECT_EQ(info->format.channels, c.channels);
    EXPECT_EQ(info->format.rate, c.rate);
    EXPECT_EQ(info->format.bytesPerSample, c.bytesPerSample);
    EXPECT_EQ(info->blockAlign, c.channels * c.bytesPerSample);
    EXPECT_EQ(info->bitsPerSample, 8 * c.bytesPerSample);
    ASSERT_EQ(info->samples.size(), c.sampleBytes);
    // The samples are the member's own bytes from offset 44.
    EXPECT_EQ(info->samples.data(), member.data() + 44);
}

// The sample size comes from average / rate / channels: stereo8 has 22050 / 11025 / 2 = 1 byte.
// Default samples are 100 frames * 2 = 200 bytes. A data size past the end is cut back to what is
// there, a smaller one is obeyed. halfFrameAtTheEnd has 400 - 3 = 397 bytes, of which 99 frames of
// 4 make 396. The zero rate and zero channel rows set an average of their own, so that only the
// zero can be the reason for refusal.
INSTANTIATE_TEST_SUITE_P(Cases, WaveParse,
    testing::Values(
        ParseCase{"mono16", WaveSpec{}, true, 1, 22050, 2, 200},
        ParseCase{"stereo8", With([](WaveSpec& s) { s.channels = 2; s.bits = 8; s.rate = 11025; }), true, 2, 11025, 1, 200},
        ParseCase{"mono32", With([](WaveSpec& s) { s.bits = 32; s.frames = 10; }), true, 1, 22050, 4, 40},
        ParseCase{"wrongMagic", With([](WaveSpec& s) { s.wave = "WAVF"; }), false},
        // Only "WAVE" at 8 is checked; the RIFF tag is not read.
        ParseCase{"riffTagIgnored", With([](WaveSpec& s) { s.riff = "RIFX"; }), true, 1, 22050, 2, 200},
        ParseCase{"formatTagTakenAsPcm", With([](WaveSpec& s) { s.tag = 2; }), true, 1, 22050, 2, 200},
        ParseCase{"headerTruncated", With([](WaveSpec& s) { s.frames = 0; s.cut = 1; }), false},
        ParseCase{"noSamples", With([](WaveSpec& s) { s.frames = 0; }), false},
        ParseCase{"dataSizePastTheEnd", With([](WaveSpec& s) { s.dataSize = 100000; }), true, 1, 22050, 2, 200},
        ParseCase{"dataSizeBelowTheMember", With([](WaveSpec& s) { s.dataSize = 50; }), true, 1, 22050, 2, 50},
        // The last sample is cut in half: only whole frames are kept.
        ParseCase{"halfFrameAtTheEnd", With([](WaveSpec& s) { s.channels = 2; s.cut = 3; }), true, 2, 22050, 2, 396},
        ParseCase{"rateZero", With([](WaveSpec& s) { s.rate = 0; s.average = 44100; }), false},
        ParseCase{"noChannels", With([](WaveSpec& s) { s.channels = 0; s.average = 44100; }), false},
        ParseCase{"threeChannels", With([](WaveSpec& s) { s.channels = 3; }), false},
        // avg / rate / channels = 0: no usable sample size.
        ParseCase{"averageTooSmall", With([](WaveSpec& s) { s.average = 1000; }), false},
        ParseCase{"threeBytesASample", With([](WaveSpec& s) { s.bits = 24; }), false},
        // Only the low 16 bits of the rate count: 96000 Hz is read as 30464 Hz, and 16-bit mono
        // then seems to have 6 bytes a sample.
        ParseCase{"rateAbove16Bits", With([](WaveSpec& s) { s.rate = 96000; }), false},
        ParseCase{"rateHighBitsIgnored", With([](WaveSpec& s) { s.rate = 0x10000 + 8000; s.average = 16000; }), true, 1, 8000, 2, 200}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.what); });

TEST(WaveParse, FollowsTheChunksPastALongerFormatChunk)
{
    struct Case {
        const char* what;
        uint32_t fmtExtra;
        const char* chunkBefore;
        size_t samplesAt;
    };
    // Samples start at 44 plus whatever is inserted: an odd 3 format bytes get one of padding,
    // giving 48. A chunk before the data adds 8 bytes of header and 5 of content padded to 6, so
    // fact after 2 extra bytes gives 44 + 2 + 14 = 60.
    const Case cases[] = {
        {"canonical", 0, "", 44},
        {"format with its extension size (18 bytes)", 2, "", 46},
        {"extensible format (40 bytes)", 24, "", 68},
        {"odd format size, padded", 3, "", 48},
        {"a fact chunk before the data", 2, "fact", 60},
        {"a LIST chunk after a plain format", 0, "LIST", 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaveSpec spec;
        spec.channels = 2;
        spec.fmtExtra = c.fmtExtra;
        spec.chunkBefore = c.chunkBefore;
        const std::vector<uint8_t> member = MakeWave(spec);
        const auto info = ParseWave(member);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->format.channels, 2);
        EXPECT_EQ(info->format.rate, 22050);
        EXPECT_EQ(info->format.bytesPerSample, 2);
        ASSERT_EQ(info->samples.size(), 400u);
        EXPECT_EQ(info->samples.data(), member.data() + c.samplesAt);
        EXPECT_EQ(info->samples.front(), 3); // the fixture's first sample byte
    }
    // A chain that leads nowhere (a chunk size past the member) keeps the fixed offsets.
    WaveSpec spec;
    spec.chunkBefore = "fact";
    std::vector<uint8_t> member = MakeWave(spec);
    // Bytes 40 to 43 are the size of the inserted chunk, whose tag is at 36. Low byte first they
    // now say 0x7FFFFFFF, far past the end of the member.
    member[40] = 0xFF;
    member[41] = 0xFF;
    member[42] = 0xFF;
    member[43] = 0x7F;
    const auto info = ParseWave(member);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->samples.data(), member.data() + 44);
}

TEST(WaveParse, RefusesEveryShortMemberWithoutReadingPastIt)
{
    const std::vector<uint8_t> full = MakeWave(WaveSpec{});
    // The header takes 44 bytes and a 16-bit mono frame 2 more, so 46 is the shortest member with
    // something to play; 45 has only half a frame.
    for (size_t n = 0; n <= 48; ++n) {
        // A separate copy of n bytes, so that a read past the end does not land in the remaining
        // bytes of the full member.
        const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        const auto info = ParseWave(cut);
        EXPECT_EQ(info.has_value(), n >= 46) << n;
    }
}

TEST(SoundBuffer, LoadsThroughTheMixerAndFreesItsChunkOnce)
{
    // Declared before the buffers here and in the tests below, so it is destroyed after them: a
    // buffer frees its chunk through the mixer when it goes.
    FakeAudioScope audio;
    const std::vector<uint8_t> member = MakeWave(WaveSpec{});
    {
        SoundBuffer buffer;
        ASSERT_TRUE(LoadWaveBytes(member, buffer));
        ASSERT_EQ(audio.fake.chunks.size(), 1u);
        const FakeAudio::Chunk& chunk = audio.fake.chunks.begin()->second;
        EXPECT_EQ(chunk.bytes, 200u);
        EXPECT_EQ(chunk.format.rate, 22050);
        EXPECT_EQ(chunk.format.bytesPerSample, 2);

        // Moving hands the chunk over without freeing it. Both objects are destroyed at the end of
        // the block, yet exactly one free may be recorded.
        SoundBuffer moved = std::move(buffer);
        // A moved-from buffer is empty: that is what is checked here.
        EXPECT_FALSE(buffer.Loaded()); // NOLINT(bugprone-use-after-move)
        EXPECT_TRUE(moved.Loaded());
        EXPECT_TRUE(audio.fake.freed.empty());
    }
    EXPECT_EQ(audio.fake.freed.size(), 1u);
    EXPECT_TRUE(audio.fake.chunks.empty());
}

TEST(SoundBuffer, ReportsFailureWhenTheMixerRefuses)
{
    FakeAudioScope audio;
    // The member itself is good, so the failure can come only from the mixer, and it has to reach
    // the caller as false with the buffer left empty.
    audio.fake.refuseChunks = true;
    SoundBuffer buffer;
    EXPECT_FALSE(LoadWaveBytes(MakeWave(WaveSpec{}), buffer));
    EXPECT_FALSE(buffer.Loaded());
    // Nothing to play, nothing to crash on.
    buffer.SetPan(500);
    buffer.Play(false);
    EXPECT_TRUE(audio.fake.plays.empty());
}

// A failed load does not keep the previous sound: its chunk is freed and the buffer counts as not
// loaded.
TEST(SoundBuffer, ABadMemberEmptiesTheBuffer)
{
    FakeAudioScope audio;
    SoundBuffer buffer;
    ASSERT_TRUE(LoadWaveBytes(MakeWave(WaveSpec{}), buffer));
    EXPECT_FALSE(LoadWaveBytes(MakeWave(With([](WaveSpec& s) { s.wave = "JUNK"; })), buffer));
    EXPECT_FALSE(buffer.Loaded());
    EXPECT_TRUE(audio.fake.chunks.empty());
}

TEST(SoundBuffer, PlayingFollowsItsOwnChunkNotTheChannel)
{
    FakeAudioScope audio;
    SoundBuffer first, second;
    ASSERT_TRUE(LoadWaveBytes(MakeWave(With([](WaveSpec& s) { s.frames = 2205; })), first)); // 100 ms
    ASSERT_TRUE(LoadWaveBytes(MakeWave(With([](WaveSpec& s) { s.frames = 22050; })), second)); // 1 s
    first.Play(false);
    EXPECT_TRUE(first.Playing());
    // The first sound lasts 2205 / 22050 s = 100 ms, so at 150 it has ended and its channel is
    // free for the second.
    audio.fake.nowMs = 150;
    EXPECT_FALSE(first.Playing());
    // The second takes over the first's channel; the first must not count as playing again.
    second.Play(false);
    // Makes sure that the channel really is shared; otherwise the last check would pass without
    // testing anything.
    EXPECT_EQ(audio.fake.plays.back().channel, audio.fake.plays.front().channel);
    EXPECT_TRUE(second.Playing());
    EXPECT_FALSE(first.Playing());
}

TEST(SoundBuffer, PanIsClampedAndReachesASoundThatPlays)
{
    FakeAudioScope audio;
    SoundBuffer buffer;
    ASSERT_TRUE(LoadWaveBytes(MakeWave(With([](WaveSpec& s) { s.frames = 22050; })), buffer));
    // Set before playing, the pan is limited to 10000 and kept in the buffer until Play passes it
    // on.
    buffer.SetPan(21080);
    EXPECT_EQ(buffer.Pan(), 10000);
    buffer.Play(false);
    EXPECT_EQ(audio.fake.plays.back().pan, 10000);
    // No new Play follows: the change has to reach the channel that is already sounding.
    buffer.SetPan(-3000);
    EXPECT_EQ(audio.fake.channels[0].pan, -3000);
}

}

} // namespace tarvek
