// The hero's swing with its roll forced: damage, critical hits and the miss in every facing; the
// bushes each facing cuts; the block timer that cancels a swing; the heal spell's failure sound;
// the level-up cap; the leap's landing points and the throws that follow a diagonal walk or a leap.

#include "actors/HeroFixture.h"

#include "media/FakeAudio.h"
#include "media/SoundList.h"
#include "platform/KeyCodes.h"
#include "platform/Random.h"

#include <algorithm>

namespace tarvek {

namespace herotest {
namespace {

class HeroAttack : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        gSound.available = gSound.on = true;
        // Every effect asked for is noted; none loads.
        gSoundList = std::make_unique<tsoundlist>([this](std::string_view name, SoundBuffer&) {
            played.emplace_back(name);
            return false;
        });
    }
    void TearDown() override
    {
        gSoundList.reset();
        HeroFixture::TearDown();
    }

    static std::shared_ptr<TItemRecord> Sword()
    {
        auto sword = std::make_shared<TItemRecord>();
        sword->Cutting = 1;
        sword->FrameMultiplier = 1;
        sword->Power = 10;
        sword->DamageRange = 1; // the damage draw adds 0
        sword->HitLifetime = 2;
        sword->HitOffset = {{{1, 40}, {30, 11}, {-2, -20}, {-31, 12}}};
        sword->HitSize = {{{20, 21}, {22, 23}, {24, 25}, {26, 27}}};
        return sword;
    }

    // A seed whose first draw of 0..99 is r.
    static uint64_t SeedFor(int32_t r)
    {
        for (uint64_t seed = 1;; ++seed) {
            SeedRandom(seed);
            if (Random(100) == r)
                return seed;
        }
    }

    // Steps the swing through, the generator seeded afresh before each step (the swing's strike
    // is the only draw).
    void Swing(uint64_t seed)
    {
        for (int i = 0; i < 12 && (i == 0 || hero->action == hero->AttackAction); ++i) {
            SeedRandom(seed);
            Step();
        }
    }

    bool Played(const std::string& name) const { return std::find(played.begin(), played.end(), name) != played.end(); }

    std::vector<std::string> played;
    FakeAudioScope audio_;
};

TEST_F(HeroAttack, TheRollDecidesDamageCriticalAndMissInEveryFacing)
{
    struct Roll {
        int32_t r;
        bool field;
        int32_t damage; // power 10 + attack 3, or 15 + 3 on a critical
    };
    const Roll rolls[] = {{0, true, 13}, {89, true, 13}, {90, false, 0}, {91, true, 18}, {99, true, 18}};
    const auto sword = Sword();
    for (const Roll& roll : rolls)
        for (uint8_t facing = 0; facing < 4; ++facing) {
            SCOPED_TRACE(testing::Message() << "r " << roll.r << ", facing " << int{facing});
            world->Objects.ClearAll();
            tPlayer& p = PlaceHero(300, 300);
            p.SetAttackItem(sword);
            p.Facing = facing;
            p.changeaction(p.AttackAction);
            Swing(SeedFor(roll.r));
            EXPECT_TRUE(OnFoot(p));
            const auto fields = ObjectsOf<tField>();
            ASSERT_EQ(fields.size(), roll.field ? 1u : 0u);
            if (!roll.field)
                continue;
            const tField& f = *fields[0];
            EXPECT_EQ(f.kind, 2);
            EXPECT_EQ(f.Damage, roll.damage);
            EXPECT_EQ(f.x, 300 + sword->HitOffset[facing].x);
            EXPECT_EQ(f.y, 300 + sword->HitOffset[facing].y);
            EXPECT_EQ(f.width, sword->HitSize[facing].x);
            EXPECT_EQ(f.height, sword->HitSize[facing].y);
        }
}

TEST_F(HeroAttack, EachFacingCutsItsTwoTiles)
{
    // A bush the hero can stand in, so no wall test moves it during the swing.
    constexpr int32_t kSoftBush = 30;
    TTile soft = Record(kSoftBush, 1);
    soft.Cuttable = 1;
    soft.CutCount = 1;
    soft.CutList[0] = kCutBush;
    tiles.Store(soft);
    struct Case {
        uint8_t facing;
        std::vector<std::pair<int32_t, int32_t>> cut; // tiles cut, of a bush on every tile
    };
    // The hero at (208, 272), tile (6, 8). Facing down the first tile is 64 below the centre,
    // facing up the centre's own; both then one tile right of the hit point. Facing right and
    // left the hit point's tile, then the one below it.
    const Case cases[] = {
        {0, {{6, 10}, {7, 9}}},
        {1, {{7, 8}, {7, 9}}},
        {2, {{6, 8}, {7, 7}}},
        {3, {{5, 8}, {5, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.facing});
        world->Objects.ClearAll();
        MakeMap(30, 20);
        for (int32_t r = 0; r < 20; ++r)
            for (int32_t col = 0; col < 30; ++col)
                Set(col, r, kSoftBush);
        tPlayer& p = PlaceHero(208, 272);
        p.SetAttackItem(Sword());
        p.Facing = c.facing;
        p.changeaction(p.AttackAction);
        Swing(SeedFor(0));
        std::vector<std::pair<int32_t, int32_t>> cut;
        for (int32_t r = 0; r < 20; ++r)
            for (int32_t col = 0; col < 30; ++col)
                if (Cell(col, r) == kCutBush)
                    cut.emplace_back(col, r);
        std::sort(cut.begin(), cut.end());
        auto expected = c.cut;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(cut, expected);
    }
    // A blade that does not cut leaves the bushes.
    world->Objects.ClearAll();
    tPlayer& p = PlaceHero(208, 272);
    auto blunt = Sword();
    blunt->Cutting = 0;
    p.SetAttackItem(blunt);
    p.Facing = 1;
    p.changeaction(p.AttackAction);
    Swing(SeedFor(0));
    EXPECT_EQ(Cell(7, 8), kSoftBush);
}

TEST_F(HeroAttack, TheBlockTimerCancelsASwingOnItsFirstCall)
{
    tPlayer& p = PlaceHero(300, 300);
    p.SetAttackItem(Sword());
    p.AttackBlockTimer = 3; // each step counts it down before the action runs
    p.changeaction(p.AttackAction);
    Step(); // the switch: 2 left
    ASSERT_EQ(p.action, p.AttackAction);
    p.ActionsEnabled = false;
    Step(); // 1 left when the swing's call sees it: cancelled
    EXPECT_EQ(p.AttackBlockTimer, 0);
    EXPECT_TRUE(OnFoot(p));
    EXPECT_TRUE(p.ActionsEnabled);
    EXPECT_TRUE(ObjectsOf<tField>().empty());
    // Without the timer the swing runs.
    Step(); // the walk turns into standing
    p.changeaction(p.AttackAction);
    Swing(SeedFor(0));
    EXPECT_EQ(ObjectsOf<tField>().size(), 1u);
}

TEST_F(HeroAttack, HealMagicPlaysItsFailureSoundWithoutEnoughMagic)
{
    struct Case {
        int32_t cost;
        bool heals;
    };
    for (const Case& c : {Case{50, false}, Case{20, true}}) {
        SCOPED_TRACE(c.cost);
        world->Objects.ClearAll();
        played.clear();
        tPlayer& p = PlaceHero(200, 200);
        auto spell = std::make_shared<TItemRecord>();
        spell->Ammo = c.cost;
        spell->FrameMultiplier = 1;
        spell->UseSound = "heal.wav";
        spell->FailSound = "fizzle.wav";
        p.SetHealMagicItem(spell);
        p.HitPoints = 10;
        p.changeaction(p.HealMagicAction);
        Step(6);
        EXPECT_TRUE(OnFoot(p));
        EXPECT_EQ(Played("heal.wav"), c.heals);
        EXPECT_EQ(Played("fizzle.wav"), !c.heals);
        EXPECT_EQ(p.HitPoints, c.heals ? 10 + 2 + 7 : 10);
        EXPECT_EQ(p.MagicPoints, c.heals ? 0 : 20);
    }
}

TEST_F(HeroAttack, LevelsStopAtThirteen)
{
    gHeroHooks().readLevelTable = [](std::string_view) -> std::optional<std::vector<std::string>> {
        std::vector<std::string> lines;
        for (int level = 1; level <= 14; ++level)
            for (const std::string& line : {"lvl: " + std::to_string(level), std::string("defence 2"),
                                            std::string("attack 3"), "hp " + std::to_string(40 + level),
                                            std::string("mp 20"), std::string("unused 0"),
                                            "next " + std::to_string(100 * level)})
                lines.push_back(line);
        return lines;
    };
    tPlayer& p = PlaceHero(200, 200);
    struct Case {
        int32_t level, expected;
    };
    for (const Case& c : {Case{11, 12}, Case{12, 13}, Case{13, 13}}) {
        SCOPED_TRACE(c.level);
        played.clear();
        p.Level = c.level;
        p.Experience = p.NextExperience = 5000;
        Step();
        EXPECT_EQ(p.Level, c.expected);
        EXPECT_EQ(Played("LevelUp.wav"), c.expected != c.level);
    }
}

TEST_F(HeroAttack, TheLeapLandsWhereItsFourPointsAreClear)
{
    // The landing test tries the box at (x + 7, y - 36), (x + 3, y - 36), (x + 3, y + 10) and
    // (x + 7, y + 10). A wall tile touching just one of those boxes at its outer corner holds
    // the fall; one pixel further off it does not. y is the position after the first falling
    // step (4 pixels).
    struct Case {
        const char* what;
        int32_t x, y;
        int32_t col, row; // the wall tile
        bool lands;
    };
    const Case cases[] = {
        {"(x + 3, y - 36): top left corner (x - 10, y - 26)", 201, 217, 5, 5, false},
        {"(x + 3, y - 36): one pixel right of it", 202, 217, 5, 5, true},
        {"(x + 7, y - 36): top right corner (x + 20, y - 26)", 300, 217, 10, 5, false},
        {"(x + 7, y - 36): one pixel left of it", 299, 217, 10, 5, true},
        {"(x + 3, y + 10): bottom left corner (x - 10, y + 46)", 201, 274, 5, 10, false},
        {"(x + 3, y + 10): one pixel right of it", 202, 274, 5, 10, true},
        {"(x + 7, y + 10): bottom right corner (x + 20, y + 46)", 300, 274, 10, 10, false},
        {"(x + 7, y + 10): one pixel above it", 300, 273, 10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->Objects.ClearAll();
        MakeMap(30, 20);
        tPlayer& p = PlaceHero(c.x, c.y - 4);
        Set(c.col, c.row, kWall);
        Pauses().clear();
        p.changeaction(p.LeapAction);
        Step(); // the switch
        ASSERT_EQ(p.action, p.LeapAction);
        ASSERT_EQ(p.StepY, 1);
        Step(); // StepY 2: four pixels down, then the landing test
        EXPECT_EQ(p.y, c.lands ? c.y - 4 : c.y);
        EXPECT_EQ(Pauses().size(), c.lands ? 1u : 0u);
    }
}

TEST_F(HeroAttack, AThrowGoesTheWayOfTheLastStep)
{
    // Down-left: the later direction sets the step, so the rock flies straight down. After a
    // leap the step keeps the fall's speed and the rock flies fast downwards.
    struct Case {
        const char* what;
        bool leap;
    };
    for (const Case& c : {Case{"after walking down-left", false}, Case{"after a leap", true}}) {
        SCOPED_TRACE(c.what);
        world->Objects.ClearAll();
        MakeMap(30, 20);
        HeldKeys().clear();
        ActionKeyLatch = AttackKeyLatch = 0;
        tPlayer& p = PlaceHero(300, 100);
        if (c.leap) {
            for (int32_t col = 0; col < 30; ++col) {
                Set(col, 5, kLedge);
                Set(col, 6, kCliff);
                Set(col, 7, kCliff);
            }
            p.y = 4 * 32 + 8;
            for (int i = 0; i < 200 && !(OnFoot(p) && !p.Leaping && i > 2); ++i)
                Step();
            Step(2); // the walk the leap ends in turns into standing
            ASSERT_GT(p.StepY, 1);
        } else {
            Hold(vk::Left);
            Hold(vk::Down);
            Step(3);
            Release(vk::Left);
            Release(vk::Down);
            Step();
            EXPECT_EQ(p.Facing, 0);
            EXPECT_EQ(p.StepX, 0);
            EXPECT_EQ(p.StepY, 1);
        }
        const int32_t stepY = p.StepY;
        p.Carrying = true;
        CreateImage(p.CarriedImage, 8, 8);
        Hold(vk::Space);
        for (int i = 0; i < 20 && ObjectsOf<tThrowItem>().empty(); ++i)
            Step();
        const auto thrown = ObjectsOf<tThrowItem>();
        ASSERT_EQ(thrown.size(), 1u);
        EXPECT_EQ(thrown[0]->SpeedX, 0);
        EXPECT_EQ(thrown[0]->SpeedY, 8 * stepY);
        Release(vk::Space);
    }
}

} // namespace
} // namespace herotest
} // namespace tarvek
