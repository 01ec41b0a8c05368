/*
 * Checks the people who stand, dance or walk a path and who talk when the hero presses Space
 * beside them. The choice of line and picture is tested first through plain functions with tables
 * of numbers. The rest runs in a world where hooks replace the reading of talk files and the
 * showing of text, recording which entries were asked for and what was shown. The last test builds
 * each kind of person from a list of words, as the factory does.
 */
#include "actors/HeroFixture.h"

#include "actors/hero/Contacts.h"
#include "actors/people/MakePeople.h"
#include "actors/people/TDancingFool.h"
#include "actors/people/tPerson.h"
#include "actors/people/tScriptedPerson.h"
#include "levels/Factory.h"
#include "platform/KeyCodes.h"
#include "platform/Random.h"
#include "world/Kinds.h"

namespace tarvek {

namespace {

using namespace herotest;

// In the rows with an ordered range the result is first plus roll, raised to 1 if it is lower. So
// 0..4 with roll 3 gives 3, not 4: the result is raised, not the start of the range. A reversed
// range falls back to 1, and the last row sits at the top of the type, where adding one would
// overflow.
TEST(PersonLine, PicksInsideTheRangeAndNeverEntryZero)
{
    struct Case {
        int32_t first, last, roll, line;
    };
    const Case cases[] = {
        {3, 5, 0, 3}, {3, 5, 2, 5},  // the range, both ends
        {0, 4, 0, 1}, {0, 4, 3, 3},  // entry 0 becomes 1
        {0, 0, 0, 1},                // a range of entry 0 only still says 1
        {5, 3, 0, 1},                // last before first
        {-4, 2, 1, 1},               // below 1
        {2, 2, 0, 2},
        {INT32_MAX, INT32_MAX, 0, INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PersonLine(c.first, c.last, c.roll), c.line) << c.first << ".." << c.last << " roll " << c.roll;
}

// The counter divided by the delay, wrapped at the number of pictures: 47 / 3 is 15, the last of
// 16, and 48 / 3 is 16, which wraps to 0. With no pictures the answer is -1, which also avoids a
// division by zero.
TEST(DancingFool, LoopsEveryPictureAtItsDelay)
{
    struct Case {
        int32_t counter, delay, count, picture;
    };
    const Case cases[] = {
        {0, 3, 16, 0}, {2, 3, 16, 0}, {3, 3, 16, 1}, {47, 3, 16, 15}, {48, 3, 16, 0}, // one loop of 16
        {5, 0, 16, 5}, {7, -2, 4, 3},                                                  // a delay below 1 is 1
        {9, 1, 1, 0},                                                                  // one picture stays
        {4, 2, 0, -1},                                                                 // no pictures: none
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDancingFool::PictureAt(c.counter, c.delay, c.count), c.picture)
            << c.counter << " / " << c.delay << " of " << c.count;
}

// A set is cut into four equal blocks, one per facing. Facing 2 of 16 frames starts at 8; walking
// with counter 19 and delay 5 adds 3 and gives 11, and counter 20 wraps back to 8. Of 17 frames a
// block is still 4, so the last frame is left out. Standing ignores the counter.
TEST(ScriptedPerson, TakesAQuarterOfItsSetPerFacing)
{
    struct Case {
        int32_t count, facing;
        bool standing;
        int32_t anim, delay, picture;
    };
    const Case cases[] = {
        {16, 0, true, 9, 5, 0},    {16, 1, true, 9, 5, 4},   {16, 3, true, 0, 5, 12}, // standing: the block's first
        {16, 1, false, 10, 5, 6},  {16, 2, false, 19, 5, 11}, {16, 2, false, 20, 5, 8}, // walking wraps in the block
        {16, 0, false, 3, 0, 3},   // delay 0 counts as 1
        {17, 1, false, 0, 1, 4},   // a leftover frame is never used
        {3, 0, true, 0, 1, -1},    {3, 2, false, 4, 1, -1}, // under four frames: nothing to show
    };
    for (const Case& c : cases)
        EXPECT_EQ(tScriptedPerson::PictureFor(c.count, c.facing, c.standing, c.anim, c.delay), c.picture)
            << c.count << " frames, facing " << c.facing << (c.standing ? " standing" : " walking");
}

class People : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        WriteSet("villager", 16, 0x4000, 32, 48);
        WriteSet("tiny", 3, 0x4100, 10, 10);
        // Connects the real contact check to the hero's step; the talk and blocking tests depend
        // on it.
        gHeroHooks().checkHits = CheckContacts;
        // Stands in for the talk file. Each text is padded with spaces to show that it gets
        // trimmed, and entry 4 is nothing but spaces, which serves as the empty line.
        gPeopleHooks().readTalkLine = [this](std::string_view file, int32_t entry) {
            asked.push_back(entry);
            return entry == 4 ? std::string("   ") : "  " + std::string(file) + " says " + std::to_string(entry) + " ";
        };
        gPeopleHooks().showTalk = [this](std::string_view text) { talked.emplace_back(text); };
        // A fixed seed keeps the random choice of lines the same from run to run.
        SeedRandom(3);
    }

    void TearDown() override
    {
        // The hooks hold a pointer to this test object, so they must be dropped before it goes
        // away.
        gPeopleHooks() = PeopleHooks{};
        HeroFixture::TearDown();
    }

    // The world takes ownership; the reference stays good for as long as the person is in it.
    tPerson& AddPerson(int32_t px, int32_t py, std::string_view statement, int32_t first, int32_t last)
    {
        auto made = std::make_unique<tPerson>("villager", px, py, statement, "folk", first, last);
        tPerson& p = *made;
        world->Objects.Add(std::move(made));
        return p;
    }

    std::vector<int32_t> asked;
    std::vector<std::string> talked;
};

TEST_F(People, APersonIsHalfItsPictureAndKindThirteen)
{
    tPerson& p = AddPerson(200, 200, "", 1, 1);
    EXPECT_EQ(p.kind, kind::Blocker);
    EXPECT_EQ(p.width, 16);
    EXPECT_EQ(p.height, 24);
    EXPECT_EQ(p.ImageCount, 16);
    // Starts far above the 0 that a talk sets, so the first talk has no wait.
    EXPECT_EQ(p.TalkCount, 100);
}

TEST_F(People, CountersLeftRunningForEverStayValid)
{
    tPerson& p = AddPerson(200, 200, "", 1, 1);
    // Adding one here would overflow, which is undefined for signed numbers. The talk count stays
    // at its top, since falling to 0 would look like a talk just held, while the animation
    // counters may simply start again.
    p.TalkCount = INT32_MAX;
    p.AnimCounter = INT32_MAX;
    p.calc();
    EXPECT_EQ(p.TalkCount, INT32_MAX);
    EXPECT_EQ(p.AnimCounter, 0);
    TDancingFool d("villager", 100, 100, "", "folk", 3, 1, 1);
    d.DanceCounter = INT32_MAX;
    d.calc();
    EXPECT_EQ(d.DanceCounter, 0);
}

TEST_F(People, SpaceBesideAPersonRunsItsStatementAndSaysALineOfItsRange)
{
    // The hero's box reaches up to 221, just inside the whole picture, which ends at 224.
    PlaceHero(200, 236);
    tPerson& p = AddPerson(200, 200, "metfolk = 1", 2, 3);
    Step();
    EXPECT_TRUE(talked.empty()) << "no key, no talk";
    HeldKeys().insert(vk::Space);
    Step();
    ASSERT_EQ(talked.size(), 1u);
    // Either end of the range may come up, so both are accepted; the next check ties the text to
    // the entry the person remembers.
    EXPECT_TRUE(talked[0] == "folk says 2" || talked[0] == "folk says 3") << talked[0];
    EXPECT_EQ(talked[0], "folk says " + std::to_string(p.CurrentLine)) << "trimmed, the entry it chose";
    EXPECT_TRUE(world->Vars.Test("metfolk = 1"));
    EXPECT_EQ(p.TalkCount, 0);
    EXPECT_GT(hero->AttackBlockTimer, 0) << "the talk key does not swing the sword";
    EXPECT_EQ(p.width, 16) << "back to its resting size";
    // Held on, the next step is too soon; the one after talks again.
    Step();
    EXPECT_EQ(talked.size(), 1u);
    Step();
    EXPECT_EQ(talked.size(), 2u);
    for (int32_t entry : asked)
        EXPECT_TRUE(entry == 2 || entry == 3) << entry;
}

TEST_F(People, TheTalkReachesTheWholePictureNotOnlyTheRestingSize)
{
    // The hero's 16 x 30 box at y 232 reaches up to 217: inside the whole 48-high picture
    // (down to 224), clear of the resting half (down to 212).
    PlaceHero(200, 232);
    tPerson& p = AddPerson(200, 200, "", 1, 1);
    // Proves the setup: at its resting size the person is not touched, so a talk can only come
    // from the larger reach.
    EXPECT_FALSE(hero->overlaps(p));
    HeldKeys().insert(vk::Space);
    Step();
    EXPECT_EQ(talked.size(), 1u);
}

TEST_F(People, AnEmptyLineShowsNothingButTheStatementStillRuns)
{
    PlaceHero(200, 236);
    tPerson& p = AddPerson(200, 200, "asked = true", 4, 4);
    HeldKeys().insert(vk::Space);
    Step();
    EXPECT_TRUE(talked.empty());
    // The entry was read, so the silence comes from its blank text and not from a talk that did
    // not happen.
    EXPECT_EQ(asked, std::vector<int32_t>{4});
    EXPECT_TRUE(world->Vars.Test("asked = true"));
    EXPECT_EQ(p.TalkCount, 0);
}

TEST_F(People, APersonFarAwayDoesNotTalk)
{
    PlaceHero(100, 100);
    AddPerson(300, 300, "far = 1", 1, 1);
    HeldKeys().insert(vk::Space);
    Step(3);
    EXPECT_TRUE(talked.empty());
    EXPECT_FALSE(world->Vars.Test("far = 1"));
}

TEST_F(People, APersonStopsTheHero)
{
    PlaceHero(140, 200);
    AddPerson(200, 200, "", 1, 1);
    HeldKeys().insert(vk::Right);
    Step(60);
    // 200 less 8 is the left edge of the person's 16-pixel body.
    EXPECT_LT(hero->x, 200 - 8) << "the hero never walks through the person";
    EXPECT_GT(hero->x, 150) << "but walks up to it";
    const int32_t stopped = hero->x;
    // More steps with the key still down show that the hero has really stopped and is not creeping
    // forward.
    Step(10);
    EXPECT_EQ(hero->x, stopped);
}

TEST_F(People, AScriptedPersonWalksItsPathAndArrivesAtEveryPoint)
{
    // Speed 2 over odd distances: each step stops on the point rather than past it.
    const PathPoint path[] = {{205, 100}, {205, 95}};
    tScriptedPerson p("villager", 100, 100, "", "folk", 1, path, 2, 3);
    // With this set the person goes on to the next point by itself; the next test leaves it off
    // and has to call NextPos.
    p.FollowPath = true;
    p.calc();
    EXPECT_EQ(p.x, 102);
    EXPECT_EQ(p.Facing, 1);
    EXPECT_EQ(p.Picture / 4, 1) << "a picture of the right-facing block";
    // From 100 to 205 at speed 2 takes 53 steps, the last cut to one pixel, and the 5 pixels up
    // take 3 more. Sixty leave time to stand at the end.
    for (int i = 0; i < 60; ++i)
        p.calc();
    EXPECT_EQ(p.x, 205);
    EXPECT_EQ(p.y, 95);
    EXPECT_EQ(p.PathIndex, 1) << "the last point is kept";
    EXPECT_TRUE(p.AtPos());
    EXPECT_EQ(p.Facing, 2);
    EXPECT_EQ(p.Picture, 8) << "standing: the first picture of the up block";
}

TEST_F(People, AScriptedPersonOnlyMovesOnWhenTold)
{
    const PathPoint path[] = {{104, 100}, {104, 110}};
    tScriptedPerson p("villager", 100, 100, "", "folk", 1, path, 1, 1);
    for (int i = 0; i < 10; ++i)
        p.calc();
    EXPECT_TRUE(p.AtPos());
    EXPECT_EQ(p.y, 100) << "waits at the first point";
    // The path has two points, so the second call has nowhere to go and must leave the index at 1.
    p.NextPos();
    p.NextPos();
    EXPECT_EQ(p.PathIndex, 1) << "never past the last point";
    for (int i = 0; i < 10; ++i)
        p.calc();
    EXPECT_EQ(p.y, 110);
}

TEST_F(People, TooFewPicturesDrawNothingAndNeverDivideByZero)
{
    const PathPoint path[] = {{110, 100}};
    // Three frames cannot be split over four facings, and a delay of 0 would divide by zero if
    // used as it is. The dancer's set does not exist, so it has no pictures at all.
    tScriptedPerson walker("tiny", 100, 100, "", "folk", 1, path, 1, 0);
    TDancingFool dancer("missing", 100, 100, "", "folk", 0, 1, 1);
    for (int i = 0; i < 5; ++i) {
        walker.calc();
        dancer.calc();
    }
    EXPECT_EQ(walker.Picture, -1);
    // Drawing has to cope with the picture number -1; getting through both calls is the check.
    walker.draw();
    dancer.draw();
    EXPECT_EQ(dancer.ImageCount, 0);
    EXPECT_EQ(dancer.width, 0);
}

TEST_F(People, TheFactoryRowsReadTheirArguments)
{
    // The slots are global, so a copy is kept and put back on the last line.
    FactorySlots& slots = gFactorySlots();
    const FactorySlots saved = slots;
    slots.person = MakePerson;
    slots.dancer = MakeDancer;
    slots.scriptedPerson = MakeScriptedPerson;
    bool matched = false;

    const std::vector<std::string> person{"person", "villager", "100", "120", "met = 1", "folk", "3", "5"};
    auto made = MakeByTypeWord(person, matched);
    ASSERT_TRUE(matched);
    auto* p = dynamic_cast<tPerson*>(made.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(p->y, 120);
    EXPECT_EQ(p->Statement, "met = 1");
    EXPECT_EQ(p->TalkFile, "folk");
    EXPECT_EQ(p->FirstLine, 3);
    EXPECT_EQ(p->LastLine, 5);
    EXPECT_EQ(p->kind, kind::Blocker);

    const std::vector<std::string> dancer{"dancer", "villager", "10", "20", "", "disco", "4", "1", "2"};
    // Assigning here destroys the person made before, so the earlier plain pointer must not be
    // used from now on.
    made = MakeByTypeWord(dancer, matched);
    auto* d = dynamic_cast<TDancingFool*>(made.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FrameDelay, 4);
    EXPECT_EQ(d->FirstLine, 1);
    EXPECT_EQ(d->LastLine, 2);
    EXPECT_EQ(d->kind, kind::Blocker);

    // An odd number left over is no point.
    const std::vector<std::string> walker{"scriptedperson", "villager", "10", "20", "walked = 1", "folk", "2",
                                          "1", "5", "30", "20", "30", "60", "99"};
    // After the talk line come speed 1 and delay 5, then pairs of coordinates. Five numbers
    // remain, which makes two points, and the 99 is dropped.
    made = MakeByTypeWord(walker, matched);
    auto* w = dynamic_cast<tScriptedPerson*>(made.get());
    ASSERT_NE(w, nullptr);
    // One talk line is given, and it serves as both ends of the range.
    EXPECT_EQ(w->FirstLine, 2);
    EXPECT_EQ(w->LastLine, 2);
    EXPECT_EQ(w->Speed, 1);
    EXPECT_EQ(w->FrameDelay, 5);
    ASSERT_EQ(w->PathCount, 2);
    EXPECT_EQ(w->Path[1].x, 30);
    EXPECT_EQ(w->Path[1].y, 60);
    EXPECT_TRUE(w->FollowPath);
    slots = saved;
}

} // namespace

} // namespace tarvek
