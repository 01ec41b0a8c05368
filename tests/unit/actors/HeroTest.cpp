#include "actors/HeroFixture.h"
#include "shell/Modules.h"

#include "media/Font.h"
#include "platform/KeyCodes.h"
#include "shell/Screens.h"
#include "levels/LevelHooks.h"
#include "levels/Session.h"
#include "media/Ambient.h"
#include "media/Display.h"
#include "media/Music.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "shell/GameState.h"
#include "world/View.h"

namespace tarvek {

namespace herotest {
namespace {

using HeroCore = HeroFixture;

TEST_F(HeroCore, StartsAtLevelOneFromTheLevelTable)
{
    tPlayer& p = PlaceHero(200, 200);
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.persistence, 69);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.MaxHitPoints, 40);
    EXPECT_EQ(p.HitPoints, 40);
    EXPECT_EQ(p.MagicPoints, 20);
    EXPECT_EQ(p.BaseAttack, 3);
    EXPECT_EQ(p.NextExperience, 100);
    EXPECT_EQ(p.box.left, -13);
    EXPECT_EQ(p.box.lower, 36);
    EXPECT_EQ(p.action, p.WaitAction);
    // Enough experience takes the next block and heals completely.
    p.HitPoints = 3;
    p.Experience = 100;
    Step();
    EXPECT_EQ(p.Level, 2);
    EXPECT_EQ(p.HitPoints, 55);
}

TEST_F(HeroCore, WalksBySpeedAndStopsAtAWall)
{
    tPlayer& p = PlaceHero(200, 200);
    Hold(vk::Right);
    Step(3); // standing to walking, then two steps
    EXPECT_EQ(p.x, 208);
    EXPECT_EQ(p.Facing, 1);
    EXPECT_EQ(p.StepX, 1);
    // A wall column at col 9 (x 288..319): the box's right edge (x + 13) may not enter it.
    for (int32_t r = 0; r < 20; ++r)
        Set(9, r, kWall);
    Step(40);
    EXPECT_LE(p.x + 13, 287);
    EXPECT_GE(p.x + 13, 287 - 4);
    EXPECT_EQ(p.y, 200);
    Release(vk::Right);
    Step(2);
    EXPECT_EQ(p.action, p.WaitAction);
}

TEST_F(HeroCore, SlidesDiagonallyPastACorner)
{
    tPlayer& p = PlaceHero(200, 200);
    // A wall block right of the hero whose top edge the feet box only just touches.
    for (int32_t r = 7; r < 20; ++r)
        Set(7, r, kWall);
    p.y = 224 - 36 + 2; // feet 2 pixels into the wall's first row
    p.x = 224 - 13 - 1;
    Hold(vk::Right);
    const int32_t y0 = p.y;
    Step(2); // standing to walking, then the step
    // Right is blocked, the diagonal up-right step is free: the hero goes round the corner.
    EXPECT_EQ(p.x, 224 - 14 + 4);
    EXPECT_EQ(p.y, y0 - 4);
}

TEST_F(HeroCore, YakWalksThroughWalls)
{
    tPlayer& p = PlaceHero(200, 200);
    for (int32_t r = 0; r < 20; ++r)
        Set(7, r, kWall);
    Type("yak");
    Step();
    EXPECT_TRUE(p.NoClip);
    Hold(vk::Right);
    Step(20);
    EXPECT_GT(p.x, 260);
    EXPECT_FALSE(gWalkThrough); // the switch holds only inside the hero's own test
}

TEST_F(HeroCore, TypedCodes)
{
    tPlayer& p = PlaceHero(200, 200);
    Type("xxMariGold");
    Step();
    EXPECT_EQ(p.HitPoints, 1492);
    EXPECT_EQ(gKeyBuff.count(), 0);
    Type("tidal");
    Step();
    EXPECT_EQ(p.MagicPoints, 777);
    Type("VAULT");
    Step();
    EXPECT_EQ(p.Gold, 9999);
    for (int expected : {8, 16, 32, 32, 32, 32}) {
        Type("husk");
        Step();
        EXPECT_EQ(p.Speed, expected);
    }
    p.AddGold(70000);
    EXPECT_EQ(p.Gold, 65535);
}

TEST_F(HeroCore, OpensADoorBlockInFront)
{
    // Door block of 3 columns x 5 rows above the hero, which faces up.
    for (int32_t c = 5; c <= 7; ++c)
        for (int32_t r = 1; r <= 5; ++r)
            Set(c, r, kDoor);
    Set(8, 5, kDoor); // two columns off: stays shut
    tPlayer& p = PlaceHero(6 * 32 + 16 + 3, 6 * 32 + 18);
    p.Facing = 2;
    Step();
    for (int32_t c = 5; c <= 7; ++c)
        for (int32_t r = 1; r <= 5; ++r)
            EXPECT_EQ(Cell(c, r), kFloor) << c << "," << r;
    EXPECT_EQ(Cell(8, 5), kDoor);
}

TEST_F(HeroCore, DoorAtTheMapEdgeStaysInsideTheMap)
{
    Set(0, 0, kDoor);
    Set(0, 1, kDoor);
    tPlayer& p = PlaceHero(19, 36);
    p.Facing = 2;
    Step();
    EXPECT_EQ(Cell(0, 0), kFloor);
}

TEST_F(HeroCore, MapEdgesAskForTheNeighbour)
{
    struct Case {
        int32_t x, y, key;
        const char* level;
        int32_t shiftX, shiftY, endX, endY;
    };
    // The map is 30 x 20 tiles: 960 x 640 pixels.
    const Case cases[] = {
        {16, 300, vk::Left, "west", 960, 0, 12 - 32, 300},
        {944, 300, vk::Right, "east", -960, 0, 948 + 32, 300},
        {400, -8, vk::Up, "north", 0, 640, 400, -12 - 30}, // the feet box leaves the map at y + 10 < 0
        {400, 600, vk::Down, "south", 0, -640, 400, 604 + 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        loads.clear();
        world->Objects.ClearAll();
        HeldKeys().clear();
        tPlayer& p = PlaceHero(c.x, c.y);
        Hold(c.key);
        Step(2); // standing to walking, then the step over the edge
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].level, c.level);
        EXPECT_EQ(loads[0].shiftX, c.shiftX);
        EXPECT_EQ(loads[0].shiftY, c.shiftY);
        EXPECT_EQ(p.x, c.endX);
        EXPECT_EQ(p.y, c.endY);
    }
}

TEST_F(HeroCore, AnEdgeWithoutANeighbourKeepsTheHeroOnTheMap)
{
    acceptLoads = false;
    tPlayer& p = PlaceHero(20, 300);
    Hold(vk::Left);
    Step(5);
    EXPECT_FALSE(loads.empty());
    EXPECT_GE(p.x - 13, 0);
    EXPECT_EQ(p.y, 300);
}

TEST_F(HeroCore, CameraFollowsAndStaysOnTheMap)
{
    struct Case {
        int32_t x, y, cameraX, cameraY, wantX, wantY;
    };
    // Map 960 x 640, screen 640 x 480: the camera runs 0..320 and 0..160.
    const Case cases[] = {
        {600, 400, 0, 0, 120, 80},    // pushed right (dx > 480) and down (dy > 320)
        {500, 300, 200, 100, 200, 100}, // inside the box: unchanged
        {200, 200, 300, 150, 40, 40},  // pushed left and up
        {900, 600, 0, 0, 320, 160},    // clamped at the far corner
        {20, 40, 300, 150, 0, 0},      // clamped at the near corner
    };
    for (const Case& c : cases) {
        world->Objects.ClearAll();
        PlaceHero(c.x, c.y);
        gView.cameraX = c.cameraX;
        gView.cameraY = c.cameraY;
        Step();
        EXPECT_EQ(gView.cameraX, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(gView.cameraY, c.wantY) << c.x << "," << c.y;
        EXPECT_EQ(gView.x, gView.cameraX);
        EXPECT_EQ(gView.y, gView.cameraY);
    }
}

TEST_F(HeroCore, GetsOutOfAWallOnePixelAStep)
{
    for (int32_t c = 4; c <= 8; ++c)
        for (int32_t r = 4; r <= 8; ++r)
            Set(c, r, kWall);
    tPlayer& p = PlaceHero(6 * 32, 6 * 32 - 20);
    Step();
    ASSERT_NE(p.UnstickX, kUnstickNone);
    const int32_t x0 = p.x, y0 = p.y;
    Step();
    EXPECT_EQ(std::abs(p.x - x0), 1);
    EXPECT_EQ(std::abs(p.y - y0), 1);
    Step(200);
    EXPECT_EQ(TestBox(p.x, p.y, p.box, world->LevelMap.get(), 4), kBoxFree);
    EXPECT_EQ(p.UnstickX, kUnstickNone);
}

TEST_F(HeroCore, StuckOnAMapWithoutRoomGivesUp)
{
    MakeMap(3, 3);
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t r = 0; r < 3; ++r)
            Set(c, r, kWall);
    tPlayer& p = PlaceHero(48, 40);
    Step(3);
    EXPECT_EQ(p.UnstickX, kUnstickNone);
    EXPECT_EQ(p.x, 48);
}

TEST_F(HeroCore, RapidsPushTheHeroDownstream)
{
    for (int32_t c = 0; c < 30; ++c)
        for (int32_t r = 0; r < 20; ++r)
            Set(c, r, kWater);
    tPlayer& p = PlaceHero(200, 200);
    Step();
    EXPECT_EQ(p.y, 200);
    p.Rapids = true;
    Step(2);
    EXPECT_EQ(p.y, 206);
}

TEST_F(HeroCore, StatusBarShowsTheNumbers)
{
    CreateImage(ScreenImage(), 640, 480);
    for (int code = '0'; code <= '9'; ++code) {
        CreateImage(gRes.gameFont[static_cast<size_t>(code)], 4, 6);
        FillImage(gRes.gameFont[static_cast<size_t>(code)], static_cast<uint16_t>(0x4000 + code));
    }
    CreateImage(gRes.gameFont['/'], 2, 6);
    FillImage(gRes.gameFont['/'], 0x4100);
    tPlayer& p = PlaceHero(200, 200);
    p.Gold = 7;
    p.DrawStatus();
    const Image& s = ScreenImage();
    // "40/40" at (70, 8), "20/20" at (70, 31), gold "7" at (580, 10).
    EXPECT_EQ(s.at(70, 8), 0x4000 + '4');
    EXPECT_EQ(s.at(74, 8), 0x4000 + '0');
    EXPECT_EQ(s.at(78, 8), 0x4100);
    EXPECT_EQ(s.at(80, 8), 0x4000 + '4');
    EXPECT_EQ(s.at(70, 31), 0x4000 + '2');
    EXPECT_EQ(s.at(580, 10), 0x4000 + '7');
    for (auto& glyph : gRes.gameFont)
        glyph = Image{};
    ScreenImage() = Image{};
}

TEST_F(HeroCore, WaterTintsTheLowerBody)
{
    WriteSet("tarvek", 28, 0x1000, 16, 64);
    WriteSet("t-stand", 4, 0x1300, 16, 64);
    CreateImage(ScreenImage(), 640, 480);
    tPlayer& p = PlaceHero(6 * 32 + 4, 6 * 32 + 4);
    Step();
    const auto drawn = [&] {
        FillImage(ScreenImage(), 0);
        p.draw();
        return std::pair{ScreenImage().at(p.x, p.y), ScreenImage().at(p.x, p.y + 20)};
    };
    const auto dry = drawn();
    EXPECT_EQ(dry.first, FrameColour(0x1300, 0));
    EXPECT_EQ(dry.second, FrameColour(0x1300, 0));
    // The tile under (x + width / 2, y + height / 2) decides; the tint starts 41 rows below the
    // frame's top (y - 32 + 41) and reaches its bottom.
    Set((p.x + 8) / 32, (p.y + 15) / 32, kWater);
    const auto wet = drawn();
    EXPECT_EQ(wet.first, FrameColour(0x1300, 0));
    EXPECT_NE(wet.second, FrameColour(0x1300, 0));
    ScreenImage() = Image{};
}

TEST_F(HeroCore, DeathShowsGameOverUntilSpaceIsPressedAfresh)
{
    CreateImage(ScreenImage(), 640, 480);
    gSession.gameInProgress = true;
    gMusicOn = false;
    tPlayer& p = PlaceHero(200, 200);
    Hold(vk::Space);
    p.HitPoints = 0;
    p.changeaction(p.HitAction);
    Step(12);
    EXPECT_EQ(p.action, p.DeathAction);
    EXPECT_TRUE(gSession.heroDead);
    EXPECT_FALSE(p.canBeHit);
    p.DrawStatus();
    // Space still held from the fight: the picture stays.
    EXPECT_EQ(ScreenImage().at(0, 0), FrameColour(0x1d00, 0));
    EXPECT_TRUE(gSession.gameInProgress);
    Release(vk::Space);
    p.DrawStatus();
    Hold(vk::Space);
    p.DrawStatus();
    EXPECT_FALSE(gSession.gameInProgress);
    EXPECT_EQ(mainMenuOpened, 1);
    EXPECT_EQ(gGame.screenProc, &MainMenu);
    ScreenImage() = Image{};
}

TEST_F(HeroCore, EscapeGoesToTheMainMenu)
{
    PlaceHero(200, 200);
    gAmbient.on = true;
    gKeyBuff.AddKey(vk::Escape, true);
    Step();
    EXPECT_EQ(mainMenuOpened, 1);
    EXPECT_EQ(gGame.screenProc, &MainMenu);
    EXPECT_FALSE(gAmbient.on);
}

// A lift or burn animation shows entry 1 + step of the tile's cut list while the list has it, and
// the tile itself past its end: the entry just past the last one is the tile, not nothing.
TEST_F(HeroCore, TheLiftAnimationFallsBackToTheTilePastItsCutList)
{
    CreateImage(ScreenImage(), 640, 480);
    TTile twoStep = Record(300, 0);
    twoStep.CutCount = 2;
    twoStep.CutList[0] = kCutBush;
    twoStep.CutList[1] = kAsh;
    tiles.Store(twoStep);
    tPlayer& p = PlaceHero(200, 200);
    const struct {
        uint8_t frame;
        uint16_t seen;
    } cases[] = {{0, 0x2000 + kAsh}, {3, 0x2000 + kAsh}, {4, 0x2000 + 300}, {19, 0x2000 + 300}};
    for (const auto& c : cases) {
        FillImage(ScreenImage(), 0);
        p.LiftAnimating = true;
        p.LiftTile = 300;
        p.LiftFrame = c.frame;
        p.LiftAnimX = 400;
        p.LiftAnimY = 100;
        p.draw();
        EXPECT_EQ(ScreenImage().at(400, 100), c.seen) << "frame " << int{c.frame};
    }
    ScreenImage() = Image{};
}

// A pad press for the inventory that comes in a step where the lift wins is kept for the next.
TEST_F(HeroCore, APadInventoryPressWaitsWhileAnotherActionWins)
{
    int opened = 0;
    gHeroHooks().inventoryExists = [] { return true; };
    gHeroHooks().openInventory = [&opened](tPlayer&) { ++opened; };
    tPlayer& p = PlaceHero(200, 200);
    Step();
    p.CanLift = true;
    Hold(vk::Space);
    gJoyButtons.AddJoy(2); // button 2 down
    p.CheckActions();
    EXPECT_EQ(p.NewAction, p.PickUpAction);
    EXPECT_EQ(opened, 0);
    Release(vk::Space);
    p.CheckActions();
    EXPECT_EQ(opened, 1);
    p.CheckActions();
    EXPECT_EQ(opened, 1) << "one press opens it once";
    gJoyButtons.ClearJoy();
}

TEST_F(HeroCore, GameWinStartsTheEndingFromTheHerosStep)
{
    PlaceHero(200, 200);
    Step();
    EXPECT_EQ(endingStarted, 0);
    world->Vars.Assign("gamewin = true");
    Step();
    EXPECT_EQ(endingStarted, 1);
}

TEST_F(HeroCore, F5RequestsTheShakeAndSoundTogglesOncePerPress)
{
    PlaceHero(200, 200);
    Hold(vk::F1 + 4);
    Step();
    EXPECT_TRUE(gDisplay.shakeRequest);
    EXPECT_EQ(gDisplay.shakeDuration, 1000);
    Release(vk::F1 + 4);
    const bool before = gSound.on;
    Hold('S');
    Step(5);
    EXPECT_NE(gSound.on, before);
    Release('S');
    Step();
    Hold('S');
    Step();
    EXPECT_EQ(gSound.on, before);
}

TEST_F(HeroCore, ShakeFlagReachesTheFrameLoop)
{
    InstallModules({});
    std::unique_ptr<tobj> made = CreateHero(100, 120);
    ASSERT_NE(made, nullptr);
    auto* p = dynamic_cast<tPlayer*>(made.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 100);
    EXPECT_FALSE(HeroShakesScreen(*p));
    p->ShakeScreen = true;
    EXPECT_TRUE(HeroShakesScreen(*p));
    UninstallModules();
}

} // namespace
} // namespace herotest

} // namespace tarvek
