// The machine: its door cycle and the window in which strikes get through, the picture its hit
// points choose, the procession of monks and the cutters they turn into, and the burning that
// ends in the flash to "Bossroom" while the machine is still valid for its own step.

#include "actors/setpieces/SetPieceFixture.h"

#include "actors/TExplosion.h"
#include "actors/TMachine.h"
#include "actors/monsters/tMonster.h"
#include "actors/people/tScriptedPerson.h"

namespace tarvek {

namespace setpiecetest {

namespace {

// One cycle takes 84 steps: the doors begin to open at step 45, are open from 57 to 71, begin to
// close at 72 and are shut at 84, so the next opening starts at 84 + 45 = 129. The offset moves
// one pixel a step, and strikes get in from 6 pixels up, in both directions.
TEST(MachineDoors, ShutFortyFiveStepsSlideTwelveOpenFifteenAndLetStrikesInFromSixPixels)
{
    struct Case {
        int step;
        uint8_t state;
        int32_t offset;
        bool strikesGetIn;
    };
    using D = MachineDoors;
    const Case cases[] = {
        {1, D::Shut, 0, false},     {44, D::Shut, 0, false},    {45, D::Opening, 0, false},
        {50, D::Opening, 5, false}, {51, D::Opening, 6, true},  {56, D::Opening, 11, true},
        {57, D::Open, 12, true},    {71, D::Open, 12, true},    {72, D::Closing, 12, true},
        {78, D::Closing, 6, true},  {79, D::Closing, 5, false}, {83, D::Closing, 1, false},
        {84, D::Shut, 0, false},    {128, D::Shut, 0, false},   {129, D::Opening, 0, false},
    };
    D doors;
    EXPECT_FALSE(doors.LetStrikesIn());
    int done = 0;
    // The doors and the count of steps done carry over from case to case, so the cases must stay
    // in rising order of step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        for (; done < c.step; ++done)
            doors.Step();
        EXPECT_EQ(doors.state, c.state);
        EXPECT_EQ(doors.offset, c.offset);
        EXPECT_EQ(doors.LetStrikesIn(), c.strikesGetIn);
    }
}

TEST(MachinePicture, TheShareOfHitPointsLostChoosesThePictureAndPastTheLastTheFlash)
{
    struct Case {
        int32_t frames, maxHp, hp, index;
    };
    // With ten pictures the expected index is the lost share times eleven, rounded to the nearest
    // whole: 4 of 100 lost gives 0.44 and picture 0, 5 gives 0.55 and picture 1, 87 gives 9.57 and
    // index 10, the first past the pictures 0 to 9. Hit points above the maximum stay at picture
    // 0.
    for (const Case c : {Case{10, 100, 100, 0}, Case{10, 100, 96, 0}, Case{10, 100, 95, 1}, Case{10, 100, 14, 9},
                         Case{10, 100, 13, 10}, Case{10, 100, 0, 11}, Case{16, 500, 250, 9}, Case{0, 100, 50, 0},
                         // No maximum counts as one; hit points far below nothing stay bounded.
                         Case{10, 0, 0, 11}, Case{10, 100, -2000000000, 22}, Case{10, 100, 150, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.maxHp << " " << c.hp);
        EXPECT_EQ(MachinePictureIndex(c.frames, c.maxHp, c.hp), c.index);
    }
}

class Machine : public SetPieceFixture {
protected:
    TMachine& MakeMachine(int32_t hp = 100)
    {
        // The machine takes its size and frame counts from its sprite sets when it is made, so a
        // test that removes those files must do so before this call. Its place is its centre: with
        // a height of 176 the lower edge lies at 208 + 88 = 296.
        TMachine& m = Add<TMachine>(kind::Machine, 416, 208, hp);
        m.levelObject = true;
        return m;
    }
};

TEST_F(Machine, ItTakesItsSizeFromItsPictureAndHumsOnItsFirstStepThenEverySixtyOneSteps)
{
    PlaceHero(100, 400, false);
    TMachine& m = MakeMachine();
    EXPECT_EQ(m.width, 256);
    EXPECT_EQ(m.height, 176);
    EXPECT_EQ(m.HalfDoorWidth, 16);
    EXPECT_EQ(m.MachineFrameCount, 10);
    EXPECT_EQ(m.FlashFrameCount, 4);
    // Calling calc directly steps the machine alone. The hum sounds on call 1, stays silent
    // through call 61 and sounds again on call 62.
    m.calc();
    EXPECT_EQ(Played("machine2.wav"), 1);
    for (int i = 0; i < 60; ++i)
        m.calc();
    EXPECT_EQ(Played("machine2.wav"), 1);
    m.calc();
    EXPECT_EQ(Played("machine2.wav"), 2);
}

TEST_F(Machine, ItSwingsThirtyFivePixelsAboutWhereItWasMade)
{
    TMachine& m = MakeMachine();
    // Both extremes start from the place of making, x = 416, and 200 steps have to be enough to
    // reach both ends, 380 and 452.
    int32_t lowest = m.x, highest = m.x;
    for (int i = 0; i < 200; ++i) {
        m.calc();
        lowest = std::min(lowest, m.x);
        highest = std::max(highest, m.x);
    }
    EXPECT_EQ(highest, 416 + 36);
    EXPECT_EQ(lowest, 416 - 36);
}

TEST_F(Machine, AStrikeOnShutDoorsClangsAndAStrikeThroughOpenDoorsHurtsEachFieldOnce)
{
    PlaceHero(100, 400, false);
    struct Case {
        uint8_t state;
        int32_t offset;
        bool hurts;
    };
    // Offsets 5 and 6 lie on either side of the opening at which strikes get in. The closing case
    // starts at 7, so even one pixel less within the same step leaves it open enough.
    for (const Case c : {Case{MachineDoors::Shut, 0, false}, Case{MachineDoors::Opening, 5, false},
                         Case{MachineDoors::Opening, 6, true}, Case{MachineDoors::Open, 12, true},
                         Case{MachineDoors::Closing, 7, true}}) {
        SCOPED_TRACE(testing::Message() << int{c.state} << " " << c.offset);
        sounds.clear();
        TMachine& m = MakeMachine();
        m.Doors.state = c.state;
        m.Doors.offset = c.offset;
        m.Doors.timer = 10;
        // Touching the machine's lower edge.
        tField& sword = Add<tField>(kind::HeroHit, 416, 208 + 88 + 4, 16, 16, 5, 7, nullptr);
        m.calc();
        EXPECT_TRUE(sword.HitFlag);
        EXPECT_EQ(m.HitPoints, c.hurts ? 93 : 100);
        EXPECT_EQ(Played("MachineHit.wav"), c.hurts ? 1 : 0);
        EXPECT_EQ(Played("MachineClang.wav"), c.hurts ? 0 : 1);
        EXPECT_EQ(m.CurrentFrame, c.hurts ? &m.HitFrame.Frame(0) : &m.MachineFrames.Frame(0));
        // The same field still touches the machine, but its HitFlag is set, so a second step must
        // neither hurt nor sound again.
        m.calc();
        EXPECT_EQ(m.HitPoints, c.hurts ? 93 : 100);
        EXPECT_EQ(Played("MachineHit.wav") + Played("MachineClang.wav"), 1);
        // Clears out this case's machine and spent field, so that they do not meet the next
        // machine, made at the same place.
        world->Objects.ClearAll();
    }
}

TEST_F(Machine, MonksWalkInOneAfterAnotherAndEachTakenInLetsACutterOut)
{
    PlaceHero(600, 440, false);
    TMachine& m = MakeMachine();
    m.Doors.timer = 100000; // the doors play no part here
    Steps(1);
    auto monks = ObjectsOf<tScriptedPerson>();
    ASSERT_EQ(monks.size(), 1u);
    EXPECT_EQ(monks[0]->kind, kind::Monk);
    EXPECT_EQ(monks[0]->x, 146);
    EXPECT_EQ(monks[0]->y, 158);
    EXPECT_EQ(monks[0]->TalkFile, "ZombieMonk");
    // The next monk sets out only once every monk is bound for the third point or beyond.
    int steps = 1;
    // The count of steps bounds the wait, so a procession that stalls fails the next assertion
    // instead of hanging the test.
    while (ObjectsOf<tScriptedPerson>().size() < 2 && steps < 400) {
        Steps(1);
        ++steps;
    }
    ASSERT_EQ(ObjectsOf<tScriptedPerson>().size(), 2u);
    // PathIndex counts from 0, so 2 means the third point. A monk still at the starting place is
    // the newcomer and is exempt.
    for (tScriptedPerson* monk : ObjectsOf<tScriptedPerson>())
        if (monk->x != 146 || monk->y != 158)
            EXPECT_GE(monk->PathIndex, 2);
    // The first monk reaches the intake, is held there 40 steps and goes; a cutter comes out.
    while (!m.HeldMonk && steps < 2000) {
        Steps(1);
        ++steps;
    }
    ASSERT_TRUE(m.HeldMonk);
    tScriptedPerson* held = m.HeldMonk;
    EXPECT_EQ(held->x, 320);
    EXPECT_EQ(held->y, 233);
    // Held and counted down in the same step: forty steps in the intake in all.
    EXPECT_EQ(m.IntakeTimer, TMachine::kIntakeSteps - 1);
    EXPECT_EQ(world->Objects.CountGroup(TMachine::kCutterGroup), 0);
    // The timer stands at 39 after the step that took the monk in; 38 more steps bring it to 1
    // with no cutter yet, and the single step after that releases the monk and lets the cutter
    // out.
    Steps(TMachine::kIntakeSteps - 2);
    EXPECT_EQ(world->Objects.CountGroup(TMachine::kCutterGroup), 0);
    Steps(1);
    // From here on the held pointer must not be followed, because the monk has been let go.
    EXPECT_EQ(m.HeldMonk, nullptr);
    EXPECT_EQ(world->Objects.CountGroup(TMachine::kCutterGroup), 1);
    auto cutters = ObjectsOf<tMonster>();
    ASSERT_EQ(cutters.size(), 1u);
    EXPECT_EQ(cutters[0]->name, "cutterwander");
    EXPECT_GE(CountKind(kind::Explosion), 1);
}

TEST_F(Machine, WhileFourCuttersLiveTheMonksStandStill)
{
    PlaceHero(600, 440, false);
    MakeMachine();
    Steps(1);
    // These are added after the first monk exists but before he has left his starting place, so
    // the limit has to stop a monk already on the list, not just hold back new ones.
    for (int i = 0; i < 4; ++i)
        Add<tobj>().group = TMachine::kCutterGroup; // anything of the cutters' group counts
    tScriptedPerson* monk = ObjectsOf<tScriptedPerson>().at(0);
    Steps(100);
    EXPECT_EQ(monk->PathIndex, 0);
    EXPECT_EQ(monk->x, 146);
    EXPECT_EQ(monk->y, 158);
}

TEST_F(Machine, AHallWithoutTheCutterInItsListLetsNoneOut)
{
    // The fixture has loaded the list with the cutter in it, so it is emptied here before the
    // machine needs it.
    gMonstList().resetlist();
    PlaceHero(600, 440, false);
    TMachine& m = MakeMachine();
    auto& monk = static_cast<tScriptedPerson&>(*world->Objects.AddFirst(std::make_unique<tScriptedPerson>(
        "Monk01-walk", 320, 233, "", "ZombieMonk", 1, std::array<PathPoint, 1>{{{320, 233}}}, 1, 5)));
    monk.kind = kind::Monk;
    monk.PathIndex = 3; // at the intake
    // Puts the machine straight into the last step of an intake instead of walking a monk there.
    // The object list owns the monk; HeldMonk merely points at him and has to be cleared even when
    // no cutter can be made.
    m.HeldMonk = &monk;
    m.IntakeTimer = 1;
    Steps(1);
    EXPECT_EQ(world->Objects.CountGroup(TMachine::kCutterGroup), 0);
    EXPECT_EQ(m.HeldMonk, nullptr);
}

TEST_F(Machine, WithoutItsPicturesItRunsAndDrawsNothingOfThem)
{
    // The files have to go before the machine is made, since it reads its pictures at that moment.
    for (const char* set : {"Machine", "MachineFlash", "MachineHit", "MachineHead", "MachineDoor01", "MachineDoor02"})
        fs::remove(dir_ / "Art16" / (std::string(set) + ".vsp"));
    PlaceHero(600, 440, false);
    TMachine& m = MakeMachine(10);
    EXPECT_EQ(m.width, 0);
    EXPECT_EQ(m.MachineFrameCount, 0);
    m.HitPoints = 1; // past every picture: the flashing set, which is missing too
    Steps(3);
    EXPECT_EQ(m.CurrentFrame, nullptr);
    // Drawing with no current frame must be harmless, both here and in the burning state below.
    m.draw();
    // Enters the burning state directly; with 5 steps left on the timer, the one step taken stays
    // inside the burning and does not reach the change of level.
    m.Destroyed = true;
    m.BurnTimer = 5;
    Steps(1);
    EXPECT_EQ(m.CurrentFrame, nullptr);
    m.draw();
}

TEST_F(Machine, DestroyedItBurnsTwoHundredStepsThenFlashesToTheBossRoomOnce)
{
    tPlayer& heroRef = PlaceHero(600, 440, false);
    TMachine& m = MakeMachine(10);
    // Set to true first, so that finding it false later shows that the machine's end changed it.
    world->Vars.Assign("machinealive = true");
    // With the doors wide open, the strike of 50 gets in and uses up all 10 hit points in one
    // step.
    m.Doors.state = MachineDoors::Open;
    m.Doors.offset = 12;
    m.Doors.timer = 100;
    Add<tField>(kind::HeroHit, 416, 208, 16, 16, 5, 50, nullptr);
    Steps(1);
    ASSERT_TRUE(m.Destroyed);
    EXPECT_EQ(m.BurnTimer, TMachine::kBurnSteps);
    int steps = 0;
    while (!world->LevelPending() && steps < 400) {
        Steps(1);
        ++steps;
        if (!world->LevelPending())
            EXPECT_EQ(m.CurrentFrame, &m.FlashFrames.Frame(0));
    }
    // The step of the fatal strike is not counted here. The burning takes kBurnSteps further
    // steps, and the level becomes pending on the one after them.
    EXPECT_EQ(steps, TMachine::kBurnSteps + 1);
    EXPECT_TRUE(world->Vars.Test("machinealive = false"));
    EXPECT_EQ(Played("MachineExplode.wav"), 1);
    EXPECT_EQ(world->TransitionKind, 7);
    // Compares addresses: the hero has to be the same object, not a new one made for the boss
    // room.
    EXPECT_EQ(world->Player, &heroRef);
    EXPECT_EQ(world->Info.LevelFile, "Bossroom");
    // The switch frees the machine with its hall; the hero goes on in the boss room.
    world->SwitchLevel();
    // The reference m is dead after the switch, so the machine is looked for by kind and not
    // through it.
    EXPECT_EQ(CountKind(kind::Machine), 0);
    EXPECT_EQ(CountKind(kind::Hero), 1);
}

} // namespace

} // namespace setpiecetest

} // namespace tarvek
