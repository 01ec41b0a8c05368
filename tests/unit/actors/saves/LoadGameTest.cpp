// Saving and loading a game in a world over a level archive in memory: what a load restores, and
// that a load refused for any reason leaves the running game exactly as it was.

#include "actors/hero/Player.h"
#include "actors/saves/LoadGame.h"
#include "actors/saves/SaveGame.h"
#include "actors/saves/SaveHooks.h"
#include "actors/saves/SaveRecords.h"
#include "items/tItemmList.h"
#include "levels/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarvek {

namespace {

namespace fs = std::filesystem;

// Builds the statistics for levels 1 to 3, nine lines a level. The base sets two tables apart: at
// level 2 a base of 100 gives 120 hit points and a base of 20 gives 40, so the maximum after a
// load tells which table was read.
std::vector<std::string> Table(int32_t hpBase)
{
    std::vector<std::string> lines;
    for (int32_t level = 1; level <= 3; ++level)
        for (const std::string& line :
             {"lvl: " + std::to_string(level), "def: " + std::to_string(level), std::string("att: 2"),
              "hp: " + std::to_string(hpBase + 10 * level), "mp: " + std::to_string(5 * level), std::string("str: 1"),
              "next: " + std::to_string(100 * level), std::string("msg: default"), std::string("line: 0")})
            lines.push_back(line);
    return lines;
}

// The key doubles as the name, so tests can tell items apart by one word.
TItemRecord Item(const std::string& key, int32_t id)
{
    TItemRecord r;
    r.Key = key;
    r.Name = key;
    r.Id = id;
    r.Category = 20;
    return r;
}

// Runs saving and loading against a world on level "a", with inventory, equipment and item lookup
// supplied by this object through the hooks. The world owns the hero, and hero_ only points at it.
class SaveLoad : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The hooks are global, and the ones set below capture this object, so the earlier ones
        // are kept here and put back in TearDown.
        savedHero_ = gHeroHooks();
        savedSave_ = gSaveHooks();
        gHeroHooks() = HeroHooks{};
        gHeroHooks().readLevelTable = [](std::string_view name) -> std::optional<std::vector<std::string>> {
            // The load asks for its own table by name; any other name gets the lower base.
            return Table(name == kLoadLevelTable ? 100 : 20);
        };
        // The script adds one to "visits" each time it runs, which makes a reload of the level
        // visible in the variables.
        Level("a", "map = \"a\"\ntileset = \"common\"\nright = \"b\"\ninc(visits)");
        // Only these three items can be found by key. The "junk" item that a test adds later is
        // deliberately not among them.
        catalogue_.AddItemm(Item("sword", 22), 0);
        catalogue_.AddItemm(Item("pick", 25), 0);
        catalogue_.AddItemm(Item("rope", 30), 0);
        SaveHooks& hooks = gSaveHooks();
        hooks.inventory = [this](tPlayer&) { return &inventory_; };
        hooks.findItem = [this](std::string_view key) -> std::optional<TItemRecord> {
            TItemRecord r;
            if (!catalogue_.FindResource(key, r))
                return std::nullopt;
            return r;
        };
        hooks.equipment = [this](const tPlayer&) { return equipped_; };
        hooks.restoreEquipment = [this](tPlayer& hero, const SavedEquipment& eq) {
            // Counted so that a test can tell one restore from none or several.
            ++restores_;
            // The hero is on its walk when its actions are rebuilt.
            walkingAtRestore_ = hero.action == hero.DefaultAction && !hero.NewAction && !hero.LastAction;
            restored_ = eq;
        };
        saves_ = dataDir_ / "saves";
        fs::create_directories(saves_);
        tworld& w = WorldOnA();
        auto made = std::make_unique<tTeenPlayer>(200, 160);
        hero_ = made.get();
        w.Objects.Add(std::move(made));
    }
    void TearDown() override
    {
        gHeroHooks() = savedHero_;
        gSaveHooks() = savedSave_;
        WorldTest::TearDown();
    }

    // A hero with every slot filled and a full inventory, in a world with many variables.
    void DressUp()
    {
        // Differs from the 200, 160 the hero was created at, so a load that left the place alone
        // would be noticed.
        hero_->x = 300;
        hero_->y = 220;
        hero_->Level = 2;
        hero_->Experience = 150;
        hero_->Gold = 9999;
        hero_->HitPoints = 17;
        hero_->MagicPoints = 777;
        // The leather, buckler and cap are not in the catalogue, yet their numbers must come back,
        // so equipment cannot depend on the item lookup.
        equipped_ = {{"leather", 21}, {"sword", 22}, {"buckler", 23}, {"cap", 24}, {"pick", 25}, {"rope", 30}, 4};
        // The order matters: after a load the sword, added last, is expected at position 0 and the
        // rope, added first, at position 2.
        inventory_.AddItemm(Item("rope", 30), 3);
        inventory_.AddItemm(Item("pick", 25), 1);
        inventory_.AddItemm(Item("sword", 22), 1);
        tvarlist& vars = world_->Vars;
        // Odd numbers are true and even ones false, so "flag3" is saved as true.
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(vars.Assign("flag" + std::to_string(i) + " = " + (i % 2 ? "true" : "false")));
        // The text holds quotes, a semicolon and an equals sign, all of which also mean something
        // in a statement. It has to come back unchanged.
        ASSERT_TRUE(vars.Assign(R"(motto = "say "hi"; then = go")"));
        // An exception to restoring: after the load this variable is expected to be 0, not the
        // saved 3.
        ASSERT_TRUE(vars.Assign("librarypuzzlestatus = 3"));
        ASSERT_TRUE(vars.Assign("visits = 0"));
    }

    fs::path File(const std::string& name) const { return saves_ / name; }

    // Puts the variables and the main numbers into one list, so a single comparison shows whether
    // a load touched them. The number of equipment restores is included, which also catches a load
    // that called that hook before it was refused.
    std::vector<std::string> Snapshot() const
    {
        std::vector<std::string> s = world_->Vars.WriteAll();
        for (int32_t n : {hero_->x, hero_->y, hero_->Level, hero_->HitPoints, int32_t{hero_->Gold},
                          int32_t{hero_->MagicPoints}, hero_->MaxHitPoints, static_cast<int32_t>(inventory_.Count()),
                          int32_t{world_->TeleportPending}, int32_t{world_->LevelPending()}, restores_})
            s.push_back(std::to_string(n));
        return s;
    }

    // Written in binary mode so that the bytes reach the file exactly as given.
    void WriteRaw(const fs::path& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    HeroHooks savedHero_;
    SaveHooks savedSave_;
    // The catalogue is what items are looked up in; the inventory is what the hero carries and
    // what a load refills.
    tItemmList catalogue_;
    tItemmList inventory_;
    SavedEquipment equipped_;
    SavedEquipment restored_;
    int restores_ = 0;
    bool walkingAtRestore_ = false;
    tPlayer* hero_ = nullptr;
    fs::path saves_;
};

} // namespace

TEST_F(SaveLoad, AGameComesBackAsItWasSaved)
{
    DressUp();
    std::string error;
    ASSERT_TRUE(SaveGame(File("one.sav"), *hero_, *world_, error)) << error;

    // The game goes on: poorer, elsewhere, other story, another inventory, on another action.
    hero_->x = 40;
    hero_->Gold = 3;
    hero_->MagicPoints = 1;
    hero_->Level = 1;
    ASSERT_TRUE(world_->Vars.Assign("flag3 = false"));
    ASSERT_TRUE(world_->Vars.Assign("later = 1"));
    inventory_.ResetList();
    // Must be gone after the load: the inventory is replaced, not added to.
    inventory_.AddItemm(Item("junk", 99), 1);
    // Leaves the hero in the middle of other actions. The load has to clear both before it
    // restores the equipment, which the hook records in walkingAtRestore_.
    hero_->changeaction(hero_->HitAction);
    hero_->LastAction = hero_->RunAction;
    hero_->MessageText = "Washed up! The shore lies east.";
    hero_->MessageShown = true;
    hero_->MessageTimer = 40;
    // Set so that the load has something to clear: a game loaded after a death must go on with a
    // living hero.
    gSession.heroDead = true;

    ASSERT_TRUE(LoadGame(File("one.sav"), *hero_, *world_, error)) << error;
    // No status message of the game the load replaced stays on the screen.
    EXPECT_FALSE(hero_->MessageShown);
    EXPECT_EQ(hero_->MessageTimer, 0);
    // The level is loaded again into the saved story (its script counts the visit), and the
    // hero arrives at the saved place when it is put in place.
    ASSERT_TRUE(world_->LevelPending());
    EXPECT_TRUE(world_->TeleportPending);
    EXPECT_EQ(world_->TeleportX, 300);
    EXPECT_EQ(world_->TeleportY, 220);
    EXPECT_EQ(world_->Vars.ValueText("flag3"), "true");
    // A variable made after the save must not exist any more, so the saved set replaces the
    // current one as a whole.
    EXPECT_EQ(world_->Vars.Find("later"), nullptr);
    EXPECT_EQ(world_->Vars.ValueText("motto"), R"(say "hi"; then = go)");
    // Saved as 0 and then raised by the level's script. The variables must therefore be in place
    // before the script runs; the other way round, the saved 0 would wipe out the visit.
    EXPECT_EQ(world_->Vars.ValueText("visits"), "1");
    EXPECT_EQ(world_->Vars.ValueText("librarypuzzlestatus"), "0");
    EXPECT_EQ(world_->Vars.ValueText("level"), "a");
    // Until this call the place is only pending; the switch puts the hero there.
    world_->SwitchLevel();
    EXPECT_EQ(hero_->x, 300);
    EXPECT_EQ(hero_->y, 220);
    // The numbers, with the level's statistics from the load table.
    EXPECT_EQ(hero_->Level, 2);
    // 100 from the load table plus 10 for each of two levels. The hit points themselves stay at
    // the saved 17 and are not filled up to this.
    EXPECT_EQ(hero_->MaxHitPoints, 120);
    EXPECT_EQ(hero_->HitPoints, 17);
    EXPECT_EQ(hero_->Gold, 9999);
    EXPECT_EQ(hero_->MagicPoints, 777);
    EXPECT_EQ(hero_->Experience, 150);
    EXPECT_FALSE(gSession.heroDead);
    // The inventory in its order, and the equipment by item number.
    ASSERT_EQ(inventory_.Count(), 3U);
    EXPECT_EQ(inventory_.GetNode(0)->Key, "sword");
    EXPECT_EQ(inventory_.GetNode(2)->Key, "rope");
    EXPECT_EQ(inventory_.GetNode(2)->Count, 3);
    EXPECT_EQ(restores_, 1);
    EXPECT_TRUE(walkingAtRestore_);
    EXPECT_EQ(restored_.armour.id, 21);
    EXPECT_EQ(restored_.sword.id, 22);
    EXPECT_EQ(restored_.shield.id, 23);
    EXPECT_EQ(restored_.helmet.id, 24);
    EXPECT_EQ(restored_.tool.id, 25);
    EXPECT_EQ(restored_.toolAmmo, 4);
    EXPECT_EQ(restored_.item.id, 30);
}

// The save takes the level from what is loaded, not from the variable, and writes that name into
// the saved variables.
TEST_F(SaveLoad, TheSavedLevelIsTheOneOnScreen)
{
    DressUp();
    // An event script may have set "level" to anything since the level was entered.
    ASSERT_TRUE(world_->Vars.SetText("level", "b"));
    std::string error;
    ASSERT_TRUE(SaveGame(File("two.sav"), *hero_, *world_, error)) << error;
    SavedGame game;
    ASSERT_TRUE(ReadSaveFile(File("two.sav"), game, error)) << error;
    EXPECT_EQ(game.vars.ValueText("level"), "a");
}

// Each file here is wrong in one way, and for each the load must return false, give a reason and
// leave the snapshot equal to the one taken before.
TEST_F(SaveLoad, ARefusedLoadChangesNothing)
{
    DressUp();
    std::string error;
    ASSERT_TRUE(SaveGame(File("good.sav"), *hero_, *world_, error)) << error;
    const auto good = ReadWholeFile(File("good.sav"));
    ASSERT_TRUE(good);
    // Drops the last three bytes, as if writing had been broken off.
    std::vector<uint8_t> cut(good->begin(), good->end() - 3);
    // A whole file with one statement no save writes, after the numbers.
    std::vector<std::string> lines = *DecodeSaveRecords(*good);
    // The lines are decoded, changed and encoded again, so the file is well formed and the added
    // statement is the one thing wrong with it.
    lines.insert(lines.begin() + 18, "killobj(1)");
    const auto doctored = EncodeSaveRecords(lines);
    SavedGame elsewhere;
    ASSERT_TRUE(ReadSaveFile(File("good.sav"), elsewhere, error));
    // This file reads without error, and just its level is absent from the archive. The load has
    // to find that out before it changes the running game.
    ASSERT_TRUE(elsewhere.vars.SetText("level", "nowhere"));
    const auto missingLevel = EncodeSaveRecords(SaveLines(elsewhere));
    WriteRaw(File("cut.sav"), cut);
    WriteRaw(File("doctored.sav"), *doctored);
    WriteRaw(File("nowhere.sav"), *missingLevel);
    WriteRaw(File("empty.sav"), {});
    WriteRaw(File("text.sav"), Bytes("320\r\n240\r\n"));
    fs::create_directories(File("folder.sav"));
    // The link leads to a good save, so it is refused for being a link and not for what it holds.
    fs::create_symlink(File("good.sav"), File("link.sav"));

    // Moves the hero away from the saved values; otherwise a load that wrongly applied part of the
    // file would change nothing visible.
    hero_->x = 40;
    hero_->Gold = 3;
    const std::vector<std::string> before = Snapshot();
    for (const char* name : {"cut.sav", "doctored.sav", "nowhere.sav", "empty.sav", "text.sav", "folder.sav", "link.sav", "missing.sav"}) {
        // Emptied each time, so that the text checked below belongs to this file and not to an
        // earlier one.
        error.clear();
        EXPECT_FALSE(LoadGame(File(name), *hero_, *world_, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(Snapshot(), before) << name;
    }
}

TEST_F(SaveLoad, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    DressUp();
    std::string error;
    ASSERT_TRUE(SaveGame(File("keep.sav"), *hero_, *world_, error)) << error;
    // The whole content is kept, to be compared byte for byte after the failed save.
    const auto old = ReadWholeFile(File("keep.sav"));
    // A text as long as a variable holds does not fit a record with its name.
    ASSERT_TRUE(world_->Vars.SetText("longtext", std::string(255, 'x')));
    EXPECT_FALSE(SaveGame(File("keep.sav"), *hero_, *world_, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadWholeFile(File("keep.sav")), old);
    error.clear();
    // Removed so that the next save can fail only because its folder does not exist.
    world_->Vars.Remove("longtext");
    EXPECT_FALSE(SaveGame(saves_ / "missing" / "x.sav", *hero_, *world_, error));
    EXPECT_FALSE(error.empty());
    // Nothing but the save itself is left in the folder.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(saves_))
        names.push_back(entry.path().filename().string());
    // A failed save must not leave a half-written or temporary file beside the old one.
    EXPECT_EQ(names, std::vector<std::string>{"keep.sav"});
}

TEST_F(SaveLoad, NoLevelOnScreenIsNoGameToSave)
{
    // Takes the level away while hero and variables remain, so the absent level alone stops the
    // save, and no file may be created.
    world_->LevelMap.reset();
    std::string error;
    EXPECT_FALSE(SaveGame(File("none.sav"), *hero_, *world_, error));
    EXPECT_FALSE(fs::exists(File("none.sav")));
}

} // namespace tarvek
