#pragma once
// The hero's test world with what the puzzle objects need besides: a level archive in memory
// (the bell's spill script, the holy room the boulder leads to), the puzzles' sprite sets, a
// sound list that records every effect asked for, a dialogue display that records its texts and
// a script part that records the items the hero loses.

#include "actors/HeroFixture.h"
#include "media/FakeAudio.h"
#include "media/WaveFixture.h"

#include "MapWriter.h"
#include "StuffWriter.h"
#include "TilesWriter.h"
#include "actors/BellChoice.h"
#include "levels/ScriptHost.h"
#include "media/SoundList.h"
#include "media/Stuff.h"
#include "media/Wave.h"
#include "media/Display.h"

#include <map>
#include <string>
#include <vector>

namespace tarvek {

namespace scenerytest {

using namespace herotest;

class LossRecorder final : public ScriptPart {
public:
    explicit LossRecorder(std::vector<int32_t>& lost) : lost_(lost) {}
    bool LoseItem(int32_t item) override
    {
        lost_.push_back(item);
        return true;
    }

private:
    std::vector<int32_t>& lost_;
};

constexpr int32_t kBellCellTile = 50; // used only under the bell

class SceneryFixture : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        WriteSet("Bell02", 10, 0x3000, 96, 128);
        WriteSet("BellRope", 1, 0x3100, 8, 32);
        WriteSet("MachineExplosion", 15, 0x3200, 16, 16);
        WriteSet("lever", 2, 0x3300, 32, 32);
        WriteSet("bridge-break", 13, 0x3400, 96, 320);
        WriteSet("monk02-walk", 16, 0x3500, 28, 60);
        WriteSet("$01", 16, 0x3600, 20, 20);
        // A careless spill script: it counts and leaves the contents flag as it is.
        members_["bellspill.readlevel"] = Text("inc(spills)\r\n");
        members_["holyroom.lvl"] = Text("map = \"holyroom\"\r\ntileset = \"holy\"\r\n");
        members_["holyroom.map"] = HolyMap();
        members_["holy.Tiles"] = HolyTiles();
        InstallLevelArchive();
        world->ScriptHostOfWorld().Add(std::make_unique<LossRecorder>(lost));
        world->Vars.Assign("spills = 0");
        MakeMap(30, 20);
        tiles.Store(Record(kBellCellTile, 1));
        for (int32_t r = 9; r <= 10; ++r)
            for (int32_t c = 6; c <= 8; ++c)
                Set(c, r, kBellCellTile);
        gSound.available = gSound.on = true;
        gSoundList = std::make_unique<tsoundlist>([this](std::string_view name, SoundBuffer& buffer) {
            sounds.emplace_back(name);
            WaveSpec spec;
            spec.frames = 2205;
            return LoadWaveBytes(MakeWave(spec), buffer);
        });
        gHeroHooks().showDialogue = [this](std::string_view text) { dialogue.emplace_back(text); };
        gBellChoice = BellChoice{};
        AttackAllowed = true;
        CreateImage(ScreenImage(), 640, 480);
        gView.x = gView.y = 0;
    }

    void TearDown() override
    {
        gSoundList.reset();
        gBellChoice = BellChoice{};
        ScreenImage() = Image{};
        HeroFixture::TearDown();
    }

    static std::vector<uint8_t> Text(std::string_view t) { return {t.begin(), t.end()}; }

    static std::vector<uint8_t> HolyMap()
    {
        MapData map;
        map.width = 20;
        map.height = 15;
        for (auto& layer : map.layers)
            layer.assign(20 * 15, 1);
        std::vector<uint8_t> bytes;
        std::string error;
        WriteMapFile(map, bytes, error);
        return bytes;
    }
    static std::vector<uint8_t> HolyTiles()
    {
        TileSetData set;
        TileRecordData r;
        r.TileNumber = 1;
        r.Shape = 1;
        set.records.push_back(r);
        std::vector<uint8_t> bytes;
        std::string error;
        WriteTilesFile(set, bytes, error);
        return bytes;
    }

    int Played(std::string_view name) const
    {
        int n = 0;
        for (const std::string& s : sounds)
            n += s == name;
        return n;
    }

    template <typename T, typename... Args> T& Add(Args&&... args)
    {
        return static_cast<T&>(*world->Objects.Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // World steps with the game's order of events, counted.
    void Steps(int n) { Step(n); }

    int CountKind(uint16_t k) const
    {
        int n = 0;
        for (tobj* o : world->Objects.Snapshot())
            n += o->kind == k;
        return n;
    }

    std::vector<int32_t> lost;
    std::vector<std::string> sounds;
    std::vector<std::string> dialogue;

    // The level archive of the members so far, and a fresh world over it.
    void InstallLevelArchive()
    {
        std::vector<StuffEntry> entries;
        for (auto& [name, bytes] : members_)
            entries.push_back(StuffEntry{name, bytes});
        archive_ = tStuff::FromBytes(BuildStuff(entries), "maps_n_levels_n_junk.stuff");
        InstallWorld(std::make_unique<LevelWorld>(archive_.get(), std::span<const std::string>{}));
        world = ActiveWorld();
    }

    std::map<std::string, std::vector<uint8_t>> members_;
    std::unique_ptr<tStuff> archive_;
    FakeAudioScope audio_;
};

} // namespace scenerytest

} // namespace tarvek
