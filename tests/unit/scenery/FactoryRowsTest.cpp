// The factory's type words of the puzzle objects, as the game installs them: each word makes its
// object from the arguments in their order, and a map's static tiles and a monster's money come
// from the same module.

#include "scenery/SceneryFixture.h"

#include "actors/monsters/MonsterHooks.h"
#include "levels/Factory.h"
#include "levels/LevelHooks.h"
#include "scenery/TBell.h"
#include "scenery/TBellInv.h"
#include "scenery/TBigRock.h"
#include "scenery/TBridge.h"
#include "scenery/TSwitch.h"
#include "scenery/tGeneralItem.h"
#include "scenery/tStaticImage.h"
#include "shell/Modules.h"

namespace tarvek {

namespace scenerytest {

namespace {

// Installs the game's modules over the fixture's world and asks the factory and the hooks for
// objects, as a map or a dying monster would. Every object comes back as a unique_ptr to the base
// type and is checked through a dynamic_cast, so a wrong type shows as null. The objects are never
// added to the world; the test owns them and they die at its end. Installing and removing the
// modules both happen inside the base fixture's own set-up and tear-down.
class FactoryRows : public SceneryFixture {
protected:
    void SetUp() override
    {
        SceneryFixture::SetUp();
        const HeroHooks kept = gHeroHooks();
        InstallModules({});
        // The fixture's own hero hooks stay (keys, dialogue recorder).
        gHeroHooks() = kept;
    }
    void TearDown() override
    {
        // A copy, not a reference, so that it outlives the uninstalling; the base tear-down then
        // finds the hero hooks it expects.
        const HeroHooks kept = gHeroHooks();
        UninstallModules();
        gHeroHooks() = kept;
        SceneryFixture::TearDown();
    }
    std::unique_ptr<tobj> Make(std::vector<std::string> args)
    {
        bool matched = false;
        std::unique_ptr<tobj> made = MakeByTypeWord(args, matched);
        // An unknown word fails here under its own name, apart from a word that is known but makes
        // the wrong object.
        EXPECT_TRUE(matched) << args[0];
        return made;
    }
};

TEST_F(FactoryRows, EachWordMakesItsObjectFromItsArguments)
{
    // Assigned before the bell is made, because its starting place is checked right away: y is
    // 100, the upper of the stops 100 and 260.
    world->Vars.Assign("bellmoveswitch = true");
    auto bell = Make({"bell", "320", "100", "260"});
    auto* b = dynamic_cast<TBell*>(bell.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 320);
    EXPECT_EQ(b->y, 100);
    EXPECT_EQ(b->UpperStop, 100);
    EXPECT_EQ(b->LowerStop, 260);

    auto bridge = Make({"bridge", "64", "32"});
    auto* r = dynamic_cast<TBridge*>(bridge.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->BridgeX, 64);
    EXPECT_EQ(r->BridgeY, 32);

    auto choice = Make({"bellinv"});
    EXPECT_NE(dynamic_cast<TBellInv*>(choice.get()), nullptr);

    auto lever = Make({"switch", "lever", "10", "20", "30", "gate = true", "gate = false", "creak"});
    auto* s = dynamic_cast<TSwitch*>(lever.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, kind::Switch);
    EXPECT_EQ(s->SpriteName, "lever");
    EXPECT_EQ(s->x, 10);
    EXPECT_EQ(s->y, 20);
    EXPECT_EQ(s->Reach, 30);
    EXPECT_EQ(s->OnStatement, "gate = true");
    EXPECT_EQ(s->OffStatement, "gate = false");
    EXPECT_EQ(s->SoundName, "creak");

    // The corner lies left of the point and below it: 100 - 40 and 260 - 200 both give a side of
    // 60.
    auto rock = Make({"bigrock", "100", "200", "40", "260"});
    auto* k = dynamic_cast<TBigRock*>(rock.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->kind, kind::BigRock);
    EXPECT_EQ(k->x, 100);
    EXPECT_EQ(k->width, 60);
    EXPECT_EQ(k->height, 60);
}

TEST_F(FactoryRows, StaticTilesAndMoneyComeFromTheSceneryModule)
{
    // Stops the test if the module left the hook empty, as calling an empty one would end in an
    // exception.
    ASSERT_TRUE(gLevelHooks().makeStaticImage);
    auto image = gLevelHooks().makeStaticImage(64, 32, kWall, 32, 32);
    auto* i = dynamic_cast<tStaticImage*>(image.get());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->TileNumber, kWall);
    EXPECT_EQ(i->x, 64);
    ASSERT_TRUE(gMonsterHooks().makeMoney);
    auto money = gMonsterHooks().makeMoney(50, 60, "$01", 12);
    auto* m = dynamic_cast<tGeneralItem*>(money.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, kind::Money);
    EXPECT_EQ(m->Amount, 12);
    // The value 4 is not among the arguments above; the module's hook supplies it.
    EXPECT_EQ(m->ItemValue, 4);
    EXPECT_EQ(m->SpriteName, "$01");
}

} // namespace

} // namespace scenerytest

} // namespace tarvek
