/*
 * Puts monsters through a small world and checks what they do: a definition is installed, hero and
 * monster are placed, the world is stepped, and the running action, position or counters are
 * compared with expected values. Several cases run one step before they arrange their situation,
 * so that the monster's first step is already behind it. The hero is parked far away where its
 * nearness would disturb the result. Direction choice, money rolls and factory arguments are
 * checked by calling their functions directly, without stepping.
 */
#include "actors/WorldAccess.h"
#include "platform/KeyCodes.h"
#include "actors/monsters/MonsterDrop.h"
#include "actors/monsters/behaviours/Directions.h"
#include "actors/monsters/MonsterFixture.h"

#include <functional>

namespace tarvek {

namespace monstertest {

namespace {

using herotest::kWater;

// Each candidate is a direction, whether it is free, and a value to compare; the flag asks for the
// largest value instead of the smallest. Ties follow no plain ranking: right beats down when those
// two tie alone, yet down wins once left ties with them. A blocked direction loses even with the
// better value, as with 4 at 0 against 6 at 9, and 0 is the answer when no direction is free.
TEST(MonsterDirections, TieBreakTakesTheLastOfLeftRightDownUpButRightOverDown)
{
    struct Case {
        const char* what;
        std::vector<DirCandidate> candidates;
        bool largest;
        int32_t expected;
    };
    const std::vector<Case> cases{
        {"all four tie: up is last", {{4, true, 5}, {6, true, 5}, {2, true, 5}, {8, true, 5}}, false, 8},
        {"only down and right free and tied: right", {{2, true, 5}, {6, true, 5}, {8, false, 1}}, false, 6},
        {"down, right and left tied: down", {{2, true, 5}, {6, true, 5}, {4, true, 5}}, false, 2},
        {"smallest wins", {{4, true, 1}, {6, true, 5}, {8, true, 3}}, false, 4},
        {"largest wins", {{4, true, 1}, {6, true, 5}, {8, true, 3}}, true, 6},
        {"blocked ones never", {{4, false, 0}, {6, true, 9}}, false, 6},
        {"none free", {{4, false, 0}, {6, false, 0}}, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDirection(c.candidates, c.largest), c.expected) << c.what;
}

class MonsterTest : public MonsterFixture {};

TEST_F(MonsterTest, AWandererNeverLeavesTheGroundKindItStartedOn)
{
    Install(Slime());
    // A pond of water in the middle of grass.
    for (int32_t r = 5; r < 12; ++r)
        for (int32_t c = 5; c < 15; ++c)
            Set(c, r, kWater);
    // Tile 10, 8 lies inside the pond of columns 5 to 14 and rows 5 to 11, and the walker's tile
    // 2, 2 lies on the grass. The extra 16 puts each in the middle of its 32-pixel tile.
    tMonster& swimmer = Place(10 * 32 + 16, 8 * 32 + 16);
    tMonster& walker = Place(2 * 32 + 16, 2 * 32 + 16);
    for (int i = 0; i < 400; ++i) {
        Step();
        // Checked after every step, since a monster that crossed the edge and came back would pass
        // a check made only at the end.
        ASSERT_EQ(TileRecordAt(swimmer.x, swimmer.y)->GroundKind, kGroundWater) << "step " << i;
        ASSERT_NE(TileRecordAt(walker.x, walker.y)->GroundKind, kGroundWater) << "step " << i;
    }
    EXPECT_EQ(Running(swimmer), "wander");
    // The factor 65536 lifts the 3 above the low 16 bits, so one number carries two values.
    EXPECT_EQ(swimmer.terrainCode, 3u * 65536u + kNoGroundNeeded);
}

// Each row arranges a situation, runs the given number of steps and names the action that must
// then be running. Steps taken inside the arrange function are not part of that number.
TEST_F(MonsterTest, BehaviourTransitions)
{
    struct Case {
        const char* situation;
        std::function<void(MonsterTest&, tMonster&)> arrange;
        int steps;
        const char* next;
    };
    // Lays a hit of the hero's right on the monster, so that the next step finds them overlapping.
    // It is declared before the table because the rows that deal damage capture it by reference.
    const auto field = [this](tMonster& m, int32_t damage) {
        world->Objects.Add(std::make_unique<tField>(kind::HeroHit, m.x, m.y, 20, 20, 2, damage, hero));
    };
    const std::vector<Case> cases{
        {"hero far away: keeps wandering", [](MonsterTest&, tMonster&) {}, 20, "wander"},
        {"hero within sight: chase",
         [this](MonsterTest&, tMonster& m) { hero->moveto(m.x + 120, m.y); }, 2, "chase"},
        {"chasing, hero within attack range: jump attack",
         [this](MonsterTest&, tMonster& m) {
             // A chase has to be running first: at 120 pixels the hero is seen, and two steps are
             // enough to start it, as the row above shows. Only then does the move to 20 pixels
             // bring the hero into attack range.
             hero->moveto(m.x + 120, m.y);
             Step(2);
             hero->moveto(m.x + 20, m.y);
         },
         1, "jump attack"},
        {"chasing, hero beyond sight: default",
         [this](MonsterTest&, tMonster& m) {
             hero->moveto(m.x + 120, m.y);
             Step(2);
             // 400 across and 300 down is 500 pixels away in a straight line, which is out of
             // sight.
             hero->moveto(m.x + 400, m.y + 300);
         },
         1, "wander"},
        {"jump attack done: default",
         [this](MonsterTest&, tMonster& m) {
             hero->moveto(m.x + 120, m.y);
             Step(2);
             hero->moveto(m.x + 20, m.y);
             Step(1);
             // The hero leaves while the jump is still running. If it stayed close, the end of the
             // jump could lead to another attack or chase instead of the default behaviour.
             hero->moveto(m.x + 400, m.y + 300);
         },
         8, "wander"},
        {"hit by the sword: hit", [&](MonsterTest&, tMonster& m) { field(m, 5); }, 1, "hit"},
        {"hit reaction done, the hero out of sight (lost track): chase",
         [&](MonsterTest&, tMonster& m) {
             field(m, 5);
             Step(1);
         },
         6, "chase"},
        {"more hits than the threshold: run away",
         [&](MonsterTest&, tMonster& m) {
             // Three earlier hits are put in by hand, so the field's hit is the fourth. With the
             // single hit of the row above, the same reaction ends in a chase.
             m.hitsTaken = 3;
             field(m, 5);
             Step(1);
         },
         6, "run away"},
        {"fled far enough and the flee time out: default",
         [this](MonsterTest&, tMonster& m) {
             // Fleeing is started directly and its time set to zero, so the row need not earn it
             // through hits or wait it out.
             m.changeaction(m.RunAwayAction);
             m.fleeTimer = 0;
             Step(1);
             // The distance comes from moving the hero away, not from letting the monster run.
             hero->moveto(m.x + 400, m.y + 300);
         },
         2, "wander"},
        {"no hit points left: death",
         [&](MonsterTest&, tMonster& m) { field(m, 30); }, 1, "death"},
    };
    // The world is emptied and filled again for each row, so no hit count, timer or leftover field
    // reaches the next one.
    for (const Case& c : cases) {
        world->Objects.ClearAll();
        Install(Slime());
        PlaceHero(14 * 32, 15 * 32);
        // Out of sight during the first step, so each row starts from a monster that has not
        // noticed the hero.
        hero->moveto(700, 600);
        tMonster& m = Place(8 * 32, 8 * 32);
        Step(1);
        c.arrange(*this, m);
        Step(c.steps);
        EXPECT_EQ(Running(m), c.next) << c.situation;
    }
}

TEST_F(MonsterTest, TalkNeedsTheHeroFacingItAndGoesBackAfterTheLine)
{
    Install(Slime());
    PlaceHero(14 * 32, 15 * 32);
    tMonsterInfo info;
    info.talkFile = "slime.talk";
    info.canTalk = true;
    info.currentTalkLine = 2;
    info.firstTalkLine = 2;
    info.lastTalkLine = 2;
    tMonster& m = Place(8 * 32, 8 * 32, info);
    m.aggressive = false; // stays on the spot while the hero walks up
    m.speed = 0;
    hero->moveto(m.x + 20, m.y);
    hero->Facing = 1; // looking away
    Hold(vk::Space);
    // Space is down and the hero is near enough, so only the direction it looks in can be holding
    // the talk back.
    Step(2);
    EXPECT_NE(Running(m), "talk");
    hero->Facing = 3;
    Step(1);
    ASSERT_EQ(Running(m), "talk");
    // The key is let go before the line ends, so that exactly one talk is to be expected below.
    Release(vk::Space);
    Step(4 * 6 + 1);
    EXPECT_EQ(shown, std::vector<std::string>{"hello"});
    EXPECT_EQ(talkLines, std::vector<int32_t>{2});
    EXPECT_EQ(Running(m), "wander");
    // The hero stands to the right, and the monster turned that way to talk.
    EXPECT_EQ(m.talkFacing, 1);
}

// Counts the calls of the contact check between two attacks. Rate 0 waits 125 calls and rate 4
// waits 45, so four points of rate take 80 calls off the wait.
TEST_F(MonsterTest, ContactAttacksWaitByTheAttackRate)
{
    for (const auto& [rate, wait] : {std::pair{0, 125}, std::pair{4, 45}}) {
        world->Objects.ClearAll();
        MonsterDef d = Slime();
        d.attackRate = static_cast<uint16_t>(rate);
        Install(d);
        PlaceHero(14 * 32, 15 * 32);
        tMonster& m = Place(8 * 32, 8 * 32);
        Step(1);
        hero->moveto(m.x, m.y);
        // Higher than both waits, so the very first call attacks and restarts the timer from a
        // known point.
        m.attackTimer = 200;
        m.checkhitwithtalk(); // an attack: the timer starts again
        ASSERT_EQ(m.NewAction, m.AttackAction);
        // No step runs here to take up the new action, so it is cleared by hand; otherwise the
        // loop would end before its first call.
        m.NewAction = nullptr;
        int calls = 0;
        // The attacking call is counted too, so 125 means that the 125th call attacks. The limit
        // of 500 ends the loop if no attack comes.
        while (m.NewAction != m.AttackAction && calls < 500) {
            m.checkhitwithtalk();
            ++calls;
        }
        EXPECT_EQ(calls, wait) << "attack rate " << rate;
    }
}

TEST_F(MonsterTest, DamageFromFieldsAndMissilesNotWhileReeling)
{
    Install(Slime());
    PlaceHero(14 * 32, 15 * 32);
    hero->moveto(700, 600);
    tMonster& m = Place(8 * 32, 8 * 32);
    Step(1);
    world->Objects.Add(std::make_unique<tField>(kind::HeroHit, m.x, m.y, 20, 20, 3, 5, hero));
    Step(1);
    EXPECT_EQ(m.hitPoints, 25);
    EXPECT_EQ(m.lastDamage, 5);
    EXPECT_TRUE(m.reeling);
    Step(1); // the field is still there, but the monster reels
    EXPECT_EQ(m.hitPoints, 25);

    Step(60); // reel over and the guard time out
    ASSERT_FALSE(m.reeling);
    std::array<Image, 16> images{};
    // The world owns the missile, and the plain pointer is kept just to look at it after the step.
    auto* bolt = static_cast<tProjectile*>(world->Objects.Add(
        std::make_unique<tGenericProjectile>(m.x, m.y, 0, 0, images, "bolt", false, 7, 16, 16)));
    Step(1);
    // 30 hit points less 5 from the field and 7 from the bolt leave 18.
    EXPECT_EQ(m.hitPoints, 18);
    EXPECT_TRUE(bolt->HitFlag || !world->Objects.Contains(bolt));
    // One for the field and one for the bolt: the step spent reeling inside the field added no
    // hit.
    EXPECT_EQ(m.hitsTaken, 2);
}

TEST_F(MonsterTest, DeathGivesExperienceRunsItsStatementOnceAndFreesAtTheSafePoint)
{
    Install(Slime());
    PlaceHero(14 * 32, 15 * 32);
    hero->moveto(800, 600);
    // Experience is measured as a gain over this value, so the hero's starting amount does not
    // matter.
    const int32_t experienceBefore = hero->Experience;
    tMonster& m = Place(8 * 32, 8 * 32, {}, "slimedead = true");
    Step(1);
    world->Objects.Add(std::make_unique<tField>(kind::HeroHit, m.x, m.y, 20, 20, 2, 99, hero));
    hero->moveto(m.x + 100, m.y); // within sight: the hero is its enemy
    Step(1);
    ASSERT_EQ(Running(m), "death");
    // 99 damage against 30 hit points stops at 0 and does not go negative.
    EXPECT_EQ(m.hitPoints, 0);
    // The 12 points arrive in the step in which the death begins, not when the body is removed.
    // They are compared again at the end to show that they were not given twice.
    EXPECT_EQ(hero->Experience, experienceBefore + 12);
    int steps = 0;
    // It asks for its removal in its own calc and is freed only at the step's flush.
    while (!ObjectsOf<tMonster>().empty() && steps < 100) {
        // One step is spelled out in its parts, because the state between the calculation and the
        // flush has to be looked at.
        world->Objects.SortByY();
        world->Objects.CalcAll();
        // Copied before the flush, which frees the monster; the reference must not be read after
        // that. The loop then ends because the world holds no monster.
        const bool asked = m.remove;
        if (asked)
            EXPECT_EQ(ObjectsOf<tMonster>().size(), 1u); // queued, still whole for the rest of the step
        world->Objects.FlushRemovals();
        if (asked)
            EXPECT_TRUE(ObjectsOf<tMonster>().empty());
        ++steps;
    }
    EXPECT_LT(steps, 100);
    EXPECT_TRUE(world->Vars.Test("slimedead = true"));
    EXPECT_EQ(hero->Experience, experienceBefore + 12);
}

// The rows sit on both ends of each band of maximum hit points: 1 to 20, 21 to 70 and 71 to 130
// each have their own set and range of worth, while 0 and 131 drop nothing.
TEST_F(MonsterTest, MoneyByMaximumHitPoints)
{
    struct Case {
        int32_t maxHp;
        const char* set;
        int32_t low, high;
    };
    for (const Case& c : {Case{1, "$01", 1, 20}, Case{20, "$01", 1, 20}, Case{21, "$02", 19, 48},
                          Case{70, "$02", 19, 48}, Case{71, "$03", 71, 100}, Case{130, "$03", 71, 100},
                          Case{131, "", 0, 0}, Case{0, "", 0, 0}}) {
        // The same seed for each row makes the counts repeatable. With a chance of 26 in 100 the
        // usual spread over 2000 rolls is about 20, so the allowed 80 is roughly four times that.
        SeedRandom(11);
        int dropped = 0;
        for (int i = 0; i < 2000; ++i)
            if (auto drop = RollMoney(c.maxHp)) {
                ++dropped;
                ASSERT_EQ(drop->set, c.set) << c.maxHp;
                ASSERT_GE(drop->worth, c.low) << c.maxHp;
                ASSERT_LE(drop->worth, c.high) << c.maxHp;
            }
        if (*c.set == '\0')
            EXPECT_EQ(dropped, 0) << c.maxHp;
        else
            EXPECT_NEAR(dropped, 520, 80) << c.maxHp; // 26 in 100 of 2000
    }
}

TEST_F(MonsterTest, PatrolWalksItsWaypointsAndTurnsRoundWhenPushed)
{
    MonsterDef d = Slime();
    d.defaultBehaviour = 4;
    d.startBehaviour = 4;
    // With no sight the hero cannot draw the monster off its route.
    d.sightRange = 0;
    Install(d);
    PlaceHero(14 * 32, 15 * 32);
    hero->moveto(800, 600);
    tMonster& m = Place(5 * 32, 5 * 32);
    const int32_t sx = m.x;
    const int32_t sy = m.y;
    Step(1);
    Step(40);
    // The first leg is 64 pixels, two tiles, and after 41 steps it is done and the leg downwards
    // has begun.
    EXPECT_EQ(m.x, sx + 64) << "first leg along x";
    EXPECT_GT(m.y, sy);
    const int32_t y = m.y;
    m.y -= 10; // pushed back
    Step(2);
    // Had it simply resumed its leg downwards, y would have grown from the pushed position. A
    // smaller y shows that it turned round.
    EXPECT_LT(m.y, y - 10) << "going back toward the first waypoint";
    EXPECT_EQ(Running(m), "patrol");
}

TEST_F(MonsterTest, RefusedFilesMakeNoMonster)
{
    MonsterDef d = Slime();
    // The sprite name climbs out of its folder, and that alone must refuse the definition: the
    // pop-up test makes a monster under the same name from a valid one.
    d.blocks[0].sprite = "../escape";
    Install(d);
    tMonsterInfo info;
    info.name = "slime";
    EXPECT_FALSE(MakeMonster(info, ""));
    info.name = "nobody";
    EXPECT_FALSE(MakeMonster(info, ""));
}

// The same eight arguments are read twice. As a person, 3 and 5 become the range of lines and the
// last word the loop flag; as a monster, only the 3 is taken, as the current line, and the rest
// keep their defaults. A list that ends after the position gives a monster that cannot talk.
TEST_F(MonsterTest, FactoryArgumentsFillTheStartRecord)
{
    const std::vector<std::string> person{"guard", "100", "200", "shop", "guard.talk", "3", "5", "true"};
    const tMonsterInfo p = MonsterInfoFromArgs(person, true);
    EXPECT_EQ(p.name, "guard");
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    EXPECT_EQ(p.itemScript, "shop");
    EXPECT_TRUE(p.canTalk);
    EXPECT_EQ(p.currentTalkLine, 3);
    EXPECT_EQ(p.firstTalkLine, 3);
    EXPECT_EQ(p.lastTalkLine, 5);
    EXPECT_TRUE(p.loopTalk);
    EXPECT_FALSE(p.reacts);
    const tMonsterInfo m = MonsterInfoFromArgs(person, false);
    EXPECT_EQ(m.currentTalkLine, 3);
    EXPECT_EQ(m.firstTalkLine, 0);
    EXPECT_EQ(m.lastTalkLine, 0);
    EXPECT_FALSE(m.loopTalk);
    EXPECT_TRUE(m.reacts);
    const std::vector<std::string> plain{"slime", "10", "20"};
    EXPECT_FALSE(MonsterInfoFromArgs(plain, false).canTalk);
}

TEST_F(MonsterTest, APopUpRunsItsStartBehaviourButFinishesAHit)
{
    MonsterDef def = Slime();
    def.defaultBehaviour = 5; // stands when left alone
    def.sightRange = 0;
    Install(def);
    PlaceHero(14 * 32, 15 * 32);
    hero->moveto(800, 600);
    tMonsterInfo info;
    info.name = "slime";
    info.x = 8 * 32;
    info.y = 8 * 32;
    auto made = MakeMonster(info, "", true);
    ASSERT_TRUE(made);
    // Taken before ownership passes to the world. Moving the pointer does not move the monster, so
    // the reference stays valid.
    tMonster& m = *made;
    world->Objects.Add(std::move(made));
    const int32_t startX = m.x, startY = m.y;
    Step(20);
    // Forced to wander every step, where a placed one would stand.
    EXPECT_TRUE(m.x != startX || m.y != startY);
    world->Objects.Add(std::make_unique<tField>(kind::HeroHit, m.x, m.y, 20, 20, 0, 5, hero));
    Step(1);
    EXPECT_EQ(m.hitPoints, 25);
    EXPECT_EQ(Running(m), "hit");
    EXPECT_TRUE(m.reeling);
    // The reaction runs to its end instead of being forced back to the wander every step, so
    // the monster stops reeling and can be hurt again.
    int steps = 0;
    while (m.reeling && steps < 200) {
        Step(1);
        ++steps;
    }
    ASSERT_FALSE(m.reeling);
    Step(60);
    world->Objects.Add(std::make_unique<tField>(kind::HeroHit, m.x, m.y, 20, 20, 0, 5, hero));
    Step(1);
    EXPECT_EQ(m.hitPoints, 20);
}

TEST_F(MonsterTest, TouchingTheHeroOnItsFirstStepPushesItTwentyRight)
{
    MonsterDef def = Slime();
    // Without speed of its own, any change of place must come from the contact with the hero.
    def.speed = 0;
    def.sightRange = 0;
    def.defaultBehaviour = 5;
    def.startBehaviour = 5;
    Install(def);
    PlaceHero(8 * 32, 8 * 32);
    tMonster& first = Place(hero->x, hero->y - 10);
    Step(1);
    EXPECT_EQ(first.x, hero->x + 20);
    // Only on the first step: later touches hold it where it was.
    tMonster& later = Place(12 * 32, 8 * 32);
    // Uses up the first step 128 pixels away from the hero, so that the touch below is a later
    // one.
    Step(1);
    later.moveto(hero->x, hero->y + 10);
    const int32_t x = later.x;
    Step(1);
    EXPECT_EQ(later.x, x);
}

} // namespace

} // namespace monstertest

} // namespace tarvek
