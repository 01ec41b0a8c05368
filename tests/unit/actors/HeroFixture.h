/*
 * Builds a fresh game world for each hero test on top of process-wide state and puts that state
 * back afterwards. SetUp writes sprite files to a temporary folder, swaps in hooks that answer
 * from memory or record the call, and then installs a world with a floor map. A test lays tiles
 * with Set, creates the hero with PlaceHero, changes the held keys and advances time with Step.
 * Held keys and pauses live in function-local statics outside the fixture object, so SetUp has to
 * clear them.
 */
#pragma once
// A hero on a small map in memory: a tile set with floor, wall, ledge, door, bush, burnable,
// water, rock and pot tiles, the hero's sprite sets as files with chosen frame counts, a level
// table, recorded level loads and a key state the test sets.

#include "actors/tField.h"
#include "actors/tProjectile.h"
#include "actors/tProp.h"
#include "actors/tThrowItem.h"
#include "support/GameGlobals.h"
#include "actors/hero/Player.h"
#include "actors/hero/HeroActions.h"
#include "items/ItemDatabase.h"
#include "items/ItemFile.h"
#include "levels/Session.h"
#include "levels/LevelWorld.h"
#include "levels/World.h"
#include "media/Presenter.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/MediaFixtures.h"
#include "media/Resources.h"
#include "media/SpriteCache.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "shell/GameState.h"
#include "shell/Screens.h"
#include "world/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvek {

namespace herotest {

namespace fs = std::filesystem;

// Each number is also a colour: Record paints tile n in 0x2000 + n, so a drawn pixel names its
// tile. Ash, number 10, shows as 0x200a.
enum Tile : int32_t {
    kFloor = 1,
    kWall = 2,
    kLedge = 3,
    kDoor = 4,
    kBush = 5,
    kBurnable = 6,
    kWater = 7,
    kCliff = 8,
    kCutBush = 9,
    kAsh = 10,
    kRock = 455, // Rock3
    kPot = 562,
};

// A set, not a count: holding a key twice still needs just one Release. The keyHeld hook installed
// in SetUp reads it.
inline std::set<int32_t>& HeldKeys()
{
    static std::set<int32_t> keys;
    return keys;
}

inline std::vector<int32_t>& Pauses()
{
    static std::vector<int32_t> pauses;
    return pauses;
}

// The hero's splash pauses go into Pauses() instead of waiting.
class PauseRecorder final : public Presenter {
public:
    Image& Screen() override { return ScreenImage(); }
    void Present() override
    {
        ++presents;
        Flip();
    }
    void Pause(uint32_t ms) override { Pauses().push_back(static_cast<int32_t>(ms)); }
    int presents = 0;
};

// One call of the loadNeighbour hook, with the shift in pixels. Leaving the 960 pixel wide map by
// its left edge records "west" with a shift of (960, 0).
struct LevelRequest {
    std::string level;
    int32_t shiftX, shiftY;
};

// The colour of frame i of a test sprite set: each set has its own base.
inline uint16_t FrameColour(uint16_t base, int32_t i) { return static_cast<uint16_t>(base + i); }

// A derived fixture calls this SetUp before its own work and this TearDown after its own, because
// its additions rely on the installed world and hooks.
class HeroFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Tests within one process share the name, so TearDown deletes the folder.
        dir_ = fs::temp_directory_path() / ("tarvek-hero-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Art16");
        // The bases lie 0x100 apart and no set here has more than 32 frames, so no two sets share
        // a colour.
        WriteSet("tarvek", 28, 0x1000);
        WriteSet("t-hold", 28, 0x1100);
        WriteSet("t-run", 32, 0x1200);
        WriteSet("t-stand", 4, 0x1300);
        WriteSet("t-pick-up", 24, 0x1400);
        WriteSet("t-throw", 24, 0x1500);
        WriteSet("t-hit", 4, 0x1600);
        WriteSet("t-dead", 1, 0x1700);
        WriteSet("t-fall", 24, 0x1800);
        WriteSet("splash", 8, 0x1900);
        WriteSet("t-swing", 24, 0x1a00);
        WriteSet("t-firebolt", 8, 0x1b00);
        WriteSet("heal", 31, 0x1c00);
        WriteSet("gameover", 1, 0x1d00);
        WriteSet("bolt", 16, 0x1e00);
        SetDataDir(dir_);
        ResetGameGlobals();
        // A new cache per test, so sprites loaded from an earlier test's files are not reused.
        gRes.spriteCache = std::make_unique<titemlist>();
        gKeyBuff.ClearKey();
        HeldKeys().clear();
        Pauses().clear();
        // Must come before the first hook is replaced. TearDown writes the whole table back, which
        // also drops hooks a test set itself; the lambdas below capture this fixture and must not
        // outlive it.
        savedHooks_ = gHeroHooks();
        gHeroHooks().keyHeld = [](int32_t code) { return HeldKeys().count(code) > 0; };
        // The shell's own menu and ending, as the game wires them, counted.
        gHeroHooks().openMainMenu = [this] {
            ++mainMenuOpened;
            EnterMainMenu();
        };
        gHeroHooks().startEnding = [this] { ++endingStarted; };
        SetPresenter(&presenter_);
        // No level is loaded and the map stays as it is. The names come from the Info fields
        // MakeMap fills in, and the hook's result is acceptLoads, which a test clears to have the
        // request refused.
        gHeroHooks().loadNeighbour = [this](tPlayer&, MapEdge edge) {
            const NeighbourLevel next = NeighbourOf(*world->LevelMap, edge);
            loads.push_back({next.level, next.shiftX, next.shiftY});
            return acceptLoads;
        };
        // Two blocks of nine lines, whatever file is asked for. Level 1 has 40 hit points and ends
        // at 100 experience; a hero with 100 then takes the second block and stands at 55.
        gHeroHooks().readLevelTable = [](std::string_view) -> std::optional<std::vector<std::string>> {
            return std::vector<std::string>{"lvl: 1", "defence 2", "attack 3", "hp 40", "mp 20", "unused 0",
                                            "next 100", "msg default", "line 0", "lvl: 2", "defence 3",
                                            "attack 4", "hp 55", "mp 25", "unused 0", "next 300",
                                            "msg default", "line 0"};
        };
        MakeTiles();
        InstallWorld(std::make_unique<LevelWorld>(nullptr, std::span<const std::string>{}));
        // A borrowed pointer: the installed world is released by FreeWorld. MakeMap writes through
        // it, so it has to be set first.
        world = ActiveWorld();
        MakeMap(30, 20);
        gView.cameraX = gView.cameraY = 0;
        ActionKeyLatch = AttackKeyLatch = 0;
        AttackAllowed = true;
        gFallCounter = 0;
    }

    void TearDown() override
    {
        // The world goes first, while the tile set its map points to and the sprite cache still
        // exist.
        FreeWorld();
        world = nullptr;
        // The presenter is a member of the fixture, so the global must let go of it before the
        // fixture is destroyed.
        SetPresenter(nullptr);
        gRes.spriteCache.reset();
        gHeroHooks() = savedHooks_;
        gKeyBuff.ClearKey();
        HeldKeys().clear();
        gWalkThrough = false;
        ResetGameGlobals();
        gView.cameraX = gView.cameraY = 0;
        ActionKeyLatch = AttackKeyLatch = 0;
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Writes the item files into the data folder's "Items" and the list "level.res" naming the
    // level's, then loads that list as the level's; the others go into "allresources.res" only.
    void Database(const std::vector<TItemRecord>& level, const std::vector<TItemRecord>& elsewhere = {})
    {
        fs::create_directories(dir_ / "Items");
        std::string levelList, allList;
        auto write = [&](const TItemRecord& r) {
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(WriteItemFile(r, bytes, error)) << error;
            std::ofstream(dir_ / "Items" / (r.Key + ".itm"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            allList += r.Key + ".itm\r\n";
        };
        // With "a" in level and "b" in elsewhere, level.res lists a.itm alone while
        // allresources.res lists both, since write adds every record to allList.
        for (const auto& r : level) {
            write(r);
            levelList += r.Key + ".itm\r\n";
        }
        for (const auto& r : elsewhere)
            write(r);
        // Each stream is a temporary that closes at the end of its statement, so both lists are
        // complete on disk before LoadItemList reads them.
        std::ofstream(dir_ / "Items" / "level.res") << levelList;
        std::ofstream(dir_ / "Items" / "allresources.res") << allList;
        GameItems().Clear();
        ASSERT_TRUE(GameItems().LoadItemList("level"));
    }

    // Frame i is one solid colour, so a pixel on the screen tells both set and frame: the last of
    // the 31 "heal" frames is 0x1c1e. Writing a name again replaces the file; a test that needs
    // another size does so before it places the hero.
    void WriteSet(const std::string& name, int32_t count, uint16_t base, int32_t w = 8, int32_t h = 8)
    {
        std::vector<fixtures::VspFrame> frames;
        for (int32_t i = 0; i < count; ++i)
            frames.push_back(fixtures::Solid(w, h, FrameColour(base, i)));
        const auto bytes = fixtures::Vsp(frames);
        std::ofstream(dir_ / "Art16" / (name + ".vsp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Shape 1 is ground the hero can stand on, 0 is solid.
    static TTile Record(int32_t number, uint8_t shape)
    {
        TTile t;
        t.TileNumber = number;
        t.Shape = shape;
        CreateImage(t.Picture, 32, 32);
        FillImage(t.Picture, static_cast<uint16_t>(0x2000 + number));
        return t;
    }

    void MakeTiles()
    {
        tiles.Clear();
        tiles.Store(Record(kFloor, 1));
        tiles.Store(Record(kWall, 0));
        TTile ledge = Record(kLedge, 0); // the ledge's face: solid
        ledge.LedgeDirection = 3;
        tiles.Store(ledge);
        TTile door = Record(kDoor, 0);
        door.Door = 1;
        // Opening the door turns its cells into the first entry, floor.
        door.ReplaceCount = 1;
        door.ReplaceList[0] = kFloor;
        tiles.Store(door);
        TTile bush = Record(kBush, 0);
        bush.Cuttable = 1;
        bush.CutCount = 5;
        bush.CutList = {kCutBush, kCutBush, kCutBush, kCutBush, kCutBush, kCutBush};
        tiles.Store(bush);
        tiles.Store(Record(kCutBush, 1));
        TTile burnable = Record(kBurnable, 1);
        burnable.Burnable = 1;
        burnable.CutCount = 1;
        burnable.CutList[0] = kAsh;
        tiles.Store(burnable);
        tiles.Store(Record(kAsh, 1));
        TTile water = Record(kWater, 1);
        // The shape is that of floor, so the hero can stand in it; this field is what sets water
        // apart.
        water.GroundKind = 2;
        tiles.Store(water);
        tiles.Store(Record(kCliff, 0));
        // Rock and pot differ only in number and what follows from it: the pot, 562, gets colour
        // 0x2232 and 562 as its second entry.
        for (int32_t number : {int32_t{kRock}, int32_t{kPot}}) {
            TTile lift = Record(number, 0);
            lift.Liftable = 1;
            lift.ReplaceCount = 2;
            lift.ReplaceList[0] = kFloor;
            lift.ReplaceList[1] = static_cast<uint16_t>(number);
            tiles.Store(lift);
        }
    }

    // Replaces the whole map, so cells set earlier are gone while the world's objects stay. All
    // four sides get a neighbour, so each edge has a level to ask for.
    void MakeMap(int32_t cols, int32_t rows)
    {
        world->LevelMap = std::make_unique<tlevel>(32, 32, &tiles);
        world->LevelMap->Create(cols, rows);
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < cols; ++c)
                world->LevelMap->SetCell(c, r, kFloor);
        world->LevelMap->Info.LeftLevel = "west";
        world->LevelMap->Info.RightLevel = "east";
        world->LevelMap->Info.UpLevel = "north";
        world->LevelMap->Info.DownLevel = "south";
    }

    // Column and row count tiles, not pixels: x = 288 lies in column 9.
    void Set(int32_t col, int32_t row, int32_t tile) { world->LevelMap->SetCell(col, row, tile); }
    int32_t Cell(int32_t col, int32_t row) const { return world->LevelMap->GetCell(col, row); }

    // A hero standing at the point: its first steps take it from the walk to the standing pose.
    tPlayer& PlaceHero(int32_t px, int32_t py, bool settle = true)
    {
        auto made = std::make_unique<tTeenPlayer>(px, py);
        // Taken before the move, after which the world owns the hero. Clearing the world's objects
        // leaves this pointer and the returned reference dangling until the next PlaceHero.
        hero = made.get();
        world->Objects.Add(std::move(made));
        if (settle) {
            Step(2);
            // Direction keys are to be held after this call, since a held one keeps the hero
            // walking. EXPECT is used because ASSERT needs a function returning void.
            EXPECT_EQ(hero->action, hero->WaitAction);
        }
        return *hero;
    }

    // Back on foot: the walk, or the standing pose it turns into when no key is held.
    static bool OnFoot(const tPlayer& p) { return p.action == p.DefaultAction || p.action == p.WaitAction; }

    // World steps as the frame loop runs them.
    void Step(int n = 1)
    {
        // A change of action takes a step of its own. With Right held, Step(3) takes a standing
        // hero from x = 200 to 208: one step to start walking, then two of 4 pixels.
        for (int i = 0; i < n; ++i) {
            world->Objects.SortByY();
            world->Objects.CalcAll();
            world->Objects.FlushRemovals();
        }
    }

    static void Hold(int32_t code) { HeldKeys().insert(code); }
    static void Release(int32_t code) { HeldKeys().erase(code); }
    static void Type(const std::string& text)
    {
        // Typed text goes to the key buffer only; the keyHeld hook does not see it, and Hold adds
        // nothing to the buffer. The cast keeps characters above 127 from turning negative.
        for (char c : text)
            gKeyBuff.AddKey(static_cast<unsigned char>(c), true);
    }

    // Matches types derived from T as well and returns an empty list when there are none. The
    // world keeps ownership, so the pointers are good only until their objects are removed.
    template <typename T> std::vector<T*> ObjectsOf() const
    {
        std::vector<T*> found;
        for (tobj* o : world->Objects.Snapshot())
            if (auto* t = dynamic_cast<T*>(o))
                found.push_back(t);
        return found;
    }

    fs::path dir_;
    TTileSet tiles;
    tworld* world = nullptr;
    // Starts at zero in each test, because the framework builds a new fixture object for every
    // one.
    int mainMenuOpened = 0;
    int endingStarted = 0;
    tPlayer* hero = nullptr;
    std::vector<LevelRequest> loads;
    bool acceptLoads = true;
    HeroHooks savedHooks_;
    PauseRecorder presenter_;
};

} // namespace herotest

} // namespace tarvek
