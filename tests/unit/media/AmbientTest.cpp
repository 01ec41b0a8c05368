#include "media/SoundFixture.h"

#include "media/Ambient.h"
#include "platform/Random.h"
#include "media/SoundList.h"

#include <vector>

namespace tarvek {

namespace {

class Ambient : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        gAmbient.on = true;
        gAmbient.list.clear();
        gAmbient.counter = 0;
        gAmbient.random = 0;
        gAmbient.base = 100;
        gAmbient.range = 10;
        gAmbient.step = 5;
        for (const char* name : {"owl.wav", "wind.wav", "drip.wav"}) {
            AddMember(name, 5);
            gAmbient.list.push_back(name);
        }
        gSoundList = std::make_unique<tsoundlist>(Loader());
    }

    struct Heard {
        int tick;
        std::string name;
    };

    // Runs the timer and notes which list entry played on which tick (every sound is 5 ms long
    // and the fake clock moves 16 ms a tick, so each play is a play of its own).
    std::vector<Heard> Run(int ticks)
    {
        std::vector<Heard> heard;
        std::map<int32_t, std::string> chunkNames;
        for (int tick = 1; tick <= ticks; ++tick) {
            const size_t before = audio_.fake.plays.size();
            const auto loadsBefore = loads_;
            AmbientTimerTick();
            audio_.fake.nowMs += 16;
            if (audio_.fake.plays.size() == before)
                continue;
            EXPECT_EQ(audio_.fake.plays.size(), before + 1);
            const FakeAudio::Play& play = audio_.fake.plays.back();
            EXPECT_EQ(play.pan, 0);
            for (const auto& [name, count] : loads_)
                if (!loadsBefore.contains(name) || loadsBefore.at(name) != count)
                    chunkNames[play.chunk] = name;
            heard.push_back(Heard{tick, chunkNames[play.chunk]});
        }
        return heard;
    }
};

TEST_F(Ambient, FollowsTheThresholdWithTheGamesRandomNumbers)
{
    // The same draws the timer makes: an entry, then the next ambient random.
    SeedRandom(1234);
    std::vector<int32_t> picks, randoms;
    for (int i = 0; i < 12; ++i) {
        picks.push_back(Random(3));
        randoms.push_back(Random(10));
    }
    SeedRandom(1234);
    const std::vector<Heard> heard = Run(1500);
    ASSERT_GE(heard.size(), 12u);

    // The first comes after 50 ticks; each later one after 100 + 5 x (random - 10) ticks.
    int expected = 51;
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(heard[i].tick, expected) << i;
        EXPECT_EQ(heard[i].name, gAmbient.list[static_cast<size_t>(picks[i])]) << i;
        expected += 100 + 5 * (randoms[i] - 10);
    }
    for (size_t i = 1; i < heard.size(); ++i) {
        EXPECT_GE(heard[i].tick - heard[i - 1].tick, 50);
        EXPECT_LE(heard[i].tick - heard[i - 1].tick, 95);
    }
}

TEST_F(Ambient, AnEmptyListPlaysNothingAndTheCounterWaitsAtTheThreshold)
{
    gAmbient.list.clear();
    EXPECT_TRUE(Run(500).empty());
    EXPECT_EQ(gAmbient.counter, 50);
    EXPECT_TRUE(loads_.empty());

    // A level fills the list: the next tick plays.
    gAmbient.list.push_back("owl.wav");
    const std::vector<Heard> heard = Run(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "owl.wav");
    EXPECT_EQ(gAmbient.counter, 1);
}

TEST_F(Ambient, NothingMovesWhileAmbientSoundsAreOff)
{
    gAmbient.on = false;
    gAmbient.counter = 7;
    EXPECT_TRUE(Run(300).empty());
    EXPECT_EQ(gAmbient.counter, 7);
}

TEST_F(Ambient, SilentEffectsStillKeepTheRhythm)
{
    SeedRandom(99);
    ASSERT_FALSE(Run(300).empty());
    const int32_t counter = gAmbient.counter;
    const int32_t random = gAmbient.random;

    gAmbient.counter = 0;
    gAmbient.random = 0;
    gSound.on = false;
    SeedRandom(99);
    EXPECT_TRUE(Run(300).empty());
    EXPECT_EQ(gAmbient.counter, counter);
    EXPECT_EQ(gAmbient.random, random);
}

}

} // namespace tarvek
