// The in-game frame procedure over a stand-in world: the 25 ms world step, the draw pacing by
// the last draw's duration, the order of a drawn frame, and the shakes.

#include "shell/ShellFixture.h"

#include "platform/Random.h"
#include "shell/GameFrame.h"
#include "world/tobjlist.h"
#include "levels/LevelHooks.h"
#include "levels/Session.h"
#include "media/Display.h"
#include "shell/GameState.h"
#include "world/View.h"

namespace tarvek {

namespace {

struct Log {
    std::vector<std::string> events;
    std::vector<uint32_t> frameStarts;
    int steps = 0;
    int calcs = 0;
    int statuses = 0;
    // Set by the tests, not recorded: how long each drawing of the ground takes on the virtual
    // clock.
    uint32_t drawCostMs = 0;
};
Log gLog;

class StandIn : public tobj {
public:
    explicit StandIn(uint16_t k, bool leaveAfterCalc = false) : leave(leaveAfterCalc) { kind = k; }
    void calc() override
    {
        ++gLog.calcs;
        // The object is still inside its own calc here, so it only asks the list to remove it
        // later.
        if (leave && owner)
            owner->RemoveLater(this);
    }
    void draw() override { gLog.events.push_back("draw"); }
    void drawstatus() override
    {
        ++gLog.statuses;
        gLog.events.push_back("status");
        // The shake runs until its duration has passed on the clock.
        AdvanceVirtualClock(1);
    }
    bool leave;
    // Does not own the list; while it is null the object never asks to leave.
    tobjlist* owner = nullptr;
};

class FrameWorld : public GameWorld {
public:
    void Reset() override {}
    bool HasMap() const override { return hasMap; }
    tobjlist& Objects() override { return objects; }
    void Advance() override
    {
        ++gLog.steps;
        gLog.events.push_back("advance");
    }
    void DrawGround(int32_t, int32_t, Image&) override
    {
        // Noted before the clock moves on, so this is the start of the draw and not its end.
        gLog.frameStarts.push_back(TickCount());
        gLog.events.push_back("ground");
        AdvanceVirtualClock(gLog.drawCostMs);
    }
    void DrawUpper(int32_t, int32_t, Image&) override { gLog.events.push_back("upper"); }
    void LoadLevel(std::string_view) override {}
    std::string MusicName() const override { return {}; }

    tobjlist objects;
    bool hasMap = true;
};

class ScreenGameFrame : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        gLog = Log{};
        GameFramePacing() = FramePacing{};
        auto world = std::make_unique<FrameWorld>();
        // The session takes ownership below, so this pointer is good only until the world is
        // freed.
        world_ = world.get();
        InstallWorld(std::move(world));
        gGame.screenProc = GameFrame;
    }

    // Calls GameFrame once every ms of virtual time, as the idle loop does, for ms milliseconds.
    static void Run(uint32_t ms)
    {
        // The end is fixed in advance. Drawing moves the clock too, so slow frames mean fewer
        // calls, not a longer run.
        const uint32_t end = TickCount() + ms;
        while (TickCount() < end) {
            GameFrame();
            AdvanceVirtualClock(1);
        }
    }

    FrameWorld* world_ = nullptr;
};

} // namespace

TEST_F(ScreenGameFrame, TheWorldStepsEvery25MsWhateverTheFrameRate)
{
    struct Case {
        uint32_t drawCost;
    } cases[] = {{0}, {10}, {40}};
    for (const Case& c : cases) {
        gLog = Log{};
        gLog.drawCostMs = c.drawCost;
        // Both times start at the present, so a case gets no step or frame from the time the
        // previous one used.
        GameFramePacing() = FramePacing{TickCount(), TickCount()};
        Run(1000);
        // Never more than one step per 25 ms; a long draw can only delay the next step by its
        // own length.
        EXPECT_LE(gLog.steps, 40) << "draw cost " << c.drawCost;
        // The extra 1 is the loop's own millisecond. With a draw cost of 40 this is 1000 / 66 =
        // 15, less 1, so at least 14 steps; with no cost it is 37.
        EXPECT_GE(gLog.steps, static_cast<int>(1000 / (25 + c.drawCost + 1)) - 1) << "draw cost " << c.drawCost;
    }
}

TEST_F(ScreenGameFrame, AFrameWaitsAsLongAsTheLastOneTookToDraw)
{
    gLog.drawCostMs = 40;
    Run(2000);
    // Makes sure there are enough frames, as the loop below would pass on an empty list.
    ASSERT_GE(gLog.frameStarts.size(), 10u);
    for (size_t i = 1; i < gLog.frameStarts.size(); ++i) {
        // The previous frame ended 40 ms after it started; the next waits 40 ms more.
        EXPECT_GE(gLog.frameStarts[i] - gLog.frameStarts[i - 1], 80u) << i;
        // The 80 ms may grow by the loop's millisecond and by up to one world step of 25 ms.
        EXPECT_LE(gLog.frameStarts[i] - gLog.frameStarts[i - 1], 81u + 25u) << i;
    }
    EXPECT_EQ(gGame.lastDrawDuration, 40);
    EXPECT_EQ(gView.frameCounter, static_cast<int32_t>(gLog.frameStarts.size()));
}

TEST_F(ScreenGameFrame, AFrameDrawsGroundObjectsUpperLayerThenStatus)
{
    world_->objects.Add(std::make_unique<StandIn>(7));
    world_->objects.Add(std::make_unique<StandIn>(8));
    // More than 25 ms, so that the single frame below includes a world step.
    AdvanceVirtualClock(30);
    GameFrame();
    // The objects' calc writes no event, so it is checked by its count instead.
    const std::vector<std::string> expected = {"advance", "ground", "draw", "draw", "upper", "status", "status"};
    EXPECT_EQ(gLog.events, expected);
    EXPECT_EQ(gLog.calcs, 2);
}

TEST_F(ScreenGameFrame, WithoutAMapTheWorldStepsButNothingIsDrawn)
{
    world_->hasMap = false;
    world_->objects.Add(std::make_unique<StandIn>(7));
    Run(200);
    // 200 ms hold eight steps of 25 ms; one fewer is allowed for where the first one falls.
    EXPECT_GE(gLog.steps, 7);
    EXPECT_TRUE(gLog.frameStarts.empty());
    EXPECT_EQ(gView.frameCounter, 0);
    // From here on world_ points to nothing, and the frame procedure has to cope without any
    // world.
    FreeWorld();
    Run(100);
    EXPECT_EQ(gView.frameCounter, 0);
}

TEST_F(ScreenGameFrame, AnObjectRemovedInItsCalcIsGoneAfterTheStep)
{
    auto leaving = std::make_unique<StandIn>(9, true);
    // Set before the move, after which the list owns the object and this pointer is empty.
    leaving->owner = &world_->objects;
    world_->objects.Add(std::move(leaving));
    world_->objects.Add(std::make_unique<StandIn>(7));
    // Called directly, so no time has to pass on the clock.
    WorldStep();
    EXPECT_EQ(world_->objects.Count(), 1u);
    EXPECT_EQ(world_->objects.FindKind(9), nullptr);
    // Both objects had their turn: the one leaving does not make the list skip its neighbour.
    EXPECT_EQ(gLog.calcs, 2);
}

TEST_F(ScreenGameFrame, APendingShakeRunsOnceForItsDuration)
{
    world_->objects.Add(std::make_unique<StandIn>(7));
    gDisplay.shakeRequest = true;
    // With one object each status pass takes 1 ms, so 20 ms of shaking show up as about 20 passes.
    gDisplay.shakeDuration = 20;
    AdvanceVirtualClock(30);
    GameFrame();
    EXPECT_FALSE(gDisplay.shakeRequest);
    // About one status pass per shaken picture, one ms each, plus the frame's own.
    EXPECT_GE(gLog.statuses, 20);
    EXPECT_LE(gLog.statuses, 22);
    const int after = gLog.statuses;
    AdvanceVirtualClock(100);
    GameFrame();
    // One more pass is the frame's own, which shows that the request was used up.
    EXPECT_EQ(gLog.statuses, after + 1);
}

TEST_F(ScreenGameFrame, TheHerosShakeMovesTheViewAndTheCameraAlike)
{
    world_->objects.Add(std::make_unique<StandIn>(1));
    bool shaking = true;
    gLevelHooks().heroShakesScreen = [&shaking](const tobj& hero) { return shaking && hero.kind == 1; };
    // A fixed seed makes the random offsets the same on each run.
    SeedRandom(3);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        const int32_t vx = gView.x, vy = gView.y, cx = gView.cameraX, cy = gView.cameraY;
        AdvanceVirtualClock(50);
        GameFrame();
        // The offsets are random, so the test compares how far the view and the camera moved, not
        // where they are.
        EXPECT_EQ(gView.x - vx, gView.cameraX - cx);
        EXPECT_EQ(gView.y - vy, gView.cameraY - cy);
        EXPECT_GE(gView.x - vx, -15);
        EXPECT_LE(gView.x - vx, 14);
        // A single shake may come out as zero, so movement is required only once over the twenty
        // frames.
        moved = moved || gView.x != vx || gView.y != vy;
    }
    EXPECT_TRUE(moved);
    shaking = false;
    const int32_t vx = gView.x;
    AdvanceVirtualClock(50);
    GameFrame();
    EXPECT_EQ(gView.x, vx);
}

} // namespace tarvek
