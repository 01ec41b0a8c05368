// The boulder's guard and the collapsing bridge: what breaks the boulder, its fifty steps and the
// load of the holy room it leaves pending; the monks' walk, the quake and the break stages of the
// bridge.

#include "scenery/SceneryFixture.h"

#include "actors/TExplosion.h"
#include "scenery/TBigRock.h"
#include "scenery/TBridge.h"

namespace tarvek {

namespace scenerytest {

namespace {

// Puts a boulder and a bridge into the fixture's world, moves them by single calc calls or whole
// world steps, and checks their state, the script variables they set and the sounds recorded. The
// boulder waits for a hit field, counts down and then asks for another level; the bridge watches
// how far below it the hero stands, sends its monks up and breaks once they have passed. Either
// object may be freed during a step, so the loops that run to the end read its fields only after
// the world shows that it is still there.
class Boulder : public SceneryFixture {};

TEST_F(Boulder, ItsPointIsTheCentreOfItsBoxAndCornersMayComeEitherWay)
{
    // The box size is the distance from the point to the corner, whichever side it lies on: 464 -
    // 400 and 400 - 336 both give 64.
    for (auto [x2, y2] : {std::pair{464, 364}, std::pair{336, 236}}) {
        TBigRock& rock = Add<TBigRock>(400, 300, x2, y2);
        EXPECT_EQ(rock.kind, kind::BigRock);
        EXPECT_EQ(rock.x, 400);
        EXPECT_EQ(rock.y, 300);
        EXPECT_EQ(rock.width, 64);
        EXPECT_EQ(rock.height, 64);
        EXPECT_EQ(rock.Countdown, TBigRock::kBreakSteps);
        EXPECT_TRUE(rock.Armed);
    }
}

TEST_F(Boulder, OnlyAHitFieldWhileTheHeroCarriesThePotionBreaksIt)
{
    struct Case {
        uint16_t fieldKind;
        bool potion;
        bool hitBefore;
        bool breaks;
    };
    // The first case meets all conditions and each other case spoils just one: no potion, a
    // monster's field, or a field that has already hit something.
    for (const Case c : {Case{kind::HeroHit, true, false, true}, Case{kind::HeroHit, false, false, false},
                         Case{kind::MonsterHit, true, false, false}, Case{kind::HeroHit, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.fieldKind << " " << c.potion << " " << c.hitBefore);
        world->Objects.ClearAll();
        tPlayer& hero = PlaceHero(100, 100, false);
        hero.PotionCarried = c.potion;
        // The box reaches down to 300 + 64 / 2 = 332, and a 16 pixel field centred on 340 begins
        // at 332, so a shared edge already counts as a hit.
        TBigRock& rock = Add<TBigRock>(400, 300, 464, 364);
        // Just touching the rock's box from below.
        tField& field = Add<tField>(c.fieldKind, 400, 300 + 32 + 8, 16, 16, 2, 5, nullptr);
        field.HitFlag = c.hitBefore;
        rock.calc();
        EXPECT_EQ(rock.Breaking, c.breaks);
        // The rock marks the field that breaks it as used; a field that fails keeps its flag
        // unchanged.
        EXPECT_EQ(field.HitFlag, c.breaks || c.hitBefore);
    }
}

TEST_F(Boulder, FiftyStepsAfterTheHitItLoadsTheHolyRoomAndIsFreedWithItsLevel)
{
    tPlayer& hero = PlaceHero(100, 100, false);
    hero.PotionCarried = true;
    TBigRock& rock = Add<TBigRock>(400, 300, 464, 364);
    // Marked as part of the level, so that the rock is removed together with it when the switch is
    // asked for.
    rock.levelObject = true;
    Add<tField>(kind::HeroHit, 400, 300, 16, 16, 2, 5, nullptr);
    // This step only notices the hit and starts the break, so it is left out of the count below.
    Steps(1);
    ASSERT_TRUE(rock.Breaking);
    int steps = 0;
    while (!world->LevelPending() && steps < 100) {
        Steps(1);
        ++steps;
        // Once the level is pending the rock has been freed, and reading its countdown through the
        // reference would touch dead memory.
        if (!world->LevelPending()) {
            EXPECT_EQ(rock.Countdown, TBigRock::kBreakSteps - steps);
        }
    }
    // The countdown reaches 0 after kBreakSteps steps without a load; the step after that asks for
    // the level.
    EXPECT_EQ(steps, TBigRock::kBreakSteps + 1);
    EXPECT_TRUE(world->Vars.Test("destroyedbigrock = true"));
    EXPECT_TRUE(world->Vars.Test("monk42state = \"destroyedboulder\""));
    EXPECT_EQ(world->TransitionKind, 7);
    EXPECT_EQ(world->Player, &hero);
    // The level the rock belonged to is gone with it; the hero stays for the switch.
    EXPECT_EQ(CountKind(kind::BigRock), 0);
    EXPECT_EQ(CountKind(kind::Hero), 1);
    EXPECT_GT(Played("ShortExplode.wav"), 0);
}

TEST_F(Boulder, WithoutAHeroNothingBreaksIt)
{
    TBigRock& rock = Add<TBigRock>(400, 300, 464, 364);
    // The field lies right on the rock, so distance cannot be the reason that nothing happens.
    Add<tField>(kind::HeroHit, 400, 300, 16, 16, 2, 5, nullptr);
    Steps(3);
    EXPECT_FALSE(rock.Breaking);
}

class Bridge : public SceneryFixture {};

struct Approach {
    int32_t below;  // the hero's y below the bridge's top
    bool walking;   // the monks set off
    bool collapsing;
};

TEST_F(Bridge, TheMonksSetOffWithin990PixelsAndTheBridgeGivesWithin300)
{
    // Both limits are inclusive and tested from either side. The hero 50 pixels above the bridge's
    // top still sets off everything, so being past it counts as near.
    for (const Approach a : {Approach{991, false, false}, Approach{990, true, false}, Approach{301, true, false},
                             Approach{300, true, true}, Approach{-50, true, true}}) {
        SCOPED_TRACE(a.below);
        world->Objects.ClearAll();
        // The recorder keeps sounds across cases, and the quake is counted for each case alone.
        sounds.clear();
        PlaceHero(200, 100 + a.below, false);
        TBridge& bridge = Add<TBridge>(150, 100);
        bridge.calc();
        EXPECT_EQ(bridge.MonksWalking, a.walking);
        EXPECT_EQ(bridge.Collapsing, a.collapsing);
        // The first step walks at the old pace; the hurry starts with the next.
        EXPECT_EQ(bridge.MonkY, 350 - (a.walking ? 2 : 0));
        EXPECT_EQ(bridge.MonkSpeed, a.collapsing ? 4 : 2);
        EXPECT_EQ(Played("EarthQuake.WAV"), a.collapsing ? 1 : 0);
    }
}

TEST_F(Bridge, WithTheHero200PixelsBelowItBreaksOnlyAfterTheLastMonkAndThenGoes)
{
    // The hero stands 200 pixels below the top, within both limits, so the walk and the quake
    // start in the first step.
    tPlayer& hero = PlaceHero(200, 300, false);
    TBridge& bridge = Add<TBridge>(150, 100);
    EXPECT_EQ(bridge.width, 96);
    EXPECT_EQ(bridge.height, 320);
    EXPECT_EQ(bridge.BreakCount, 13);
    EXPECT_EQ(bridge.MonkFrame, 9);
    int steps = 0;
    std::set<int32_t> frames;
    while (!world->Vars.Test("bridgecollapsed = true") && steps < 200) {
        Steps(1);
        ++steps;
        frames.insert(bridge.MonkFrame);
        EXPECT_TRUE(hero.ShakeScreen);
        // While the last monk is still on the way the break counter is held at 1, however long the
        // quake has lasted.
        if (bridge.MonkY >= -60) {
            EXPECT_EQ(bridge.CollapseCounter, 1);
            EXPECT_EQ(Played("BridgeCollapse.WAV"), 0);
        }
    }
    // 348 after the first step (they hurry from the second), then four a step past -59.
    EXPECT_EQ(steps, 103);
    // After 102 steps the monks are at 348 - 4 * 101 = -56, so it is step 103 that takes them past
    // -59 and sets the variable.
    EXPECT_EQ(bridge.MonkY, -61);
    EXPECT_EQ(frames, (std::set<int32_t>{8, 9, 10, 11}));
    EXPECT_EQ(Played("BridgeCollapse.WAV"), 1);
    EXPECT_EQ(Played("EarthQuake.WAV"), 1);
    // Five steps a stage from the second count, to the thirteenth.
    int breaking = 0;
    // The bridge is the object of kind 0 here, so this count tells whether it still exists. The
    // variable was set when the breaking began, not when the bridge went.
    while (CountKind(0) > 0 && breaking < 200) {
        const int32_t counter = bridge.CollapseCounter;
        Steps(1);
        ++breaking;
        if (CountKind(0) > 0) {
            EXPECT_EQ(bridge.CollapseCounter, counter + 1);
            EXPECT_EQ(bridge.BreakFrame, bridge.CollapseCounter / 5);
        }
    }
    // The counter stands at 2 when this loop begins, and 63 more steps make it 65; 65 / 5 = 13
    // equals the number of break frames, so no stage is left.
    EXPECT_EQ(breaking, 13 * 5 - 2);
    EXPECT_FALSE(hero.ShakeScreen);
    EXPECT_EQ(Played("BridgeCollapse.WAV"), 1);
}

TEST_F(Bridge, GoingWithItsLevelMidQuakeItStopsTheShaking)
{
    tPlayer& hero = PlaceHero(200, 300, false);
    TBridge& bridge = Add<TBridge>(150, 100);
    bridge.levelObject = true;
    Steps(5);
    ASSERT_TRUE(hero.ShakeScreen);
    // The bridge goes in the middle of the quake, and the hero, who is no level object, would
    // otherwise keep shaking.
    world->Objects.RemoveLevelObjects();
    EXPECT_EQ(CountKind(0), 0);
    EXPECT_FALSE(hero.ShakeScreen);
}

TEST_F(Bridge, DrawsTheBreakStageAndTheColumnOfMonks)
{
    tPlayer& hero = PlaceHero(200, 1200, false);
    (void)hero;
    TBridge& bridge = Add<TBridge>(150, 100);
    // Set by hand and drawn without a step, so the hero's distance has no influence on the
    // picture.
    bridge.MonkY = 250;
    bridge.MonkFrame = 10;
    FillImage(ScreenImage(), 0);
    bridge.draw();
    EXPECT_EQ(ScreenImage().at(160, 110), FrameColour(0x3400, 0));
    bridge.drawstatus();
    // Monks every 64 pixels up from 250 below the top while above -60: none at -70.
    for (int32_t n : {250, 186, 122, 58, -6})
        EXPECT_EQ(ScreenImage().at(198, 100 + n), FrameColour(0x3500, 10)) << n;
    EXPECT_EQ(ScreenImage().at(198, 100 - 70), 0);
}

TEST_F(Bridge, WithoutAHeroTheMonksWait)
{
    TBridge& bridge = Add<TBridge>(150, 100);
    Steps(10);
    EXPECT_FALSE(bridge.MonksWalking);
    EXPECT_EQ(bridge.MonkY, 350);
    // Nothing is compared here: it is enough that both drawing calls get by without a hero.
    bridge.draw();
    bridge.drawstatus();
}

TEST_F(Bridge, WithoutItsPicturesItDrawsNothing)
{
    // The pictures must go before the bridge is made, since its frame count is already expected to
    // be 0 right after construction.
    std::filesystem::remove(dir_ / "Art16" / "bridge-break.vsp");
    std::filesystem::remove(dir_ / "Art16" / "monk02-walk.vsp");
    PlaceHero(200, 300, false);
    TBridge& bridge = Add<TBridge>(150, 100);
    EXPECT_EQ(bridge.BreakCount, 0);
    FillImage(ScreenImage(), 0);
    bridge.draw();
    bridge.drawstatus();
    EXPECT_EQ(ScreenImage().at(160, 110), 0);
    // The hero is near enough to start the quake, so these steps also run the walk with no frames
    // to show.
    Steps(3);
}

} // namespace

} // namespace scenerytest

} // namespace tarvek
