// The frames the hero's walk, run, pick-up and hurt show, step by step: each test sprite frame
// has a colour of its own, so the body frame tells which one is up.

#include "actors/HeroFixture.h"

#include "platform/KeyCodes.h"

namespace tarvek {

namespace herotest {
namespace {

class HeroFrames : public HeroFixture {
protected:
    // count copies of each frame, in order.
    static std::vector<int32_t> Runs(std::initializer_list<std::pair<int32_t, int32_t>> runs)
    {
        std::vector<int32_t> out;
        for (auto [frame, count] : runs)
            out.insert(out.end(), static_cast<size_t>(count), frame);
        return out;
    }

    // The frame shown after each step while the action runs, at most limit steps.
    std::vector<int32_t> Frames(const tPlayerAction* running, uint16_t base, int limit)
    {
        std::vector<int32_t> shown;
        for (int i = 0; i < limit; ++i) {
            Step();
            if (hero->action != running)
                break;
            shown.push_back(hero->BodyFrame.at(0, 0) - base);
        }
        return shown;
    }
};

TEST_F(HeroFrames, TheWalkSkipsEachFacingsFirstFrameOnceUnderWay)
{
    // Seven frames a facing; facing right is block 7..13. Three steps a frame, the counter
    // wrapping from 20 to 3.
    tPlayer& p = PlaceHero(200, 200);
    Hold(vk::Right);
    Step(); // standing asks for the walk
    ASSERT_EQ(p.action, p.DefaultAction);
    EXPECT_EQ(Frames(p.DefaultAction, 0x1000, 24),
              Runs({{7, 2}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}, {13, 3}, {8, 3}, {9, 1}}));
}

TEST_F(HeroFrames, TheRunShowsEachFrameFiveSteps)
{
    // Eight frames a facing; facing right is block 8..15.
    tPlayer& p = PlaceHero(200, 200);
    Hold(vk::Right);
    Step();
    Hold('X');
    Step(); // the request and the switch in one step
    ASSERT_EQ(p.action, p.RunAction);
    EXPECT_EQ(Frames(p.RunAction, 0x1200, 45), Runs({{8, 4}, {9, 5}, {10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5},
                                                     {15, 5}, {8, 5}, {9, 1}}));
}

TEST_F(HeroFrames, ThePickUpRunsFourOfItsFramesFiveStepsEach)
{
    // Six frames a facing; facing right is block 6..11. The lift lasts 24 calls.
    tPlayer& p = PlaceHero(200, 200);
    p.Facing = 1;
    Set((200 + 24) / 32, (200 + 16) / 32, kRock);
    Step();
    ASSERT_TRUE(p.CanLift);
    Hold(vk::Space);
    Step(); // the request and the switch in one step
    ASSERT_EQ(p.action, p.PickUpAction);
    EXPECT_EQ(Frames(p.PickUpAction, 0x1400, 40), Runs({{6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 3}}));
    EXPECT_TRUE(p.Carrying);
}

TEST_F(HeroFrames, TheHurtShowsEachFrameTenSteps)
{
    // The hurt takes at most seven frames of its set: one a facing, shown ten steps.
    tPlayer& p = PlaceHero(200, 200);
    p.Facing = 2;
    p.changeaction(p.HitAction);
    Step();
    ASSERT_EQ(p.action, p.HitAction);
    EXPECT_EQ(Frames(p.HitAction, 0x1600, 40), Runs({{2, 9}}));
    EXPECT_EQ(p.action, p.WaitAction); // back to what it did before, on the tenth step
}

} // namespace
} // namespace herotest
} // namespace tarvek
