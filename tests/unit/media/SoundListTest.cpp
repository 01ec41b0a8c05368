/*
 * Drives tsoundlist over a fake mixer whose clock, nowMs, is moved by hand, so the test decides
 * whether a sound is still playing. Members come through a counting loader: loads_ tells how often
 * one was fetched, while the mixer's plays, chunks and freed tell what became of the buffers. The
 * tests go from the list of nine entries, newest first, to the store of converted samples behind
 * ConvertingOnce, then to the switches, the one looping sound and the free functions over
 * gSoundList.
 */
#include "media/SoundFixture.h"
#include "media/SoundList.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tarvek {

namespace {

class SoundList : public SoundFixture {
protected:
    static std::string Name(int i) { return "s" + std::to_string(i) + ".wav"; }

    // Members s0..s9 of 10 ms; s0..s8 played one after another, so the list is full.
    void PlayNine(tsoundlist& list)
    {
        // Ten members are added but nine played: s9 is left for the caller, as the name that needs
        // a tenth place.
        for (int i = 0; i < 10; ++i)
            AddMember(Name(i), 10);
        for (int i = 0; i < 9; ++i) {
            list.PlaySound(Name(i), 0);
            // 50 ms is longer than the 10 ms members, so each has ended before the next starts and
            // the whole list is idle on return.
            audio_.fake.nowMs += 50;
        }
    }

    // door.wav (500 ms) is played and asked for again 100 ms later: both buffers sound. Returns
    // the chunks of the two plays.
    std::pair<int32_t, int32_t> PlayDoorOverItself(tsoundlist& list)
    {
        list.PlaySound("door.wav", 0);
        audio_.fake.nowMs = 100;
        list.PlaySound("door.wav", -2000);
        EXPECT_EQ(audio_.fake.plays.size(), 2u);
        // ASSERT_ macros cannot be used in a function that returns a value, so this check keeps
        // the indexing below inside the vector after a failed EXPECT.
        if (audio_.fake.plays.size() < 2)
            return {0, 0};
        const int32_t first = audio_.fake.plays[0].chunk;
        const int32_t second = audio_.fake.plays[1].chunk;
        EXPECT_NE(first, second);
        EXPECT_EQ(audio_.fake.Sounding(first), 1);
        EXPECT_EQ(audio_.fake.Sounding(second), 1);
        EXPECT_EQ(list.Names(), (std::vector<std::string>{"door.wav", "door.wav"}));
        return {first, second};
    }
};

TEST_F(SoundList, ReplaysAnIdleEntryWithoutLoadingAgain)
{
    AddMember("door.wav", 100);
    tsoundlist list(Loader());
    list.PlaySound("door.wav", 0);
    // The 100 ms sound ended at 100, so at 200 its entry is idle and the same chunk is played
    // again, with the new pan.
    audio_.fake.nowMs = 200;
    list.PlaySound("door.wav", 3100);
    EXPECT_EQ(loads_["door.wav"], 1);
    ASSERT_EQ(audio_.fake.plays.size(), 2u);
    EXPECT_EQ(audio_.fake.plays[0].chunk, audio_.fake.plays[1].chunk);
    EXPECT_EQ(audio_.fake.plays[1].pan, 3100);
    EXPECT_FALSE(audio_.fake.plays[1].looping);
    EXPECT_EQ(list.Names(), std::vector<std::string>{"door.wav"});
}

TEST_F(SoundList, ASoundStillPlayingGetsASecondBufferAndBothPlay)
{
    AddMember("door.wav", 500);
    tsoundlist list(Loader());
    const auto [first, second] = PlayDoorOverItself(list);
    EXPECT_EQ(loads_["door.wav"], 2);

    // Later the newest idle buffer is the one replayed.
    audio_.fake.nowMs = 1000;
    // The two plays ended at 500 and 600 ms, so both buffers are idle here. The list is searched
    // from its newest entry, which is the second one.
    list.PlaySound("door.wav", 0);
    EXPECT_EQ(loads_["door.wav"], 2);
    EXPECT_EQ(audio_.fake.plays.back().chunk, second);
}

TEST_F(SoundList, KeepsNineEntriesAndDropsTheOldestLoaded)
{
    tsoundlist list(Loader());
    PlayNine(list);
    ASSERT_EQ(list.Names().size(), 9u);
    EXPECT_TRUE(audio_.fake.freed.empty());
    // The first play is that of s0, the oldest entry: its chunk is the one that must be freed when
    // s9 comes in.
    const int32_t firstChunk = audio_.fake.plays[0].chunk;

    list.PlaySound("s9.wav", 0);
    const std::vector<std::string> names = list.Names();
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), "s9.wav");
    EXPECT_EQ(names.back(), "s1.wav");
    EXPECT_EQ(audio_.fake.freed, std::vector<int32_t>{firstChunk});

    // The first sound was dropped: it is loaded again, and now s1 goes.
    list.PlaySound("s0.wav", 0);
    EXPECT_EQ(loads_["s0.wav"], 2);
    EXPECT_EQ(list.Names().front(), "s0.wav");
    EXPECT_EQ(list.Names().back(), "s2.wav");
}

TEST_F(SoundList, ReplayingDoesNotMoveAnEntryToTheFront)
{
    tsoundlist list(Loader());
    PlayNine(list);
    list.PlaySound("s0.wav", 0); // idle: played from where it is
    audio_.fake.nowMs += 50;
    list.PlaySound("s9.wav", 0);
    // The replay used the entry s0 already had at the end of the list. As it stayed there, s9
    // pushed it out although it was the sound played last.
    EXPECT_EQ(loads_["s0.wav"], 1);
    const std::vector<std::string> names = list.Names();
    EXPECT_EQ(names.back(), "s1.wav");
    EXPECT_EQ(std::count(names.begin(), names.end(), "s0.wav"), 0);
}

TEST_F(SoundList, AMissingNameWarnsAndLeavesTheListAlone)
{
    tsoundlist list(Loader());
    PlayNine(list);
    const std::vector<std::string> before = list.Names();
    // The list is full, so a place given up before the load is known to succeed would cost an old
    // entry on the first miss.
    for (int i = 0; i < 5; ++i)
        list.PlaySound("missing.wav", 0);
    EXPECT_EQ(list.Names(), before);
    EXPECT_TRUE(audio_.fake.freed.empty());
    EXPECT_EQ(audio_.fake.plays.size(), 9u);
}

TEST_F(SoundList, AMemberTheMixerCannotTakeIsNotKept)
{
    // The loader finds this member, but its changed form tag makes LoadWaveBytes fail; no entry
    // may be left behind for it.
    members_["broken.wav"] = MakeWave(WaveSpec{.wave = "WAVX"});
    tsoundlist list(Loader());
    list.PlaySound("broken.wav", 0);
    EXPECT_TRUE(list.Names().empty());
    EXPECT_TRUE(audio_.fake.plays.empty());
}

TEST_F(SoundList, NamesAreComparedExactly)
{
    AddMember("door.wav", 10);
    AddMember("Door.wav", 10);
    tsoundlist list(Loader());
    list.PlaySound("door.wav", 0);
    audio_.fake.nowMs = 100;
    list.PlaySound("Door.wav", 0);
    EXPECT_EQ(loads_["Door.wav"], 1);
    EXPECT_EQ(list.Names().size(), 2u);
}

// The game's list reads and converts each effect once: a second buffer over one still playing,
// and a sound asked for again after it left the list, share the converted samples.
TEST_F(SoundList, ConvertingOnceSharesTheSamplesOfEveryLaterLoad)
{
    AddMember("door.wav", 500);
    tsoundlist list(tsoundlist::ConvertingOnce(Loader()));
    const auto [first, second] = PlayDoorOverItself(list);
    // Two buffers with different chunk numbers stand over one converted sample block: chunks
    // counts the blocks, a play's chunk names the buffer.
    EXPECT_EQ(loads_["door.wav"], 1);
    EXPECT_EQ(audio_.fake.chunks.size(), 1u);

    // Nine other sounds push both door buffers out; the samples they shared are kept.
    for (int i = 0; i < 9; ++i) {
        AddMember(Name(i), 10);
        list.PlaySound(Name(i), 0);
    }
    EXPECT_EQ(std::count(audio_.fake.freed.begin(), audio_.fake.freed.end(), first), 1);
    // The clock still stands at 100 and this play would have lasted until 600, so it is silent
    // because its buffer was dropped.
    EXPECT_EQ(audio_.fake.Sounding(second), 0);
    audio_.fake.nowMs = 1000;
    list.PlaySound("door.wav", 0);
    EXPECT_EQ(loads_["door.wav"], 1);
    // Nine sounds and door.wav: the replay took the stored samples and added no block of its own.
    EXPECT_EQ(audio_.fake.chunks.size(), 10u);
    EXPECT_EQ(audio_.fake.Sounding(audio_.fake.plays.back().chunk), 1);
}

TEST_F(SoundList, ConvertingOnceAsksAgainForWhatFailedAndForgetsTheLeastRecentlyLoaded)
{
    {
        tsoundlist list(tsoundlist::ConvertingOnce(Loader()));
        list.PlaySound("late.wav", 0);
        AddMember("late.wav", 10);
        list.PlaySound("late.wav", 0);
        // The first request failed and was not remembered, so the second reached the loader again
        // and found the member added in between.
        EXPECT_EQ(loads_["late.wav"], 2);
        EXPECT_EQ(list.Names(), std::vector<std::string>{"late.wav"});
    }
    // The list and its store ended with the block above, and the converted samples went with them.
    EXPECT_TRUE(audio_.fake.chunks.empty());

    // A full store forgets the effect loaded longest ago, not the one converted first: s0 is
    // loaded again (from the store) after it left the list, so s1 is the one to go.
    tsoundlist list(tsoundlist::ConvertingOnce(Loader()));
    const int kept = static_cast<int>(tsoundlist::kMaxConverted);
    for (int i = 0; i < kept; ++i) {
        AddMember(Name(i), 10);
        list.PlaySound(Name(i), 0);
        audio_.fake.nowMs += 50;
        // By s20 the list holds s20 to s12, so s0 left it long ago. Asking for it now loads it
        // from the store and makes it recently used there, which leaves s1 as the oldest.
        if (i == 20)
            list.PlaySound(Name(0), 0);
    }
    EXPECT_EQ(loads_[Name(0)], 1);
    EXPECT_EQ(audio_.fake.chunks.size(), tsoundlist::kMaxConverted);
    AddMember(Name(kept), 10);
    list.PlaySound(Name(kept), 0);
    // The store was full, so taking in one more effect gave up another and the number of blocks
    // stays the same.
    EXPECT_EQ(audio_.fake.chunks.size(), tsoundlist::kMaxConverted);
    list.PlaySound(Name(0), 0);
    list.PlaySound(Name(1), 0);
    EXPECT_EQ(loads_[Name(0)], 1);
    // s0 was still in the store and needed no new load; s1 had been forgotten and was fetched a
    // second time.
    EXPECT_EQ(loads_[Name(1)], 2);
}

struct Switches {
    const char* what;
    bool available;
    bool on;
    bool deviceOpen;
};

class SoundListSwitches : public SoundFixture, public testing::WithParamInterface<Switches> {};

TEST_P(SoundListSwitches, NothingLoadsOrPlaysWhileSoundIsOff)
{
    gSound.available = GetParam().available;
    gSound.on = GetParam().on;
    audio_.fake.open = GetParam().deviceOpen;
    AddMember("door.wav", 10);
    tsoundlist list(Loader());
    list.PlaySound("door.wav", 0);
    list.PlayLooping("door.wav", 0);
    // The switches are looked at before the loader is called, so a silent game does not even read
    // the member.
    EXPECT_TRUE(loads_.empty());
    EXPECT_TRUE(audio_.fake.plays.empty());
    EXPECT_FALSE(list.HasLooping());
}

// In each case exactly one of the three conditions is false, so each is shown to be enough by
// itself. The text in what becomes part of the test's name, where GoogleTest takes only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SoundListSwitches,
    testing::Values(Switches{"unavailable", false, true, true}, Switches{"effectsOff", true, false, true},
        Switches{"noDevice", true, true, false}),
    [](const testing::TestParamInfo<Switches>& info) { return std::string(info.param.what); });

TEST_F(SoundList, OneLoopingSoundAtATime)
{
    AddMember("wind.wav", 10);
    AddMember("rain.wav", 10);
    tsoundlist list(Loader());
    list.PlayLooping("wind.wav", -500);
    ASSERT_EQ(audio_.fake.plays.size(), 1u);
    EXPECT_TRUE(audio_.fake.plays[0].looping);
    EXPECT_EQ(audio_.fake.plays[0].pan, -500);
    // A looping sound never ends by itself.
    audio_.fake.nowMs = 100000;
    EXPECT_EQ(audio_.fake.Sounding(audio_.fake.plays[0].chunk), 1);

    // While one looping sound is held, a request for another is dropped, not queued: the caller
    // has to stop the first one before the next can start.
    list.PlayLooping("rain.wav", 0);
    EXPECT_EQ(audio_.fake.plays.size(), 1u);
    EXPECT_EQ(list.LoopingName(), "wind.wav");
    // The looping sound is not one of the list's entries.
    EXPECT_TRUE(list.Names().empty());

    list.StopLooping();
    EXPECT_FALSE(list.HasLooping());
    EXPECT_EQ(audio_.fake.freed, std::vector<int32_t>{audio_.fake.plays[0].chunk});
    list.PlayLooping("rain.wav", 0);
    EXPECT_EQ(list.LoopingName(), "rain.wav");
    EXPECT_EQ(audio_.fake.Sounding(audio_.fake.plays.back().chunk), 1);
}

TEST_F(SoundList, APausedLoopKeepsItsBufferAndGoesOn)
{
    AddMember("wind.wav", 10);
    tsoundlist list(Loader());
    list.PlayLooping("wind.wav", 0);
    const int32_t chunk = audio_.fake.plays[0].chunk;
    list.PauseLooping(true);
    // Pausing silences the sound but keeps its buffer, so going on needs no second load and
    // HasLooping stays true in between.
    EXPECT_EQ(audio_.fake.Sounding(chunk), 0);
    EXPECT_TRUE(list.HasLooping());
    list.PauseLooping(false);
    EXPECT_EQ(audio_.fake.Sounding(chunk), 1);
    EXPECT_EQ(loads_["wind.wav"], 1);
    EXPECT_TRUE(audio_.fake.freed.empty());
}

TEST_F(SoundList, AMissingLoopLeavesNoLoopingSound)
{
    tsoundlist list(Loader());
    list.PlayLooping("nothing.wav", 0);
    EXPECT_FALSE(list.HasLooping());
    // A failed request must not take the single looping place, or this one would be turned away.
    AddMember("wind.wav", 10);
    list.PlayLooping("wind.wav", 0);
    EXPECT_TRUE(list.HasLooping());
}

TEST_F(SoundList, TheGameListIsOptional)
{
    AddMember("door.wav", 10);
    // Without a global list the free functions do nothing, and nothing is kept for later: the one
    // play counted at the end is the one made after the list exists.
    PlaySound("door.wav", 0);
    PlayLooping("door.wav", 0);
    StopLooping();
    EXPECT_TRUE(audio_.fake.plays.empty());
    // The loader holds a pointer to this fixture, so the global list must not outlive it; TearDown
    // resets it in time.
    gSoundList = std::make_unique<tsoundlist>(Loader());
    PlaySound("door.wav", 0);
    EXPECT_EQ(audio_.fake.plays.size(), 1u);
}

}

} // namespace tarvek
