// Lever switches: their state at creation, the reach and cooldown of a flip, the statements and
// sound of each flip, and the picture that follows the variable.

#include "scenery/SceneryFixture.h"

#include "platform/KeyCodes.h"
#include "scenery/TSwitch.h"

namespace tarvek {

namespace scenerytest {

namespace {

// Places levers that are tied to one script variable by an on and an off statement, and presses
// keys beside them. The variable holds the real state: a lever reads it when made and again at
// each calc, and a flip runs one of the statements. Tests that need a lever to start off therefore
// assign the variable before making it. The key state is polled, so a key has to be held while
// calc runs and released afterwards.
class Switch : public SceneryFixture {
protected:
    TSwitch& Lever(int32_t reach = 40)
    {
        return Add<TSwitch>("lever", 300, 300, reach, "doorswitch = true", "doorswitch = false", "lever1");
    }
};

TEST_F(Switch, StartsOffWhenItsOffStatementHoldsAndElseRunsItsOnStatement)
{
    // The variable has no value yet, so the off statement does not hold and the lever sets it to
    // true itself.
    TSwitch& first = Lever();
    EXPECT_EQ(first.kind, kind::Switch);
    EXPECT_TRUE(first.IsOn);
    EXPECT_TRUE(world->Vars.Test("doorswitch = true"));
    world->Vars.Assign("doorswitch = false");
    TSwitch& second = Lever();
    EXPECT_FALSE(second.IsOn);
    EXPECT_TRUE(world->Vars.Test("doorswitch = false"));
}

TEST_F(Switch, FlipsForTheActionKeysOnlyWithinItsReach)
{
    struct Case {
        int32_t dx;
        int32_t key;
        bool flips;
    };
    // The reach is exclusive and works on both sides: 39 flips left or right, 40 does not. Shift,
    // though within reach, is no action key.
    for (const Case c : {Case{39, vk::Space, true}, Case{40, vk::Space, false}, Case{0, vk::Control, true},
                         Case{-39, vk::Space, true}, Case{10, vk::Shift, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " key " << c.key);
        world->Objects.ClearAll();
        world->Vars.Assign("doorswitch = false");
        tPlayer& hero = PlaceHero(300 + c.dx, 300, false);
        TSwitch& lever = Lever(40);
        // Cleared after the lever is made, so that only the flip's own sound is counted.
        sounds.clear();
        Hold(c.key);
        lever.calc();
        Release(c.key);
        EXPECT_EQ(lever.IsOn, c.flips);
        EXPECT_EQ(world->Vars.Test("doorswitch = true"), c.flips);
        EXPECT_EQ(Played("lever1.wav"), c.flips ? 1 : 0);
        EXPECT_EQ(hero.AttackBlockTimer, c.flips ? TSwitch::kAttackBlockSteps : 0);
        // The flip sets the whole cooldown and the same calc already takes one off.
        EXPECT_EQ(lever.Cooldown, c.flips ? TSwitch::kCooldownSteps - 1 : 0);
    }
}

TEST_F(Switch, HeldDownItFlipsEveryThirtySteps)
{
    PlaceHero(300, 300, false);
    world->Vars.Assign("doorswitch = false");
    TSwitch& lever = Lever();
    Hold(vk::Space);
    std::vector<int> flips;
    bool was = lever.IsOn;
    for (int step = 0; step < 95; ++step) {
        lever.calc();
        if (lever.IsOn != was)
            flips.push_back(step);
        was = lever.IsOn;
    }
    Release(vk::Space);
    // The first flip comes at once; after that the cooldown lets the held key through every thirty
    // steps.
    EXPECT_EQ(flips, (std::vector<int>{0, 30, 60, 90}));
    EXPECT_EQ(Played("lever1.wav"), 4);
    // Four flips are an even number, so the lever is back where it started.
    EXPECT_TRUE(world->Vars.Test("doorswitch = false"));
}

TEST_F(Switch, ShowsTheVariableEvenWhenAScriptChangesIt)
{
    TSwitch& lever = Lever();
    ASSERT_TRUE(lever.IsOn);
    world->Vars.Assign("doorswitch = false");
    // The new value is picked up by calc; draw then uses frame 1 for off and frame 0 for on.
    lever.calc();
    EXPECT_FALSE(lever.IsOn);
    FillImage(ScreenImage(), 0);
    lever.draw();
    EXPECT_EQ(ScreenImage().at(300, 300), FrameColour(0x3300, 1));
    world->Vars.Assign("doorswitch = true");
    lever.calc();
    lever.draw();
    EXPECT_EQ(ScreenImage().at(300, 300), FrameColour(0x3300, 0));
}

TEST_F(Switch, WithoutAHeroItOnlyFollowsItsVariable)
{
    TSwitch& lever = Lever();
    Hold(vk::Space);
    lever.calc();
    Release(vk::Space);
    // The key is held just as in the flipping tests, so it is the missing hero that keeps the
    // lever on.
    EXPECT_TRUE(lever.IsOn);
    EXPECT_EQ(Played("lever1.wav"), 0);
}

TEST_F(Switch, WithAShortSetItDrawsOnlyTheFrameItHas)
{
    WriteSet("onelever", 1, 0x3700, 32, 32);
    // An off lever needs frame 1, which a set with a single picture lacks; it must draw nothing,
    // not fall back on frame 0.
    world->Vars.Assign("doorswitch = false");
    TSwitch& lever = Add<TSwitch>("onelever", 300, 300, 40, "doorswitch = true", "doorswitch = false", "lever1");
    EXPECT_EQ(lever.Images.Count(), 1);
    FillImage(ScreenImage(), 0);
    lever.draw();
    EXPECT_EQ(ScreenImage().at(300, 300), 0);
    // This one switches itself on when made and wants frame 0, but its set has no pictures at all.
    TSwitch& missing = Add<TSwitch>("nosuchlever", 100, 100, 40, "a = true", "a = false", "lever1");
    missing.draw();
    EXPECT_EQ(ScreenImage().at(100, 100), 0);
}

} // namespace

} // namespace scenerytest

} // namespace tarvek
