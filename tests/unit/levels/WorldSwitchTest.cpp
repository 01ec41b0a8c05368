#include "levels/WorldFixture.h"

#include "levels/Session.h"
#include "levels/LevelHooks.h"
#include "world/View.h"

namespace tarvek {

namespace {

TEST_F(WorldTest, WalkingOffTheLeftEdgeShiftsSurvivorsByTheOldMapsWidth)
{
    Member("wide.map", MapBytes(false, 30, 15, 1));
    Level("wide", "map = \"wide\"\nleft = \"a\"");
    tworld& w = World();
    ASSERT_TRUE(w.LoadLevel("wide", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    Probe* hero = AddObject(6, 200, kKeepPersistence);
    Probe* pet = AddObject(20, 210, kKeepPersistence);
    const int32_t width = w.LevelMap->PixelWidth();
    gView.cameraY = 77;

    ASSERT_TRUE(w.LoadLevel(w.LevelMap->Info.LeftLevel, width, 0, 0, hero, false));
    EXPECT_EQ(hero->x, 6); // nothing moves before the switch
    w.SwitchLevel();
    EXPECT_EQ(hero->x, 6 + 960);
    EXPECT_EQ(pet->x, 20 + 960);
    EXPECT_EQ(hero->y, 200);
    // The camera starts from the old shift minus half the screen; the hero's follow does the rest.
    EXPECT_EQ(gView.cameraX, -320);
    EXPECT_EQ(gView.cameraY, 77); // no vertical shift: left alone
    EXPECT_EQ(w.ShiftX, 960);
}

TEST_F(WorldTest, EachEdgeLoadsItsNeighbourWithTheMapsSize)
{
    Member("tall.map", MapBytes(false, 20, 40, 1));
    Level("hub", "map = \"tall\"\ntileset = \"common\"\nleft = \"a\"\nright = \"b\"\nup = \"b\"\ndown = \"a\"");
    const struct {
        MapEdge edge;
        const char* level;
        int32_t shiftX, shiftY;
    } cases[] = {
        {MapEdge::Left, "a", 640, 0},
        {MapEdge::Right, "b", -640, 0},
        {MapEdge::Up, "b", 0, 1280},
        {MapEdge::Down, "a", 0, -1280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ForgetWorld();
        tworld& w = World();
        Probe* hero = AddObject(100, 100, kKeepPersistence);
        EXPECT_FALSE(w.LoadNeighbour(c.edge, hero)); // no map on screen yet
        ASSERT_TRUE(w.LoadLevel("hub", 0, 0, 0, hero, false));
        w.SwitchLevel();
        ASSERT_TRUE(w.LoadNeighbour(c.edge, hero));
        EXPECT_EQ(w.PendingMap->Info.Map, c.level);
        EXPECT_EQ(w.TransitionKind, 0);
        w.SwitchLevel();
        EXPECT_EQ(hero->x, 100 + c.shiftX);
        EXPECT_EQ(hero->y, 100 + c.shiftY);
    }
    // An edge without an exit leads nowhere.
    tworld& w = WorldOnA();
    EXPECT_FALSE(w.LoadNeighbour(MapEdge::Up, nullptr));
    EXPECT_FALSE(w.LevelPending());
}

TEST_F(WorldTest, OnlyObjectsAtTheKeepMarkerOrAboveSurviveTheSwitch)
{
    tworld& w = WorldOnA();
    const int32_t keeps[] = {0, 1, 68, 69, 70};
    bool freed[5] = {};
    for (size_t i = 0; i < 5; ++i)
        AddObject(10, 10, keeps[i], &freed[i]);
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    EXPECT_FALSE(freed[0]);
    w.SwitchLevel();
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(freed[i], keeps[i] < 69) << "keep-marker " << keeps[i];
}

TEST_F(WorldTest, ClearingTheWayChangesOnlyTheThreeCells)
{
    // Every cell cuttable or burnable: only the three probed cells may change.
    std::vector<uint8_t> map = MapBytes(false, 10, 10, 5);
    Member("cut.map", map);
    Member("burn.map", MapBytes(false, 10, 10, 6));
    Member("plain.map", MapBytes(false, 10, 10, 7));
    Level("cut", "map = \"cut\"\ntileset = \"common\"");
    Level("burn", "map = \"burn\"\ntileset = \"common\"");
    Level("plain", "map = \"plain\"\ntileset = \"common\"");
    const struct {
        const char* level;
        int32_t tx, ty;
        uint16_t ground, cleared;
        std::vector<std::pair<int32_t, int32_t>> cells;
    } cases[] = {
        {"cut", 100, 100, 5, 1, {{2, 4}, {3, 4}, {2, 2}}},
        {"burn", 100, 100, 6, 2, {{2, 4}, {3, 4}, {2, 2}}},
        {"plain", 100, 100, 7, 7, {}}, // neither: its cut list is not used
        // At the map's corner two of the probes lie outside it and are skipped.
        {"cut", 0, 0, 5, 1, {{0, 1}}},
        // Just left of the map: floor division keeps x = -1 out of column 0.
        {"cut", -17, 100, 5, 1, {}},
        {"cut", 304, 288, 5, 1, {{9, 8}}}, // only the probe above lies inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " at " + std::to_string(c.tx) + ", " + std::to_string(c.ty));
        ForgetWorld();
        tworld& w = World();
        Probe* hero = AddObject(1, 1, kKeepPersistence);
        ASSERT_TRUE(w.LoadLevel(c.level, 0, 0, 0, hero, false));
        w.TeleportX = c.tx;
        w.TeleportY = c.ty;
        w.TeleportPending = true;
        w.SwitchLevel();
        EXPECT_FALSE(w.TeleportPending);
        EXPECT_EQ(hero->x, c.tx);
        EXPECT_EQ(hero->y, c.ty);
        for (int32_t row = 0; row < 10; ++row)
            for (int32_t col = 0; col < 10; ++col) {
                const bool probed = std::find(c.cells.begin(), c.cells.end(), std::pair{col, row}) != c.cells.end();
                EXPECT_EQ(w.LevelMap->GetCell(col, row), probed ? c.cleared : c.ground) << col << ", " << row;
            }
    }
}

TEST_F(WorldTest, ATeleportLeavesAPlayerThatIsGoneAlone)
{
    tworld& w = WorldOnA();
    Probe* boss = AddObject(10, 10, 0);
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, boss, false));
    w.Objects.RemoveLater(boss);
    w.Objects.FlushRemovals();
    w.TeleportX = 64;
    w.TeleportY = 64;
    w.TeleportPending = true;
    w.SwitchLevel(); // must not write to the freed boss
    EXPECT_FALSE(w.TeleportPending);
}

TEST_F(WorldTest, TheObjectLayerMakesQueuedStaticImagesThroughTheSceneryModule)
{
    std::vector<uint16_t> objects(20 * 15, 0);
    objects[3 + 2 * 20] = 12;
    objects[19 + 14 * 20] = 1023;
    objects[0] = 4000; // no such tile: no image
    Member("deco.map", MapBytes(true, 20, 15, 1, objects));
    Level("deco", "map = \"deco\"\ntileset = \"common\"");
    tworld& w = WorldOnA();

    // Without the scenery module the images are skipped.
    ASSERT_TRUE(w.LoadLevel("deco", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.Objects.PendingAdditions(), 0u);
    EXPECT_TRUE(w.PendingMap->FormatFlag);
    w.SwitchLevel();

    struct Made {
        int32_t x, y, tile, width, height;
    };
    static std::vector<Made> made;
    made.clear();
    gLevelHooks().makeStaticImage = [](int32_t x, int32_t y, int32_t tile, int32_t width, int32_t height) -> std::unique_ptr<tobj> {
        made.push_back({x, y, tile, width, height});
        return std::make_unique<Probe>(x + 16, y + 16, 0);
    };
    ASSERT_TRUE(w.LoadLevel("deco", 0, 0, 0, nullptr, false));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].x, 96);
    EXPECT_EQ(made[0].y, 64);
    EXPECT_EQ(made[0].tile, 12);
    EXPECT_EQ(made[0].width, 32);
    EXPECT_EQ(made[1].x, 19 * 32);
    EXPECT_EQ(made[1].tile, 1023);
    EXPECT_EQ(w.Objects.Count(), 0u); // queued, not yet in the world
    w.SwitchLevel();
    ASSERT_EQ(w.Objects.Count(), 2u);
    for (tobj* obj : w.Objects.Snapshot())
        EXPECT_TRUE(obj->levelObject);
    // They are the level's scenery: the next level script's load frees them.
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.Objects.Count(), 0u);
}

TEST_F(WorldTest, AnObjectCannotLoadALevelWhileTheSwitchRuns)
{
    tworld& w = WorldOnA();
    Probe* hero = AddObject(10, 10, kKeepPersistence);
    bool answered = true;
    hero->onCalc = [&] { answered = w.LoadLevel("a", 0, 0, 0, hero, false); };
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 6, hero, false));
    w.SwitchLevel();
    EXPECT_EQ(hero->calcs, 1); // one step for the camera before the picture of the new level
    EXPECT_FALSE(answered);
    EXPECT_FALSE(w.LevelPending());
    EXPECT_EQ(w.LevelMap->Info.Map, "b");
}

TEST_F(WorldTest, TheSwitchClearsTheCiderFlagOnlyWhenALevelWasOnScreen)
{
    tworld& w = World();
    gSession.ciderFlag = true;
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    EXPECT_TRUE(gSession.ciderFlag);
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    EXPECT_FALSE(gSession.ciderFlag);
}

} // namespace

} // namespace tarvek

namespace tarvek {
namespace {

// A warp and a trigger touched in one step: the first level's map images must not join the
// level that replaced it, and the second level's images must.
TEST_F(WorldTest, ALaterLoadDropsTheStaticImagesOfTheEarlierOne)
{
    std::vector<uint16_t> objects(size_t{20} * 15, 0);
    objects[3 + 2 * 20] = 12;
    objects[5 + 2 * 20] = 13;
    Member("deco.map", MapBytes(true, 20, 15, 1, objects));
    Level("deco", "map = \"deco\"\ntileset = \"common\"");
    Level("plain", "map = \"b\"");
    tworld& w = WorldOnA();
    gLevelHooks().makeStaticImage = [](int32_t x, int32_t y, int32_t, int32_t, int32_t) -> std::unique_ptr<tobj> {
        return std::make_unique<Probe>(x + 16, y + 16, 0);
    };
    ASSERT_TRUE(w.LoadLevel("deco", 0, 0, 0, nullptr, false));
    ASSERT_EQ(w.Objects.PendingAdditions(), 2u);
    ASSERT_TRUE(w.LoadLevel("plain", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.Objects.PendingAdditions(), 0u);
    // And back: the images of the level that wins are kept, once.
    ASSERT_TRUE(w.LoadLevel("deco", 0, 0, 0, nullptr, false));
    ASSERT_TRUE(w.LoadLevel("deco", 0, 0, 0, nullptr, false));
    EXPECT_EQ(w.Objects.PendingAdditions(), 2u);
    w.SwitchLevel();
    EXPECT_EQ(w.Objects.Count(), 2u);
}

} // namespace
} // namespace tarvek
