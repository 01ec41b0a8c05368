/*
 * The same world is driven from two sides: through the GameWorld interface that the screens use,
 * and through the WorldProbe of the harness. In both, loading a level only prepares it, and a
 * later Advance or SwitchLevel makes it the current one. The archive, the installed modules and
 * the active world are global, so the first test takes them down again at its end.
 */
#include "levels/WorldFixture.h"

#include "levels/LevelWorld.h"
#include "shell/Modules.h"
#include "harness/WorldProbe.h"
#include "media/Resources.h"
#include "levels/LevelHooks.h"
#include "levels/Session.h"
#include "media/Presenter.h"

namespace tarvek {

namespace {

// The screen chain's view of the world: made by the installed factory over the start-up's
// level archive, reset by a new game, advanced each step, drawn each frame.
TEST_F(WorldTest, TheScreenChainDrivesTheWorldThroughItsFactory)
{
    Member("init.lvl", Bytes("fresh = true"));
    // The archive and the modules are in place before EnsureWorld, which makes the world out of
    // them.
    gRes.levelArchive = BuildArchive();
    const std::vector<std::string> params{"quick"};
    InstallModules(params);
    GameWorld* game = EnsureWorld();
    ASSERT_NE(game, nullptr);
    tworld* w = game->Tworld();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ActiveWorld(), w);
    SetPresenter(&output_);
    EXPECT_EQ(w->Vars.ValueText("param1"), "quick");

    // Changes the value init.lvl gave, so that the check after Reset can only pass if the variable
    // was set afresh.
    w->Vars.Assign("fresh = false");
    game->Reset();
    EXPECT_EQ(w->Vars.ValueText("fresh"), "true");
    game->LoadLevel("a");
    EXPECT_FALSE(game->HasMap());
    game->Advance();
    ASSERT_TRUE(game->HasMap());
    EXPECT_EQ(w->LevelMap->Info.Map, "a");

    Image screen;
    CreateImage(screen, 640, 480);
    game->DrawGround(0, 0, screen);
    EXPECT_EQ(screen.at(10, 10), 0x1111);
    EXPECT_EQ(&game->Objects(), &w->Objects);

    // The world goes first, while its modules and archive still exist.
    FreeWorld();
    EXPECT_EQ(ActiveWorld(), nullptr);
    UninstallModules();
    gRes.levelArchive.reset();
}

} // namespace

namespace {

TEST_F(WorldTest, TheHarnessSeesTheLevelTheVariablesAndTheObjects)
{
    WorldProbe probe;
    // Without a world the probe answers with an empty result, so it can be asked at any moment.
    EXPECT_FALSE(probe.LevelName());
    EXPECT_FALSE(probe.Var("level"));
    tworld& w = World();
    EXPECT_FALSE(probe.LevelName()); // no level on screen yet
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 0, nullptr, false));
    EXPECT_FALSE(probe.LevelName());
    w.SwitchLevel();
    EXPECT_EQ(probe.LevelName(), "b");
    w.Vars.Assign("bridge = true");
    EXPECT_EQ(probe.Var("bridge"), "true");
    EXPECT_FALSE(probe.Var("nothing"));
    AddObject(1, 1, 0)->kind = 13;
    AddObject(1, 1, 0)->kind = 13;
    AddObject(1, 1, 0)->kind = 1;
    // The kind is passed as text. A kind no object has counts 0; a word, or the number 70000, must
    // give a false result.
    EXPECT_EQ(probe.ObjectCount("13"), 2);
    EXPECT_EQ(probe.ObjectCount("1"), 1);
    EXPECT_EQ(probe.ObjectCount("99"), 0);
    EXPECT_FALSE(probe.ObjectCount("hero"));
    EXPECT_FALSE(probe.ObjectCount("70000"));
}

} // namespace

} // namespace tarvek
