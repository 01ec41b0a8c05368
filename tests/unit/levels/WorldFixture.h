/*
 * Gives tests a tworld that needs no display and no installed game data. Member, Level and Tiles
 * collect archive entries; the first call of World packs them, installs a world over the archive
 * and makes the recording output the presenter. Entries added later stay unseen until ForgetWorld
 * is called and World builds again. SetUp and TearDown reset the global state that tests in one
 * process share.
 */
#pragma once
// A world over a small level archive built in memory, a data folder of its own, and a recording
// screen in place of the display.

#include "MapWriter.h"
#include "support/GameGlobals.h"
#include "StuffWriter.h"
#include "TilesWriter.h"
#include "levels/LevelHooks.h"
#include "levels/Session.h"
#include "levels/LevelWorld.h"
#include "levels/World.h"
#include "media/Ambient.h"
#include "media/Music.h"
#include "media/Presenter.h"
#include "media/Resources.h"
#include "media/SoundList.h"
#include "media/Stuff.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "shell/GameState.h"
#include "world/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Keeps every presented frame and the clock at each present.

namespace tarvek {

// frames and presentTimes grow together, so one index names the same present in both; pauses has
// its own count.
class RecordingOutput : public Presenter {
public:
    RecordingOutput() { CreateImage(screen, 640, 480); }
    Image& Screen() override { return screen; }
    void Present() override
    {
        // The caller goes on drawing on screen for its next frame, so each frame needs pixels of
        // its own.
        Image copy;
        CreateImage(copy, screen.width, screen.height);
        Blit(copy, 0, 0, screen, false, BlitOpaque);
        frames.push_back(std::move(copy));
        presentTimes.push_back(TickCount());
    }
    void Pause(uint32_t ms) override
    {
        pauses.push_back(ms);
        // Sleeping moves the clock on, so the pause also shows as a gap between the present times
        // around it.
        SleepMs(ms);
    }

    Image screen;
    std::vector<Image> frames;
    std::vector<uint32_t> presentTimes;
    std::vector<uint32_t> pauses;
};

// An object that counts its steps and says when it is freed.
class Probe : public tobj {
public:
    // The flag behind freed is written by the destructor and must outlive the probe; null means
    // nobody asks.
    Probe(int32_t px, int32_t py, int32_t keep, bool* freed = nullptr) : freed_(freed)
    {
        x = px;
        y = py;
        persistence = keep;
    }
    ~Probe() override
    {
        if (freed_)
            *freed_ = true;
    }
    void calc() override
    {
        // Counted before the callback runs, so onCalc already sees 1 during the first step.
        ++calcs;
        // Calling an empty std::function would throw, and a probe without a callback is allowed.
        if (onCalc)
            onCalc();
    }
    int calcs = 0;
    std::function<void()> onCalc;

private:
    bool* freed_;
};

// A tile of the fixture sets: its number, attributes and a one-colour square picture.
struct WorldTileSpec {
    int32_t number = 0;
    uint8_t shape = 1;
    uint8_t cuttable = 0;
    uint8_t burnable = 0;
    std::vector<uint16_t> cutList;
    int32_t pictureSide = 0; // a square picture of one colour; 0 for none
    uint16_t colour = 0;
};

inline std::vector<uint8_t> TilesFileBytes(std::span<const WorldTileSpec> tiles)
{
    TileSetData set;
    for (const WorldTileSpec& spec : tiles) {
        TileRecordData r;
        r.TileNumber = spec.number;
        r.Shape = spec.shape;
        r.Cuttable = spec.cuttable;
        r.Burnable = spec.burnable;
        r.CutList = spec.cutList;
        r.pictureWidth = spec.pictureSide;
        r.pictureHeight = spec.pictureSide;
        // A side of 32 gives 1024 pixels of one colour, and a side of 0 leaves the picture empty.
        r.pixels.assign(static_cast<size_t>(spec.pictureSide * spec.pictureSide), spec.colour);
        set.records.push_back(std::move(r));
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // EXPECT rather than ASSERT, because an ASSERT needs a function that returns void.
    EXPECT_TRUE(WriteTilesFile(set, bytes, error)) << error;
    return bytes;
}

// The whole bottom layer holds the one tile number ground. The map gets an object layer only when
// objects is not empty, and that layer takes the same width and height.
inline std::vector<uint8_t> MapBytes(bool formatA, int32_t w, int32_t h, uint16_t ground,
                                     const std::vector<uint16_t>& objects = {})
{
    MapData map;
    map.formatA = formatA;
    map.width = w;
    map.height = h;
    map.layers[0].assign(static_cast<size_t>(w * h), ground);
    if (!objects.empty()) {
        map.objectLayer = MapGrid{w, h, objects};
        map.blockCount = 2;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteMapFile(map, bytes, error)) << error;
    return bytes;
}

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class WorldTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameGlobals();
        savedCamera_ = {gView.cameraX, gView.cameraY};
        savedDataDir_ = DataDir();
        // Process id and test name keep tests running side by side out of each other's folder.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tarvek-tworld-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left files behind under the same name.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        SetDataDir(dataDir_);
        UseVirtualClock(true);
        gTileSet.Clear();
        gAmbient.on = false;
        gAmbient.list.clear();
        gMusicOn = false;
        gSound.available = true;
        gView.x = gView.y = 0;
        gRes.spare1 = Image{};
        gRes.spare2 = Image{};
        // Two neighbouring 20 x 15 levels of one tile set, as a region of the game has.
        Tiles("common", {{0, 1, 0, 0, {}, 0, 0}, {1, 1, 0, 0, {}, 32, 0x1111}, {5, 1, 1, 0, {1}, 32, 0x5555},
                         {6, 1, 0, 1, {2}, 32, 0x6666}, {7, 1, 0, 0, {3}, 32, 0x7777}});
        // 20 x 15 tiles of 32 pixels make 640 x 480, exactly one screen, so tile 1 shows 0x1111
        // everywhere.
        Member("a.map", MapBytes(false, 20, 15, 1));
        Member("b.map", MapBytes(false, 20, 15, 1));
        Level("a", "map = \"a\"\ntileset = \"common\"\nright = \"b\"");
        Level("b", "map = \"b\"\ntileset = \"common\"\nleft = \"a\"");
    }
    void TearDown() override
    {
        // The order matters: output_ dies with the fixture, so the presenter must let go of it,
        // and the world holds a plain pointer into archive_, so it is freed first.
        SetPresenter(nullptr);
        ForgetWorld();
        archive_.reset();
        gTileSet.Clear();
        gLevelHooks().makeStaticImage = nullptr;
        UseVirtualClock(false);
        SetDataDir(savedDataDir_);
        std::filesystem::remove_all(dataDir_);
        ResetGameGlobals();
        // Put back after the reset, which therefore cannot change the camera again.
        gView.cameraX = savedCamera_.first;
        gView.cameraY = savedCamera_.second;
    }

    // A name used twice keeps the later bytes, so a test can replace a level of SetUp before its
    // first call of World.
    void Member(const std::string& name, std::vector<uint8_t> bytes) { members_[name] = std::move(bytes); }
    void Level(const std::string& name, std::string_view script) { Member(name + ".lvl", Bytes(script)); }
    // Tile sets go into the archive unless asked to be plain files of the data folder.
    void Tiles(const std::string& name, std::vector<WorldTileSpec> tiles, bool plainFile = false)
    {
        std::vector<uint8_t> bytes = TilesFileBytes(tiles);
        if (plainFile)
            WriteDataFile(name + ".Tiles", bytes);
        else
            Member(name + ".Tiles", std::move(bytes));
    }
    void WriteDataFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = dataDir_ / name;
        // The name may contain folders, which have to exist before the file can be opened.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Copies the members and keeps them, so the archive can be built again for the next world.
    std::unique_ptr<tStuff> BuildArchive() const
    {
        std::vector<StuffEntry> entries;
        for (auto& [name, bytes] : members_)
            entries.push_back(StuffEntry{name, bytes});
        return tStuff::FromBytes(BuildStuff(entries), std::string(kLevelArchiveName));
    }

    // The next World() makes a fresh one.
    void ForgetWorld()
    {
        FreeWorld();
        // world_ does not own the world; left as it was, World() would hand out the freed one.
        world_ = nullptr;
    }

    // params counts only for the call that creates the world; later calls return the existing one
    // and ignore it.
    tworld& World(std::vector<std::string> params = {})
    {
        if (!world_) {
            archive_ = BuildArchive();
            // The world of the game in progress, as the session holds it: the harness's probe
            // and the hero find it there.
            InstallWorld(std::make_unique<LevelWorld>(archive_.get(), params));
            world_ = ActiveWorld();
            SetPresenter(&output_);
        }
        return *world_;
    }

    // A world showing level a, with the frames of getting there forgotten.
    tworld& WorldOnA()
    {
        tworld& w = World();
        EXPECT_TRUE(w.LoadLevel("a", 0, 0, 0, nullptr, false));
        w.SwitchLevel();
        // Both lists are cleared so that their indices stay in step.
        output_.frames.clear();
        output_.presentTimes.clear();
        return w;
    }

    // The object list owns the object, so the pointer is good only until the world frees it;
    // Probe's freed flag can tell when. A world is created if there is none yet.
    template <typename T = Probe, typename... Args> T* AddObject(Args&&... args)
    {
        return static_cast<T*>(World().Objects.Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    std::pair<int32_t, int32_t> savedCamera_;
    std::filesystem::path savedDataDir_;
    std::filesystem::path dataDir_;
    std::map<std::string, std::vector<uint8_t>> members_;
    std::unique_ptr<tStuff> archive_;
    RecordingOutput output_;
    tworld* world_ = nullptr;
};

} // namespace tarvek
