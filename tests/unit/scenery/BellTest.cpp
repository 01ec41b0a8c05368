// The potion bell: its travel on the pulleys, its tipping and swinging back, the strike of a fire
// bolt with and without the four ingredients, the ingredient messages, the spill script and the
// item choice that opens the bell's item screen.

#include "scenery/SceneryFixture.h"

#include "actors/TExplosion.h"
#include "scenery/TBell.h"
#include "scenery/TBellInv.h"
#include "platform/Log.h"

namespace tarvek {

namespace scenerytest {

namespace {

class Bell : public SceneryFixture {
protected:
    // Sets the three levers as script variables, the way the bell reads them. Move on means up,
    // off means down; flip on means tipped. Call it before MakeBell, because the bell takes its
    // starting place and tilt from them.
    void Levers(bool move, bool flip, bool lock)
    {
        world->Vars.Assign(std::string("bellmoveswitch = ") + (move ? "true" : "false"));
        world->Vars.Assign(std::string("bellflipswitch = ") + (flip ? "true" : "false"));
        world->Vars.Assign(std::string("belllockswitch = ") + (lock ? "true" : "false"));
    }
    void Empty()
    {
        for (const char* v : {"anythingbell", "potionbell", "pullrope", "bakingbell", "flowerbell", "incensebell", "vinegarbell"})
            world->Vars.Assign(std::string(v) + " = false");
    }
    // Clears the contents first, so a bell made later in a test does not start with what an
    // earlier one held. For the same reason a test must set its ingredients after this call.
    TBell& MakeBell(int32_t upper = 150, int32_t lower = 300)
    {
        Empty();
        return Add<TBell>(240, upper, lower);
    }
    uint8_t CellShape() const { return tiles.Get(kBellCellTile)->Shape; }
    tGenericProjectile& Bolt(const TBell& bell)
    {
        return Add<tGenericProjectile>(bell.x, bell.y, 0, 0, std::array<Image, 16>{}, "bolt", true, 10, 16, 16);
    }
};

TEST_F(Bell, HangsUprightAtRestAndSaysItIsDone)
{
    Levers(true, false, false);
    TBell& bell = MakeBell();
    EXPECT_EQ(bell.y, 150);
    EXPECT_EQ(bell.width, 96);
    EXPECT_EQ(bell.height, 128);
    EXPECT_EQ(bell.BellFrames, 10);
    EXPECT_TRUE(world->Vars.Test("curmoveswitch = true"));
    EXPECT_TRUE(world->Vars.Test("curflipswitch = false"));
    // Every step at rest high up shows the upright picture, not one swung past it.
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        EXPECT_EQ(bell.Tilt, 2) << "step " << i;
        EXPECT_EQ(bell.PictureIndex(), 2);
    }
    EXPECT_EQ(bell.y, 150);
    EXPECT_TRUE(world->Vars.Test("belldone = true"));
    EXPECT_EQ(Played("pulleys.wav"), 0);
}

// One journey between two stops. The step count is the distance divided by 7, rounded up, plus the
// deciding step: 150 to 300 gives 22 + 1 = 23, and 100 to 115 gives 3 + 1 = 4.
struct Travel {
    int32_t upper, lower;
    int stepsDown; // steps until it stands at the lower stop, the first deciding the move
};

TEST_F(Bell, GoesDownSevenPixelsAStepToItsLowerStopAndBlocksTheCellsBelow)
{
    for (const Travel t : {Travel{150, 300, 23}, Travel{150, 157, 2}, Travel{100, 114, 3}, Travel{100, 115, 4}}) {
        SCOPED_TRACE(testing::Message() << t.upper << " to " << t.lower);
        Levers(true, false, false);
        TBell& bell = MakeBell(t.upper, t.lower);
        Steps(1);
        // Set by hand to the open value, so the 0 expected after the descent can only come from
        // this journey.
        tiles.Get(kBellCellTile)->Shape = 1;
        sounds.clear();
        world->Vars.Assign("bellmoveswitch = false");
        int steps = 0;
        // The cap of 100 ends the loop for a bell that never arrives; the step count then fails
        // the test instead of hanging it.
        while (bell.y != t.lower && steps < 100) {
            const int32_t before = bell.y;
            Steps(1);
            ++steps;
            EXPECT_LE(bell.y - before, TBell::kTravelStep);
            EXPECT_LE(bell.y, t.lower);
        }
        EXPECT_EQ(steps, t.stepsDown);
        EXPECT_EQ(Played("pulleys.wav"), 1);
        EXPECT_EQ(CellShape(), 0);
        EXPECT_TRUE(world->Vars.Test("belldone = true"));
        // And up again, the cells open as soon as it starts (the step after the lever).
        world->Vars.Assign("bellmoveswitch = true");
        // One step notices the lever and the next moves. The sounds were not cleared since the
        // descent, so 2 counts both journeys.
        Steps(2);
        EXPECT_EQ(Played("pulleys.wav"), 2);
        EXPECT_EQ(CellShape(), 1);
        // A journey of 7 pixels is over after that single move, so only longer ones can still be
        // under way here.
        if (t.lower - t.upper > TBell::kTravelStep)
            EXPECT_TRUE(world->Vars.Test("belldone = false"));
        Steps(t.stepsDown);
        EXPECT_EQ(bell.y, t.upper);
        // Removal is only queued by the first call; the flush carries it out now, so the next
        // journey starts without this bell.
        world->Objects.RemoveLater(&bell);
        world->Objects.FlushRemovals();
    }
}

TEST_F(Bell, TipsInTwentyOneStepsAndSwingsBackPastUprightToRest)
{
    Levers(true, false, false);
    TBell& bell = MakeBell();
    Steps(2);
    ASSERT_EQ(bell.Tilt, 2);
    world->Vars.Assign("bellflipswitch = true");
    std::vector<int32_t> tilts;
    ASSERT_EQ(bell.SwingCount, TBell::kRestCount);
    // Seventeen steps: one that decides, then 16 that raise the count from 8 to 24. The limit of
    // 30 only guards against a bell that never gets there.
    for (int i = 0; i < 30 && bell.SwingCount != TBell::kFullTilt; ++i) {
        Steps(1);
        tilts.push_back(bell.Tilt);
    }
    EXPECT_EQ(bell.Tilt, 6);
    // The first step still decides; then from the upright count 8 to 24, never back.
    EXPECT_EQ(tilts.size(), 17u) << testing::PrintToString(tilts);
    EXPECT_TRUE(std::is_sorted(tilts.begin(), tilts.end())) << testing::PrintToString(tilts);
    EXPECT_EQ(tilts.front(), 2);
    // Tipped and lowered, it hangs 48 lower than upright.
    world->Vars.Assign("bellmoveswitch = false");
    // The way down is 150 + 48 = 198 pixels: 28 steps of 7, one of 2 and the deciding one make 30,
    // so 40 leave room to spare.
    Steps(40);
    EXPECT_EQ(bell.y, 300 + TBell::kTippedDrop);
    EXPECT_EQ(bell.PictureIndex(), 6);
    // Raised and let go: it swings back through upright to 1, past it to 8 and comes to rest
    // upright, ringing once as it settles.
    world->Vars.Assign("bellmoveswitch = true");
    Steps(40);
    // The extra 48 belongs to the lower stop only: raised, the bell is back at 150 although it is
    // still tipped.
    ASSERT_EQ(bell.y, 150);
    sounds.clear();
    world->Vars.Assign("bellflipswitch = false");
    std::vector<int32_t> counts;
    // FlipMode returns to 0 when the swing is over, but it can still be 0 at the very start, so at
    // least two steps are taken before it may end the loop.
    for (int i = 0; i < 60 && (bell.FlipMode != 0 || counts.size() < 2); ++i) {
        Steps(1);
        counts.push_back(bell.SwingCount);
    }
    const auto lowest = std::min_element(counts.begin(), counts.end());
    EXPECT_EQ(*lowest, 1);
    // The search starts at the lowest count because the swing begins near 24, which would hide the
    // 8 it comes back to.
    EXPECT_EQ(*std::max_element(lowest, counts.end()), 8) << testing::PrintToString(counts);
    EXPECT_EQ(Played("bell1.wav"), 1);
    EXPECT_EQ(bell.Tilt, 2);
    Steps(10);
    EXPECT_EQ(bell.Tilt, 2);
    EXPECT_EQ(Played("bell1.wav"), 1);
    EXPECT_TRUE(world->Vars.Test("belldone = true"));
}

TEST_F(Bell, LowItCannotBeTipped)
{
    Levers(false, false, false);
    TBell& bell = MakeBell();
    Steps(2);
    world->Vars.Assign("bellflipswitch = true");
    Steps(30);
    // Upright is tilt 2 and tipped is 6, so anything below 3 means that the lever had no effect at
    // the lower stop.
    EXPECT_LT(bell.Tilt, 3);
    EXPECT_EQ(bell.y, 300);
}

TEST_F(Bell, MadeWithTheFlipLeverOnStartsTippedAndWithTheMoveLeverOffStartsDown)
{
    // Locked and tipped at the start, with no step taken before the checks: the constructor alone
    // sets tilt, count and height.
    Levers(false, true, true);
    TBell& bell = MakeBell();
    EXPECT_EQ(bell.Tilt, 6);
    EXPECT_EQ(bell.SwingCount, TBell::kFullTilt);
    EXPECT_EQ(bell.y, 300 + 48);
    EXPECT_EQ(bell.DownTarget, 348);
    // Unlocked with something inside, it swings back through the tilt pictures only: never the
    // bubbling potion's.
    world->Vars.Assign("belllockswitch = false");
    world->Vars.Assign("anythingbell = true");
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        // The tilt pictures end at 6, 7 shows the contents and 8 and 9 the potion. A tilt that ran
        // on past 6 would pick one of those by mistake.
        EXPECT_LE(bell.Tilt, 6);
        EXPECT_GE(bell.PictureIndex(), 0);
        EXPECT_LE(bell.PictureIndex(), 7);
    }
    EXPECT_LT(bell.Tilt, 6);
}

TEST_F(Bell, ShowsItsContentsAndTheBubblingPotionWhenTipped)
{
    Levers(false, true, true);
    TBell& bell = MakeBell();
    world->Vars.Assign("anythingbell = true");
    // No step is needed in between: PictureIndex looks at the script variables each time it is
    // asked.
    EXPECT_EQ(bell.PictureIndex(), 7);
    world->Vars.Assign("potionbell = true");
    std::set<int32_t> seen;
    // Eight steps are enough for both potion pictures to come up; the set drops the repeats.
    for (int i = 0; i < 8; ++i) {
        Steps(1);
        seen.insert(bell.PictureIndex());
    }
    EXPECT_EQ(seen, (std::set<int32_t>{8, 9}));
    EXPECT_EQ(gSoundList->LoopingName(), "bubbles1.wav");
    world->Vars.Assign("potionbell = false");
    Steps(1);
    EXPECT_EQ(gSoundList->LoopingName(), "");
}

TEST_F(Bell, LeavesALoopItDidNotStartPlaying)
{
    Levers(true, false, false);
    // Started before the bell exists. A bell without potion must not stop a loop merely because it
    // has no bubbling of its own to play.
    PlayLooping("river.wav", 0);
    MakeBell();
    Steps(5);
    EXPECT_EQ(gSoundList->LoopingName(), "river.wav");
}

TEST_F(Bell, AFireBoltWithThreeIngredientsRingsAndWithFourBrewsThePotion)
{
    PlaceHero(600, 500);
    // The lock matters: unlocked, a tipped bell with something inside would swing back and spill
    // before the bolts strike.
    Levers(false, true, true);
    TBell& bell = MakeBell();
    Steps(2);
    world->Vars.Assign("anythingbell = true");
    world->Vars.Assign("bakingbell = true");
    world->Vars.Assign("flowerbell = true");
    world->Vars.Assign("incensebell = true");
    sounds.clear();
    tGenericProjectile& first = Bolt(bell);
    Steps(1);
    EXPECT_EQ(Played("bell1.wav"), 1);
    EXPECT_TRUE(world->Vars.Test("potionbell = false"));
    EXPECT_TRUE(lost.empty());
    EXPECT_EQ(CountKind(kind::Explosion), 0);
    (void)first;
    // The first bolt has already struck and does not count again, so the fourth ingredient needs a
    // second bolt to brew anything.
    world->Vars.Assign("vinegarbell = true");
    Bolt(bell);
    Steps(1);
    EXPECT_TRUE(world->Vars.Test("potionbell = true"));
    for (const char* v : {"bakingbell", "flowerbell", "incensebell", "vinegarbell"})
        EXPECT_TRUE(world->Vars.Test(std::string(v) + " = false")) << v;
    EXPECT_EQ(lost, std::vector<int32_t>{906});
    EXPECT_EQ(CountKind(kind::Explosion), TBell::kFrames);
    // The explosions lie inside the bell's own 96 by 128 box, half of it to each side of its
    // centre; the left and top edges belong to it, the right and bottom ones do not.
    for (tobj* o : world->Objects.Snapshot())
        if (o->kind == kind::Explosion) {
            EXPECT_GE(o->x, bell.x - 48);
            EXPECT_LT(o->x, bell.x + 48);
            EXPECT_GE(o->y, bell.y - 64);
            EXPECT_LT(o->y, bell.y + 64);
        }
    EXPECT_EQ(Played("ShortExplode.wav"), 10);
}

TEST_F(Bell, FeelsOnlyBoltsItsBoxReachesAndEachBoltOnce)
{
    Levers(true, false, false);
    TBell& bell = MakeBell();
    Steps(1);
    sounds.clear();
    struct Case {
        int32_t dy;
        bool rings;
    };
    // The bolt's own contact test has the last word: it meets the bell's picture, not the margin.
    for (const Case c : {Case{-64 - 8, true}, Case{-64 - 9, false}, Case{64 + 8, true}, Case{64 + 9, false}}) {
        // The reach is half the bell's height plus half the bolt's, 64 + 8 = 72; one pixel more,
        // 73, and nothing rings.
        SCOPED_TRACE(c.dy);
        sounds.clear();
        auto& bolt = Add<tGenericProjectile>(bell.x, bell.y + c.dy, 0, 0, std::array<Image, 16>{}, "bolt", false, 10, 16, 16);
        // Calls the bell alone instead of running a world step, so the bolt stays exactly where it
        // was put.
        bell.calc();
        EXPECT_EQ(Played("bell1.wav"), c.rings ? 1 : 0);
        EXPECT_EQ(bolt.HitFlag, c.rings);
        // HitFlag is set by now, so the same bolt does not ring again; the sounds are kept, and
        // the count stays at 1.
        bell.calc();
        EXPECT_EQ(Played("bell1.wav"), c.rings ? 1 : 0);
        world->Objects.RemoveLater(&bolt);
        world->Objects.FlushRemovals();
    }
}

TEST_F(Bell, ShowsTheIngredientMessageOnTheStepAfterTheOffer)
{
    tPlayer& hero = PlaceHero(600, 500);
    Levers(true, false, false);
    TBell& bell = MakeBell();
    Steps(1);
    struct Case {
        int32_t item;
        const char* message;
    };
    for (const Case c : {Case{907, "You put the baking soda into the bell."}, Case{908, "You put the Aruna Petals into the bell."},
                         Case{909, "You put the Red Incense into the bell."}, Case{910, "You put the apple vinegar into the bell."},
                         Case{911, "You cannot put that into the bell!"}, Case{906, "You cannot put that into the bell!"}}) {
        SCOPED_TRACE(c.item);
        dialogue.clear();
        hero.ItemRequestArmed = false;
        // The offered item is a shared slot that the bell empties when it takes it. Refused items
        // such as 911 empty it and arm the hero again just like accepted ones.
        gBellChoice.item = c.item;
        bell.calc();
        ASSERT_EQ(dialogue.size(), 1u);
        EXPECT_EQ(dialogue[0], c.message);
        EXPECT_EQ(gBellChoice.item, 0);
        EXPECT_TRUE(hero.ItemRequestArmed);
        EXPECT_FALSE(AttackAllowed); // the key that closed the message does not swing the sword
        // A global flag: put back by hand, or the next case would find it already false and prove
        // nothing.
        AttackAllowed = true;
        bell.calc();
        EXPECT_EQ(dialogue.size(), 1u);
    }
}

TEST_F(Bell, RunsTheSpillScriptOnceForWhatIsInsideWhenItSwingsBackUnlocked)
{
    Levers(true, true, false);
    TBell& bell = MakeBell();
    // Unlocked but empty, the bell stays tipped however long it waits; only contents make it swing
    // back.
    Steps(30);
    ASSERT_EQ(bell.Tilt, 6);
    // The fixture's spill script leaves the flag set, as a careless one might: it still runs
    // once for the swing, not on each of its steps.
    world->Vars.Assign("anythingbell = true");
    // The first step only turns the flip lever off and starts the swing; the script runs on the
    // second, where the counter goes to 1.
    Steps(1);
    EXPECT_TRUE(world->Vars.Test("bellflipswitch = false"));
    EXPECT_EQ(bell.FlipMode, 1);
    Steps(1);
    EXPECT_EQ(world->Vars.ValueText("spills"), "1");
    // It swings back as it sinks under its load and stops swinging once low.
    Steps(40);
    EXPECT_EQ(world->Vars.ValueText("spills"), "1");
    EXPECT_LT(bell.Tilt, 3);
    // The move lever is still on, so it is the load that brings the bell down here, 150 pixels in
    // about 22 steps.
    EXPECT_EQ(bell.y, 300);
    // Emptied it rises; filled again, it spills again.
    world->Vars.Assign("anythingbell = false");
    Steps(30);
    ASSERT_EQ(bell.y, 150);
    world->Vars.Assign("anythingbell = true");
    Steps(2);
    EXPECT_EQ(world->Vars.ValueText("spills"), "2");
}

TEST_F(Bell, LockedItKeepsWhatIsPutIn)
{
    Levers(false, true, false);
    TBell& bell = MakeBell();
    Steps(30);
    ASSERT_EQ(bell.Tilt, 6);
    // Locked before the next step can see the contents; one step with both unlocked and filled
    // would start the swing back.
    world->Vars.Assign("belllockswitch = true");
    world->Vars.Assign("anythingbell = true");
    world->Vars.Assign("bakingbell = true");
    Steps(30);
    EXPECT_EQ(bell.Tilt, 6);
    EXPECT_EQ(world->Vars.ValueText("spills"), "0");
    EXPECT_TRUE(world->Vars.Test("bakingbell = true"));
    EXPECT_EQ(bell.PictureIndex(), 7);
}

TEST_F(Bell, PullingTheRopeTipsTheHighBellAndTheLowBellForgetsThePull)
{
    Levers(true, false, false);
    TBell& bell = MakeBell();
    Steps(2);
    world->Vars.Assign("pullrope = true");
    Steps(1);
    EXPECT_FALSE(bell.Settled);
    // The rope acts at once, from 8 to 9 in a single step, whereas the flip lever spends its first
    // step deciding.
    EXPECT_EQ(bell.SwingCount, TBell::kRestCount + 1);
    EXPECT_TRUE(world->Vars.Test("pullrope = true"));
    // Low, the rope is out of reach.
    world->Vars.Assign("bellmoveswitch = false");
    // Long enough to reach the lower stop, where the pull is cleared; otherwise it would wait
    // there and tip the bell once it was raised.
    Steps(30);
    EXPECT_TRUE(world->Vars.Test("pullrope = false"));
}

TEST_F(Bell, OnAMapTooSmallForItsCellsItStillMoves)
{
    // The new map replaces the usual one, so the cells to block or open may not exist; the travel
    // must go on without them.
    MakeMap(4, 4);
    Levers(false, false, false);
    TBell& bell = MakeBell(50, 100);
    Steps(20);
    EXPECT_EQ(bell.y, 100);
    world->Vars.Assign("bellmoveswitch = true");
    Steps(20);
    EXPECT_EQ(bell.y, 50);
}

TEST_F(Bell, WithoutItsPicturesItDrawsNothingAndSaysSoInTheLog)
{
    // Removed before the bell is made, since the constructor loads the pictures and writes the log
    // line captured here.
    std::filesystem::remove(dir_ / "Art16" / "Bell02.vsp");
    SetLogEnabled(true);
    testing::internal::CaptureStderr();
    Levers(true, false, false);
    TBell& bell = MakeBell();
    const std::string log = testing::internal::GetCapturedStderr();
    SetLogEnabled(false);
    EXPECT_NE(log.find("Bell02"), std::string::npos) << log;
    EXPECT_EQ(bell.BellFrames, 0);
    FillImage(ScreenImage(), 0);
    Steps(3);
    bell.draw();
    bell.drawstatus();
    EXPECT_EQ(ScreenImage().at(240, 150), 0);
}

TEST_F(Bell, AShortSetShowsOnlyTheFramesItHas)
{
    WriteSet("Bell02", 3, 0x3000, 96, 128);
    Levers(false, true, true);
    TBell& tipped = MakeBell();
    world->Vars.Assign("anythingbell = true");
    // The index is not cut down to the three frames present: it still says 7, so the drawing has
    // to check it against the frame count.
    ASSERT_EQ(tipped.PictureIndex(), 7);
    FillImage(ScreenImage(), 0);
    tipped.draw();
    tipped.drawstatus();
    EXPECT_EQ(ScreenImage().at(tipped.x, tipped.y), 0);
    // Upright, frame 2 of the three is there.
    Levers(true, false, false);
    TBell& upright = MakeBell();
    Steps(2);
    ASSERT_EQ(upright.PictureIndex(), 2);
    FillImage(ScreenImage(), 0);
    upright.draw();
    upright.drawstatus();
    EXPECT_EQ(ScreenImage().at(upright.x, upright.y), FrameColour(0x3000, 2));
}

TEST_F(Bell, DrawsItsRopesUpFromAboveItsTop)
{
    tPlayer& hero = PlaceHero(600, 500);
    (void)hero;
    Levers(true, false, false);
    TBell& bell = MakeBell(200, 300);
    Steps(1);
    // With the view at the origin, world and screen coordinates are the same, so the pixels below
    // can be worked out from the bell's x and y.
    gView.x = gView.y = 0;
    FillImage(ScreenImage(), 0);
    bell.drawstatus();
    const uint16_t rope = FrameColour(0x3100, 0);
    // Left rope at x - 38, right at x + 31, from y - 58 up to the top of the screen.
    EXPECT_EQ(ScreenImage().at(240 - 38, 200 - 59), rope);
    EXPECT_EQ(ScreenImage().at(240 + 31 + 7, 1), rope);
    EXPECT_EQ(ScreenImage().at(240 - 38, 200 - 57), FrameColour(0x3000, 2));
    // One pixel left of the left rope, x = 201 against 202, shows that the rope does not start
    // further out.
    EXPECT_NE(ScreenImage().at(240 - 39, 100), rope);
}

TEST_F(Bell, WorksWithoutAHero)
{
    Levers(true, false, false);
    TBell& bell = MakeBell();
    gBellChoice.item = 907;
    gBellChoice.rearmCountdown = 3;
    // Five steps outlast the countdown of 3. Both the offer and the countdown must run out even
    // when there is nobody to show a message to or to arm.
    Steps(5);
    bell.draw();
    bell.drawstatus();
    EXPECT_EQ(gBellChoice.item, 0);
    EXPECT_EQ(gBellChoice.rearmCountdown, 0);
}

TEST_F(Bell, TheItemChoiceAsksTheArmedHeroToOpenTheBellScreenOnce)
{
    tPlayer& hero = PlaceHero(600, 500);
    Levers(true, false, false);
    MakeBell();
    gBellChoice.item = 908;
    hero.ItemRequestArmed = true;
    // The constructor does the whole job: it drops the old offer, asks the hero and starts the
    // countdown, before any step has run.
    TBellInv& choice = Add<TBellInv>();
    EXPECT_EQ(choice.kind, kind::BellChoice);
    EXPECT_EQ(gBellChoice.item, 0);
    EXPECT_TRUE(hero.ItemScreenRequest);
    EXPECT_EQ(gBellChoice.rearmCountdown, TBellInv::kRearmSteps);
    // The screen opens: the hero is disarmed until the bell counts the ten steps down.
    hero.ItemScreenRequest = false;
    hero.ItemRequestArmed = false;
    Steps(1);
    EXPECT_EQ(CountKind(kind::BellChoice), 0);
    // A second choice during the countdown asks nothing, since the hero is disarmed, and does not
    // start the countdown afresh.
    Add<TBellInv>();
    EXPECT_FALSE(hero.ItemScreenRequest);
    // Starts at 1 because one step has already run since the countdown began.
    int steps = 1;
    while (!hero.ItemRequestArmed && steps < 20) {
        Steps(1);
        ++steps;
    }
    EXPECT_EQ(steps, TBellInv::kRearmSteps);
}

TEST_F(Bell, TheItemChoiceWithoutAHeroAsksNothing)
{
    gBellChoice.item = 909;
    TBellInv& choice = Add<TBellInv>();
    (void)choice;
    EXPECT_EQ(gBellChoice.item, 0);
    // Without a hero the old offer is still dropped, but no countdown starts, as nobody has to be
    // armed again.
    EXPECT_EQ(gBellChoice.rearmCountdown, 0);
    Steps(1);
    EXPECT_EQ(CountKind(kind::BellChoice), 0);
}

} // namespace

} // namespace scenerytest

} // namespace tarvek
