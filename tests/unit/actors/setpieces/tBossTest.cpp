// The boss: its choice of attack by the hero's place, its aim and frame order, the strike, the
// fireball and the lightning each made on time, the hits it takes, the bounded search for a free
// place, its bolts and fireballs, the introduction, and the farewell that sets "vacalive" and
// loads its room again by the room's script name while the boss itself stays valid.

#include "actors/setpieces/SetPieceFixture.h"

#include "actors/hero/Contacts.h"
#include "actors/tBoss.h"
#include "actors/tBolt.h"
#include "actors/tFireball.h"

namespace tarvek {

namespace setpiecetest {

namespace {

TEST(BossRules, TheHerosPlaceChoosesTheAttack)
{
    struct Case {
        int32_t dx, dy;
        uint8_t state;
    };
    for (const Case c : {Case{0, 0, BossAttack}, Case{40, 0, BossAttack}, Case{49, 0, BossAttack},
                         Case{35, -35, BossAttack}, Case{50, 0, BossLightning}, Case{29, 300, BossLightning},
                         Case{-300, -29, BossLightning}, Case{30, 300, BossFire}, Case{36, 36, BossFire},
                         Case{-200, 200, BossFire}, Case{300, -30, BossFire}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        EXPECT_EQ(BossDecision(c.dx, c.dy), c.state);
    }
}

TEST(BossRules, ItAimsAtTheHeroAndADiagonalHeroIsAimedAtSideways)
{
    struct Case {
        int32_t dx, dy, aim;
    };
    // dx, dy are the boss's place less the hero's: a hero below gives a negative dy.
    for (const Case c : {Case{0, -10, 2}, Case{3, 10, 8}, Case{-10, 3, 6}, Case{10, -3, 4}, Case{5, 5, 4},
                         Case{-5, -5, 6}, Case{-5, 5, 6}, Case{5, -5, 4}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        EXPECT_EQ(BossAim(c.dx, c.dy), c.aim);
    }
}

TEST(BossRules, ItsSetsRunDownLeftRightUpInBlocksOfSeven)
{
    struct Case {
        int32_t aim, step, index;
    };
    for (const Case c : {Case{2, 1, 0}, Case{2, 6, 5}, Case{4, 1, 7}, Case{4, 6, 12}, Case{6, 1, 14}, Case{6, 6, 19},
                         Case{8, 1, 21}, Case{8, 6, 26}}) {
        SCOPED_TRACE(testing::Message() << c.aim << " " << c.step);
        EXPECT_EQ(BossFrameIndex(c.aim, c.step), c.index);
    }
}

TEST(BossRules, BoltsFlyTwentyPixelsAStepInTheirCompassDirection)
{
    const std::array<std::array<int32_t, 2>, 8> steps{
        {{0, -20}, {20, -20}, {20, 0}, {20, 20}, {0, 20}, {-20, 20}, {-20, 0}, {-20, -20}}};
    for (int32_t d = 1; d <= 8; ++d)
        EXPECT_EQ(tbolt::StepOf(d), steps[static_cast<size_t>(d - 1)]) << d;
}

class Boss : public SetPieceFixture {
protected:
    tBoss& MakeBoss(int32_t bx = 300, int32_t by = 300)
    {
        tBoss& boss = Add<tBoss>();
        boss.IntroPending = false;
        boss.moveto(bx, by);
        return boss;
    }

    // Steps until the predicate holds, at most `limit`; the steps taken.
    template <typename F> int StepsUntil(F done, int limit)
    {
        int n = 0;
        while (!done() && n < limit) {
            Steps(1);
            ++n;
        }
        return n;
    }
};

TEST_F(Boss, ItIsMadeAsTheRoomExpectsIt)
{
    tBoss& boss = Add<tBoss>();
    EXPECT_EQ(boss.x, 300);
    EXPECT_EQ(boss.y, 300);
    EXPECT_EQ(boss.width, 32);
    EXPECT_EQ(boss.height, 96);
    EXPECT_EQ(boss.hitPoints, 700);
    EXPECT_EQ(boss.BossState, BossMove);
    EXPECT_EQ(boss.kind, 0);
    EXPECT_TRUE(boss.IntroPending);
    EXPECT_EQ(boss.AttackFrames.Count(), 28);
    EXPECT_EQ(boss.LightningFrames.Count(), 16);
}

TEST_F(Boss, TheIntroductionSpeaksTwiceAndPutsTheHeroBeforeTheBoss)
{
    tPlayer& h = PlaceHero(500, 400, false);
    tBoss& boss = Add<tBoss>();
    Steps(1);
    ASSERT_EQ(dialogue.size(), 2u);
    EXPECT_EQ(dialogue[0].rfind("So what do we have here?", 0), 0u);
    EXPECT_EQ(dialogue[1], "Still here? You are either very brave or very foolish, Very well, prepare for your defeat! ");
    EXPECT_FALSE(boss.IntroPending);
    EXPECT_EQ(h.x, 300);
    EXPECT_EQ(h.y, 220);
    Steps(5);
    EXPECT_EQ(dialogue.size(), 2u);
}

TEST_F(Boss, CloseByItStrikesAfterSixPicturesOnTheHerosSide)
{
    PlaceHero(340, 300, false);
    tBoss& boss = MakeBoss();
    boss.BossState = BossDecide;
    Steps(1);
    EXPECT_EQ(boss.BossState, BossAttack);
    EXPECT_EQ(boss.AimDirection, 6);
    auto strikes = [&] {
        int n = 0;
        for (tField* f : ObjectsOf<tField>())
            n += f->kind == kind::MonsterHit && f->owner == &boss;
        return n;
    };
    // An action every 125 ms of game time (five steps): six pictures, then the strike.
    const int steps = 1 + StepsUntil([&] { return strikes() > 0; }, 100);
    EXPECT_EQ(steps, 35);
    tField* strike = ObjectsOf<tField>().at(0);
    EXPECT_EQ(strike->x, 330);
    EXPECT_EQ(strike->y, 300);
    EXPECT_EQ(strike->width, 50);
    EXPECT_EQ(strike->Damage, 10);
    EXPECT_EQ(boss.BossState, BossMove);
    EXPECT_EQ(boss.AnimStep, 1);
}

TEST_F(Boss, InLineItChargesASecondAndSendsEightBolts)
{
    PlaceHero(310, 500, false);
    tBoss& boss = MakeBoss();
    boss.BossState = BossDecide;
    const int steps = StepsUntil([&] { return !ObjectsOf<tbolt>().empty(); }, 100);
    EXPECT_EQ(steps, 1000 / tBoss::kStepMs);
    auto bolts = ObjectsOf<tbolt>();
    ASSERT_EQ(bolts.size(), 8u);
    for (tbolt* b : bolts) {
        EXPECT_EQ(b->kind, kind::BossBolt);
        EXPECT_EQ(b->Damage, 15);
    }
    EXPECT_EQ(Played("avaclit.wav"), 1);
    EXPECT_EQ(boss.BossState, BossMove);
}

TEST_F(Boss, FarAndOffLineItThrowsAFireballBesideItself)
{
    PlaceHero(600, 500, false);
    tBoss& boss = MakeBoss();
    boss.BossState = BossDecide;
    const int steps = StepsUntil([&] { return boss.fireball != nullptr; }, 100);
    // Every 175 ms (seven steps): six pictures, then the throw.
    EXPECT_EQ(steps, 49);
    ASSERT_EQ(ObjectsOf<tfireball>().size(), 1u);
    tfireball* ball = ObjectsOf<tfireball>()[0];
    EXPECT_EQ(ball, boss.fireball);
    EXPECT_EQ(ball->kind, kind::BossFireball);
    EXPECT_EQ(ball->Damage, 60);
    // Diagonal: aimed sideways, so it starts 48 pixels to the right; added at the end of the
    // list, it makes its first homing step in the same walk.
    EXPECT_EQ(ball->x, 348 + 3);
    EXPECT_EQ(ball->y, 300 + 3);
    EXPECT_EQ(Played("avacfire.wav"), 1);
}

TEST_F(Boss, EveryHitOfAStepCountsAndHitsWhileHurtOrVanishingDoNothing)
{
    PlaceHero(600, 500, false);
    tBoss& boss = MakeBoss();
    boss.BossState = BossWait;
    boss.LastTick = 1000000; // waits on
    tfireball& a = Add<tfireball>();
    tfireball& b = Add<tfireball>();
    a.moveto(300, 300);
    b.moveto(305, 310);
    a.Damage = b.Damage = 60;
    Add<tField>(kind::HeroHit, 300, 300, 16, 16, 5, 5, nullptr);
    Steps(1);
    EXPECT_EQ(boss.hitPoints, 700 - 60 - 60 - 5);
    EXPECT_EQ(boss.BossState, BossHurt);
    EXPECT_EQ(Played("avachit.wav"), 2);
    // A new hit finds the boss hurt and does nothing; the spent balls have gone out by then.
    Add<tField>(kind::HeroHit, 300, 300, 16, 16, 5, 5, nullptr);
    Steps(1);
    EXPECT_EQ(boss.hitPoints, 575);
    EXPECT_TRUE(ObjectsOf<tfireball>().empty());
    boss.BossState = BossMove;
    boss.AnimStep = 1;
    Add<tField>(kind::HeroHit, 300, 300, 16, 16, 5, 5, nullptr);
    Steps(1);
    EXPECT_EQ(boss.hitPoints, 575);
}

TEST_F(Boss, HurtItBacksAwayAndAfterTheLastPictureReappearsWithoutVanishing)
{
    PlaceHero(200, 200, false);
    tBoss& boss = MakeBoss();
    boss.BossState = BossHurt;
    boss.AnimStep = 3;
    const int steps = StepsUntil([&] { return boss.BossState != BossHurt; }, 200);
    EXPECT_EQ(boss.BossState, BossMove);
    EXPECT_EQ(boss.AnimStep, 7);
    // Four pictures, two pixels away from the hero on each axis each time.
    EXPECT_EQ(boss.x, 308);
    EXPECT_EQ(boss.y, 308);
    EXPECT_EQ(steps, 5 * 7);
    StepsUntil([&] { return boss.BossState != BossMove; }, 20);
    EXPECT_EQ(boss.BossState, BossWait);
    EXPECT_EQ(boss.AnimStep, 1);
    EXPECT_EQ(Played("avacwarp.wav"), 1);
    // The new place lies in the map's upper-left quarter, and its box is free.
    EXPECT_LT(boss.x, 30 * 32 / 2);
    EXPECT_LT(boss.y, 20 * 32 / 2);
}

TEST_F(Boss, TheSearchForAFreePlaceGivesUpWhereThereIsNone)
{
    const TBox box{-13, 10, 13, 36};
    EXPECT_FALSE(FindBossPlace(nullptr, box, 0, 0, tBoss::kPlaceTries));
    for (int32_t r = 0; r < 20; ++r)
        for (int32_t c = 0; c < 30; ++c)
            Set(c, r, kWall);
    EXPECT_FALSE(FindBossPlace(world->LevelMap.get(), box, 0, 0, tBoss::kPlaceTries));
    PlaceHero(600, 500, false);
    tBoss& boss = MakeBoss(123, 234);
    boss.AnimStep = 7;
    Steps(5);
    EXPECT_EQ(boss.BossState, BossWait);
    EXPECT_EQ(boss.x, 123);
    EXPECT_EQ(boss.y, 234);
    Set(5, 5, kFloor);
    Set(5, 6, kFloor);
    const auto place = FindBossPlace(world->LevelMap.get(), box, 0, 0, 100000);
    ASSERT_TRUE(place);
    EXPECT_EQ(TestBox(place->x, place->y, box, world->LevelMap.get(), 8), kBoxFree);
}

TEST_F(Boss, ABoltAtTheMapsEdgeMovesOnAndOnePastItGoes)
{
    tBoss& boss = MakeBoss();
    tbolt& bolt = Add<tbolt>(3, boss.LightningFrames);
    bolt.moveto(30 * 32, 100);
    EXPECT_EQ(bolt.AnimFrame, 1);
    Steps(1);
    EXPECT_EQ(bolt.x, 30 * 32 + 20);
    EXPECT_EQ(bolt.AnimFrame, 2);
    Steps(1);
    EXPECT_TRUE(ObjectsOf<tbolt>().empty());
}

TEST_F(Boss, AFireballHomesInAndGoesOutOnASolidTile)
{
    PlaceHero(400, 300, false);
    tfireball& ball = Add<tfireball>();
    ball.moveto(200, 200);
    Steps(1);
    EXPECT_EQ(ball.x, 203);
    EXPECT_EQ(ball.y, 203);
    Set(6, 6, kWall);
    ball.moveto(6 * 32 + 16, 6 * 32 + 16);
    Steps(1);
    EXPECT_TRUE(ObjectsOf<tfireball>().empty());
}

TEST_F(Boss, ABoltOrAFireballThatReachesTheHeroHurtsHimOnceAndGoesOut)
{
    gHeroHooks().checkHits = CheckContacts;
    tBoss& boss = MakeBoss(100, 100);
    boss.BossState = BossWait;
    boss.LastTick = 1000000;
    for (bool bolt : {true, false}) {
        SCOPED_TRACE(bolt ? "bolt" : "fireball");
        tPlayer& h = PlaceHero(400, 300, false);
        const int32_t before = h.HitPoints;
        if (bolt) {
            tbolt& b = Add<tbolt>(5, boss.LightningFrames);
            b.moveto(400, 300);
            b.Damage = 15;
        } else {
            tfireball& f = Add<tfireball>();
            f.moveto(400, 300);
            f.Damage = 6;
        }
        Steps(2);
        EXPECT_LT(h.HitPoints, before);
        EXPECT_TRUE(ObjectsOf<tbolt>().empty());
        EXPECT_TRUE(ObjectsOf<tfireball>().empty());
        world->Objects.RemoveLater(&h);
        Steps(1);
    }
}

TEST_F(Boss, DefeatedItSaysFarewellSetsVacaliveAndItsRoomIsLoadedAgain)
{
    ASSERT_TRUE(world->LoadLevel("Bossroom", 0, 0, 0, nullptr, false));
    world->SwitchLevel();
    ASSERT_EQ(world->Info.Map, "holyroom");
    tPlayer& h = PlaceHero(500, 400, false);
    tBoss& boss = MakeBoss();
    boss.BossState = BossWait;
    boss.LastTick = 1000000;
    boss.hitPoints = 60;
    tfireball& ball = Add<tfireball>();
    ball.moveto(300, 300);
    ball.Damage = 60;
    Pauses().clear();
    Steps(1);
    EXPECT_TRUE(world->Vars.Test("vacalive = 1"));
    ASSERT_EQ(dialogue.size(), 2u);
    EXPECT_EQ(dialogue[0].rfind("Vedizaza: You fight well", 0), 0u);
    EXPECT_EQ(dialogue[1].rfind("Princess Deriz: Help me!", 0), 0u);
    EXPECT_EQ(Played("vleave.wav"), 1);
    // Two pauses of a second, then the vortex's pictures each held long enough to be seen.
    ASSERT_EQ(Pauses().size(), 26u);
    EXPECT_EQ(Pauses()[0], 1000);
    EXPECT_EQ(Pauses()[2], 40);
    // The boss is gone from the walks; the room waits to be put in place again by its script's
    // name, with the hero as the one a teleport moves.
    EXPECT_EQ(ObjectsOf<tBoss>().size(), 0u);
    ASSERT_TRUE(world->LevelPending());
    EXPECT_EQ(world->Player, &h);
    EXPECT_EQ(world->TransitionKind, 0);
    EXPECT_EQ(world->Info.LevelFile, "Bossroom");
    EXPECT_TRUE(world->Vars.Test("escaped = true"));
    world->SwitchLevel();
    EXPECT_EQ(CountKind(kind::Hero), 1);
}

TEST_F(Boss, WithoutAHeroItWaitsWithItsIntroduction)
{
    tBoss& boss = Add<tBoss>();
    Steps(10);
    EXPECT_TRUE(boss.IntroPending);
    EXPECT_TRUE(dialogue.empty());
    EXPECT_EQ(boss.CurrentTick, 0);
}

} // namespace

} // namespace setpiecetest

} // namespace tarvek
