#include "SoundFixture.h"

#include "media/Ambient.h"
#include "platform/Random.h"

#include <vector>

namespace tarvek {

namespace {

class Ambient : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        gGame.ambientOn = true;
        gGame.ambientList.clear();
        gGame.ambientCounter = 0;
        gGame.ambientRandom = 0;
        gGame.ambientBase = 100;
        gGame.ambientRange = 10;
        gGame.ambientStep = 5;
        for (const char* name : {"owl.wav", "wind.wav", "drip.wav"}) {
            AddMember(name, 5);
            gGame.ambientList.push_back(name);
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
        EXPECT_EQ(heard[i].name, gGame.ambientList[static_cast<size_t>(picks[i])]) << i;
        expected += 100 + 5 * (randoms[i] - 10);
    }
    for (size_t i = 1; i < heard.size(); ++i) {
        EXPECT_GE(heard[i].tick - heard[i - 1].tick, 50);
        EXPECT_LE(heard[i].tick - heard[i - 1].tick, 95);
    }
}

TEST_F(Ambient, AnEmptyListPlaysNothingAndTheCounterWaitsAtTheThreshold)
{
    gGame.ambientList.clear();
    EXPECT_TRUE(Run(500).empty());
    EXPECT_EQ(gGame.ambientCounter, 50);
    EXPECT_TRUE(loads_.empty());

    // A level fills the list: the next tick plays.
    gGame.ambientList.push_back("owl.wav");
    const std::vector<Heard> heard = Run(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "owl.wav");
    EXPECT_EQ(gGame.ambientCounter, 1);
}

TEST_F(Ambient, NothingMovesWhileAmbientSoundsAreOff)
{
    gGame.ambientOn = false;
    gGame.ambientCounter = 7;
    EXPECT_TRUE(Run(300).empty());
    EXPECT_EQ(gGame.ambientCounter, 7);
}

TEST_F(Ambient, SilentEffectsStillKeepTheRhythm)
{
    SeedRandom(99);
    ASSERT_FALSE(Run(300).empty());
    const int32_t counter = gGame.ambientCounter;
    const int32_t random = gGame.ambientRandom;

    gGame.ambientCounter = 0;
    gGame.ambientRandom = 0;
    gGame.soundOn = false;
    SeedRandom(99);
    EXPECT_TRUE(Run(300).empty());
    EXPECT_EQ(gGame.ambientCounter, counter);
    EXPECT_EQ(gGame.ambientRandom, random);
}

}

} // namespace tarvek
