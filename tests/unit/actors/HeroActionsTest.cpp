#include "actors/HeroFixture.h"

#include "platform/KeyCodes.h"
#include "platform/Random.h"

namespace tarvek {

namespace herotest {
namespace {

class HeroActions : public HeroFixture {
protected:
    static std::shared_ptr<TItemRecord> Sword()
    {
        auto sword = std::make_shared<TItemRecord>();
        sword->Cutting = 1;
        sword->FrameMultiplier = 1;
        sword->Power = 5;
        sword->DamageRange = 4;
        sword->HitLifetime = 2;
        for (auto& size : sword->HitSize)
            size = {20, 20};
        sword->HitOffset = {{{0, 40}, {30, 10}, {0, -20}, {-30, 10}}};
        return sword;
    }
    static std::shared_ptr<TItemRecord> FireBolt()
    {
        auto bolt = Sword();
        bolt->Casting = true;
        bolt->Cutting = 0;
        bolt->Ammo = 5;
        bolt->ProjectileSprite = "bolt";
        bolt->ProjectileKind = 1;
        bolt->ProjectileSize = {16, 16};
        return bolt;
    }
    // A ledge along row 5 over a cliff face in rows 6 and 7.
    void MakeCliff(int32_t cols)
    {
        for (int32_t c = 0; c < cols; ++c) {
            Set(c, 5, kLedge);
            Set(c, 6, kCliff);
            Set(c, 7, kCliff);
        }
    }
};

TEST_F(HeroActions, RunsFasterWhileTheRunKeyIsHeld)
{
    tPlayer& p = PlaceHero(200, 200);
    Hold(vk::Right);
    Step();
    Hold('X');
    Step(2); // the request, then the switch
    EXPECT_TRUE(p.RunMode);
    EXPECT_EQ(p.action, p.RunAction);
    const int32_t x0 = p.x;
    Step(3);
    EXPECT_EQ(p.x - x0, 3 * 7);
    Release('X');
    Step(2);
    EXPECT_FALSE(p.RunMode);
    EXPECT_TRUE(OnFoot(p));
}

TEST_F(HeroActions, SpaceWhileMovingKeepsTheHeroStanding)
{
    tPlayer& p = PlaceHero(200, 200);
    Step(2);
    EXPECT_EQ(p.action, p.WaitAction);
    EXPECT_EQ(p.BodyFrame.at(0, 0), FrameColour(0x1300, 0));
    Hold(vk::Space);
    Hold(vk::Left);
    Step(5);
    EXPECT_EQ(p.action, p.WaitAction);
    EXPECT_EQ(p.x, 200);
    Release(vk::Space);
    Step(3);
    EXPECT_TRUE(OnFoot(p));
    EXPECT_LT(p.x, 200);
    EXPECT_EQ(p.Facing, 3);
}

// In "bell04" the liftable stone at column 12, row 4 pushes the teleport down 50 pixels, one a
// drawn frame, before the stone gives way to its replacement and the hero stands again.
TEST_F(HeroActions, TheStoneBesideTheBellsTeleportSlidesItDownFrameByFrame)
{
    CreateImage(ScreenImage(), 640, 480);
    gHeroHooks().levelName = [] { return std::string("bell04"); };
    auto made = std::make_unique<tobj>();
    made->kind = kind::WarpPlain;
    made->x = 200;
    made->y = 100;
    tobj* teleport = world->Objects.Add(std::move(made));
    tPlayer& p = PlaceHero(12 * 32 + 16, 2 * 32 + 16);
    Set(12, 4, kRock);
    Hold(vk::Down);
    Step(2);
    Release(vk::Down);
    Step(2);
    ASSERT_TRUE(p.CanLift);
    const int before = presenter_.presents;
    Hold(vk::Space);
    Step(4);
    Release(vk::Space);
    EXPECT_EQ(teleport->y, 150);
    EXPECT_EQ(presenter_.presents - before, 50);
    EXPECT_EQ(Cell(12, 4), kFloor);
    EXPECT_FALSE(p.Carrying);
    ScreenImage() = Image{};
}

TEST_F(HeroActions, LiftsCarriesAndThrowsARock)
{
    // Facing down, the probe is at (x - 3, y + 50).
    tPlayer& p = PlaceHero(6 * 32 + 16, 4 * 32 + 16);
    Set(6, 6, kRock);
    Hold(vk::Down);
    Step(2); // from standing to walking, then one step down: StepY 1
    Release(vk::Down);
    Step(2);
    ASSERT_TRUE(p.CanLift);
    Hold(vk::Space);
    Step(2);
    EXPECT_EQ(p.action, p.PickUpAction);
    Step(30);
    EXPECT_TRUE(p.Carrying);
    EXPECT_EQ(Cell(6, 6), kFloor);
    EXPECT_TRUE(world->Vars.Test("Rock3 = true"));
    EXPECT_EQ(p.HeldFrame.at(0, 0), 0x2000 + kRock);
    EXPECT_TRUE(OnFoot(p));
    // Holding Space does not throw at once: the key must be pressed again.
    Step(5);
    EXPECT_TRUE(p.Carrying);
    Release(vk::Space);
    Step();
    Hold(vk::Space);
    Step(2);
    EXPECT_EQ(p.action, p.ThrowAction);
    EXPECT_FALSE(p.Carrying);
    Release(vk::Space);
    Step(4);
    auto thrown = ObjectsOf<tThrowItem>();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->SpeedX, 0);
    EXPECT_EQ(thrown[0]->SpeedY, 8);
    const int32_t startY = thrown[0]->y;
    EXPECT_EQ(startY, p.y + 32 + 16); // one step of flight at twice the speed
    // The arc: the height offset grows by the shared fall counter each step until it is
    // -20 or more, where the rock comes down.
    int32_t steps = 1;
    while (!p.ItemLanded && steps < 40) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(p.LandedY, startY + 8 * 16);
    EXPECT_TRUE(ObjectsOf<tThrowItem>().empty());
    EXPECT_TRUE(p.LiftAnimating);
    EXPECT_EQ(gFallCounter, 0);
}

TEST_F(HeroActions, AThrowAgainstAWallBreaksAtTheWall)
{
    tPlayer& p = PlaceHero(6 * 32 + 16, 4 * 32 + 16);
    p.Carrying = true;
    CreateImage(p.CarriedImage, 4, 4);
    p.StepX = 1;
    for (int32_t r = 0; r < 20; ++r)
        Set(8, r, kWall);
    p.changeaction(p.ThrowAction);
    Step(12);
    EXPECT_TRUE(p.ItemLanded);
    EXPECT_LT(p.LandedX, 8 * 32 + 16);
    EXPECT_GE(p.LandedX, 8 * 32);
}

TEST_F(HeroActions, APotLiftsSilentlyAndAFailedLiftCreditsNoRock)
{
    tPlayer& p = PlaceHero(6 * 32 + 16, 4 * 32 + 16);
    Set(6, 6, kPot);
    Step();
    Hold(vk::Space);
    Step(30);
    EXPECT_TRUE(p.Carrying);
    EXPECT_FALSE(p.PickUpSoundOn);
    Release(vk::Space);
    Step();
    // A rock that is gone before the lift completes is not counted.
    world->Objects.ClearAll();
    tPlayer& q = PlaceHero(6 * 32 + 16, 4 * 32 + 16);
    Set(6, 6, kRock);
    Step();
    Hold(vk::Space);
    Step(5);
    Set(6, 6, kFloor);
    Step(30);
    EXPECT_FALSE(q.Carrying);
    EXPECT_FALSE(world->Vars.Test("Rock3 = true"));
    EXPECT_TRUE(OnFoot(q));
}

TEST_F(HeroActions, SwordCutsTheBushInFrontAndLeavesAHitField)
{
    SeedRandom(7);
    tPlayer& p = PlaceHero(6 * 32 + 16, 4 * 32 + 16);
    p.SetAttackItem(Sword());
    // Facing down, the first cut tile is two rows below the centre's tile; the second one is
    // right of the hit-offset tile.
    Set(6, 6, kBush);
    Set(7, 5, kBush);
    Hold(vk::Control);
    Step(2);
    EXPECT_EQ(p.action, p.AttackAction);
    Step(1);
    EXPECT_EQ(Cell(6, 6), kCutBush);
    EXPECT_EQ(Cell(7, 5), kCutBush);
    EXPECT_TRUE(p.CutAnimA);
    EXPECT_TRUE(p.CutAnimB);
    auto fields = ObjectsOf<tField>();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->kind, 2);
    EXPECT_EQ(fields[0]->x, p.x);
    EXPECT_EQ(fields[0]->y, p.y + 40);
    // Base 5 + attack bonus 3 + 0..3, or 7 + 3 + 0..3 on a critical.
    EXPECT_GE(fields[0]->Damage, 8);
    EXPECT_LE(fields[0]->Damage, 13);
    EXPECT_EQ(world->Objects.Snapshot().front(), fields[0]);
    // The swing ends after 6 frames per facing x multiplier 1, counted two a step.
    Step(3);
    EXPECT_TRUE(OnFoot(p));
    EXPECT_FALSE(p.CutAnimA);
    EXPECT_TRUE(p.ActionsEnabled);
    // The field lasts its lifetime + 1 steps.
    Step(3);
    EXPECT_TRUE(ObjectsOf<tField>().empty());
}

TEST_F(HeroActions, SwingFramesFollowTheMultiplier)
{
    struct Case {
        int32_t multiplier;
        std::vector<int32_t> frames; // block frames shown, facing right
    };
    const Case cases[] = {{1, {7, 9}}, {2, {6, 7, 8, 9, 10}}, {0, {7, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        world->Objects.ClearAll();
        ActionKeyLatch = AttackKeyLatch = 0;
        tPlayer& p = PlaceHero(200, 200);
        auto sword = Sword();
        sword->FrameMultiplier = c.multiplier;
        p.SetAttackItem(sword);
        p.Facing = 1;
        p.changeaction(p.AttackAction);
        Step(); // switch
        std::vector<int32_t> shown;
        // The frame of the last step is replaced at once by the walk the swing ends in.
        for (int i = 0; i < 20; ++i) {
            Step();
            if (p.action != p.AttackAction)
                break;
            shown.push_back(p.BodyFrame.at(0, 0) - 0x1a00);
        }
        EXPECT_EQ(shown, c.frames);
    }
}

TEST_F(HeroActions, FireBoltBurnsATileAndCostsMagic)
{
    tPlayer& p = PlaceHero(4 * 32 + 16, 4 * 32 + 16);
    p.SetToolItem(FireBolt());
    p.StepX = 1;
    p.Facing = 1;
    // The bolt looks at the cell 32 pixels below its centre and at its own.
    Set(9, 5, kBurnable);
    Hold(vk::Menu);
    Step(4);
    Release(vk::Menu);
    EXPECT_EQ(p.MagicPoints, 15);
    auto bolts = ObjectsOf<tGenericProjectile>();
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(bolts[0]->SpeedX, 16);
    EXPECT_EQ(bolts[0]->width, 16);
    EXPECT_EQ(bolts[0]->Damage, 10);
    EXPECT_EQ(bolts[0]->Images[0].at(0, 0), FrameColour(0x1e00, 0));
    Step(60);
    EXPECT_EQ(Cell(9, 5), kAsh);
    EXPECT_EQ(p.BurnTile, kBurnable);
    EXPECT_TRUE(ObjectsOf<tGenericProjectile>().empty());
    // Without the magic the swing still runs but no bolt flies.
    world->Objects.ClearAll();
    ActionKeyLatch = AttackKeyLatch = 0;
    tPlayer& q = PlaceHero(4 * 32 + 16, 4 * 32 + 16);
    q.SetToolItem(FireBolt());
    q.MagicPoints = 4;
    q.changeaction(q.ToolAction);
    Step(4);
    EXPECT_TRUE(ObjectsOf<tGenericProjectile>().empty());
    EXPECT_EQ(q.MagicPoints, 4);
}

TEST_F(HeroActions, HealMagicRestoresHitPoints)
{
    tPlayer& p = PlaceHero(200, 200);
    auto spell = std::make_shared<TItemRecord>();
    spell->Ammo = 6;
    spell->FrameMultiplier = 1;
    p.SetHealMagicItem(spell);
    p.HitPoints = 10;
    p.changeaction(p.HealMagicAction);
    Step(5);
    EXPECT_EQ(p.HitPoints, 10 + (5 * 1) / 2 + 7);
    EXPECT_EQ(p.MagicPoints, 14);
    EXPECT_EQ(p.HealTimer, p.HealFrames - 1);
    EXPECT_TRUE(OnFoot(p));
}

TEST_F(HeroActions, APotionIsUsedUpAndItsActionFreed)
{
    tPlayer& p = PlaceHero(200, 200);
    auto potion = std::make_shared<TItemRecord>();
    potion->Category = kItemHealing;
    potion->Count = 1;
    potion->Power = 25;
    p.SetUseItem(potion);
    p.HitPoints = 20;
    p.changeaction(p.ItemAction);
    Step(3);
    EXPECT_EQ(p.HitPoints, 40);
    EXPECT_EQ(potion->Count, 0);
    EXPECT_EQ(p.ItemAction, nullptr);
    EXPECT_TRUE(OnFoot(p));
}

TEST_F(HeroActions, HitThenBackToTheActionBefore)
{
    tPlayer& p = PlaceHero(200, 200);
    Step(2);
    tPlayerAction* before = p.action;
    p.HitPoints = 5;
    p.changeaction(p.HitAction);
    Step();
    EXPECT_EQ(p.action, p.HitAction);
    EXPECT_FALSE(p.canBeHit);
    Step(10);
    EXPECT_EQ(p.action, before);
    EXPECT_EQ(p.InvulnerableTimer, 100);
    Step(100);
    EXPECT_TRUE(p.canBeHit);
}

TEST_F(HeroActions, LeapsDownALedgeAndSplashes)
{
    // Ledge row 5, a cliff face in rows 6 and 7, open ground below.
    MakeCliff(30);
    tPlayer& p = PlaceHero(200, 4 * 32 + 8, false);
    Step(2);
    EXPECT_TRUE(p.Leaping);
    EXPECT_EQ(p.action, p.LeapAction);
    int32_t steps = 0;
    while (p.action == p.LeapAction && steps < 200) {
        Step();
        ++steps;
    }
    EXPECT_FALSE(p.Leaping);
    EXPECT_TRUE(OnFoot(p));
    // The landing test spans y - 26 .. y + 46: the step that first finds it clear of the cliff
    // (y - 26 >= 256) is taken back, and the splash is shown there.
    EXPECT_LT(p.y - 26, 256);
    EXPECT_GT(p.y, 256 + 26 - 2 * 17);
    EXPECT_EQ(Pauses(), std::vector<int32_t>(8, 125));
}

TEST_F(HeroActions, ALedgeOverTheMapBottomEndsTheFall)
{
    // Below the cliff one row of ground, too little for the landing test, which needs room
    // from above the head to below the feet: the fall ends on the map's last row.
    MakeMap(10, 9);
    acceptLoads = false;
    MakeCliff(10);
    tPlayer& p = PlaceHero(100, 4 * 32 + 8, false);
    Step(300);
    EXPECT_FALSE(p.Leaping);
    EXPECT_TRUE(OnFoot(p));
    EXPECT_LE(p.y + 36, 9 * 32 - 1);
    EXPECT_EQ(TestBox(p.x, p.y, p.box, world->LevelMap.get(), 4), kBoxFree);
    EXPECT_TRUE(loads.empty());
}

} // namespace
} // namespace herotest

} // namespace tarvek
