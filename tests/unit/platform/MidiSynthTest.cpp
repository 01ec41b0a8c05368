// The MIDI synthesiser itself, driven by hand as the audio thread drives it: no device needed.

#include "platform/MidiFixture.h"

#include "platform/Audio.h"
#include "platform/MidiSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tarvek {

namespace {

constexpr int32_t kRate = 44100;
constexpr size_t kBlock = 1024;

class Synth : public testing::Test {
protected:
    void SetUp() override
    {
        font_ = FindSoundFont();
        if (font_.empty())
            GTEST_SKIP() << "no General MIDI soundfont on this machine";
    }

    // Renders up to `seconds` of sound in device-sized blocks; stops early once the tune ended.
    // Returns the loudest sample heard.
    static int Run(MidiSynth& synth, double seconds, bool untilEnd, int32_t channels = 2, bool* ended = nullptr)
    {
        std::vector<int16_t> block(kBlock * static_cast<size_t>(channels));
        int loudest = 0;
        for (double done = 0; done < seconds; done += static_cast<double>(kBlock) / kRate) {
            synth.Render(block, channels);
            for (int16_t s : block)
                loudest = std::max(loudest, std::abs(static_cast<int>(s)));
            if (untilEnd && synth.TakeFinished()) {
                if (ended)
                    *ended = true;
                break;
            }
        }
        return loudest;
    }

    std::filesystem::path font_;
};

TEST_F(Synth, LoadsTheFontOnceForEveryTuneAndLeavesNoThreadsBehind)
{
    const int32_t threads = ProcessThreadCount();
    const int32_t loads = SoundFontLoads();
    MidiSynth synth(font_, kRate);
    ASSERT_TRUE(synth.Ready());
    // The loading thread is gone, and the font was read without a pool of OpenMP workers.
    EXPECT_EQ(ProcessThreadCount(), threads);
    for (int tune = 0; tune < 3; ++tune) {
        ASSERT_TRUE(synth.Load(ShortMidi(static_cast<uint8_t>(60 + tune))));
        ASSERT_TRUE(synth.Play());
        EXPECT_GT(Run(synth, 0.1, false), 0) << "tune " << tune << " is silent";
    }
    EXPECT_EQ(SoundFontLoads(), loads + 1);
    EXPECT_EQ(ProcessThreadCount(), threads);
}

TEST_F(Synth, ReportsTheEndOnceAndPlaysTheTuneAgain)
{
    MidiSynth synth(font_, kRate);
    ASSERT_TRUE(synth.Load(ShortMidi()));
    ASSERT_TRUE(synth.Play());
    EXPECT_TRUE(synth.Playing());
    bool ended = false;
    Run(synth, 5.0, true, 2, &ended);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(synth.Playing());
    EXPECT_FALSE(synth.TakeFinished());
    Run(synth, 0.5, false);
    EXPECT_FALSE(synth.TakeFinished()) << "one end is reported once";

    ASSERT_TRUE(synth.Play());
    EXPECT_TRUE(synth.Playing());
    EXPECT_GT(Run(synth, 0.1, false), 0);
    ended = false;
    Run(synth, 5.0, true, 2, &ended);
    EXPECT_TRUE(ended);
}

TEST_F(Synth, StoppingIsNoEndAndFallsSilent)
{
    MidiSynth synth(font_, kRate);
    ASSERT_TRUE(synth.Load(ShortMidi()));
    ASSERT_TRUE(synth.Play());
    Run(synth, 0.05, false);
    synth.Stop();
    EXPECT_FALSE(synth.Playing());
    EXPECT_EQ(Run(synth, 2.0, false), 0);
    EXPECT_FALSE(synth.TakeFinished());
    // Stopping forgets the tune: there is nothing to play again.
    EXPECT_FALSE(synth.Play());
}

TEST_F(Synth, FillsDevicesOfOneAndOfSixChannels)
{
    MidiSynth synth(font_, kRate);
    ASSERT_TRUE(synth.Load(ShortMidi()));
    ASSERT_TRUE(synth.Play());
    EXPECT_GT(Run(synth, 0.1, false, 1), 0);
    // Six channels: the tune goes to the front pair, the others stay silent.
    std::vector<int16_t> block(kBlock * 6);
    int front = 0;
    int rest = 0;
    for (int i = 0; i < 4; ++i) {
        synth.Render(block, 6);
        for (size_t s = 0; s < block.size(); ++s)
            (s % 6 < 2 ? front : rest) = std::max(s % 6 < 2 ? front : rest, std::abs(static_cast<int>(block[s])));
    }
    EXPECT_GT(front, 0);
    EXPECT_EQ(rest, 0);
}

TEST(SynthWithoutFont, AFontThatCannotBeLoadedPlaysNothing)
{
    MidiSynth synth("/nonexistent/font.sf2", kRate);
    EXPECT_FALSE(synth.Ready());
    EXPECT_FALSE(synth.Load(ShortMidi()));
    EXPECT_FALSE(synth.Play());
    std::vector<int16_t> block(kBlock * 2, 1);
    synth.Render(block, 2);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t s) { return s == 0; }));
}

}

} // namespace tarvek
