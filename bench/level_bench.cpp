// Cost of loading a 40 x 30 level with a tile set of 400 pictured tiles from the level archive in
// memory: the level script (with its music name and ambient sounds, as the demo's levels have),
// the map and the tile set read and checked (LoadLevel), and the same followed by the switch that
// puts the level on screen. Each is set against a plain memcpy of the same bytes, measured in the
// same run.
//
// Then the switch as the game makes it on the built demo data (build/data, skipped without it):
// the town and the first field in turn, each read from the level archive with its script, map
// and tile set, its tune started on the sound device (SDL's dummy driver unless SDL_AUDIODRIVER
// says otherwise) while the other's still plays, and its first ambient sound played. Every
// switch changes the tune; it should stay within 5 ms.

#include "MapWriter.h"
#include "StuffWriter.h"
#include "TilesWriter.h"
#include "levels/World.h"
#include "media/Ambient.h"
#include "media/Music.h"
#include "media/Presenter.h"
#include "media/SoundList.h"
#include "media/Stuff.h"
#include "platform/Audio.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace tarvek;

namespace {

constexpr int32_t kMapW = 40;
constexpr int32_t kMapH = 30;
constexpr int32_t kTiles = 400;

class QuietOutput final : public Presenter {
public:
    QuietOutput() { CreateImage(screen_, 640, 480); }
    Image& Screen() override { return screen_; }
    void Present() override {}
    void Pause(uint32_t) override {}

private:
    Image screen_;
};

std::vector<uint8_t> TileSetBytes(uint32_t seed)
{
    std::mt19937 rng(seed);
    TileSetData set;
    for (int32_t n = 0; n < kTiles; ++n) {
        TileRecordData r;
        r.TileNumber = n;
        r.Shape = static_cast<uint8_t>(rng() % 29);
        if (n % 10 == 0)
            r.Frames = {static_cast<uint16_t>(1 + rng() % (kTiles - 1)), static_cast<uint16_t>(1 + rng() % (kTiles - 1))};
        r.CutList = {static_cast<uint16_t>(rng() % kTiles)};
        r.pictureWidth = r.pictureHeight = 32;
        r.pixels.resize(size_t{32} * 32);
        for (uint16_t& p : r.pixels)
            p = static_cast<uint16_t>(rng());
        set.records.push_back(std::move(r));
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!WriteTilesFile(set, bytes, error))
        std::fprintf(stderr, "tile set: %s\n", error.c_str());
    return bytes;
}

std::vector<uint8_t> MapBytes(uint32_t seed)
{
    std::mt19937 rng(seed);
    MapData map;
    map.width = kMapW;
    map.height = kMapH;
    map.blockCount = 2;
    for (int layer : {0, 2}) {
        map.layers[static_cast<size_t>(layer)].resize(static_cast<size_t>(kMapW) * kMapH);
        for (uint16_t& cell : map.layers[static_cast<size_t>(layer)])
            cell = static_cast<uint16_t>(rng() % kTiles);
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!WriteMapFile(map, bytes, error))
        std::fprintf(stderr, "map: %s\n", error.c_str());
    return bytes;
}

struct Bench {
    std::unique_ptr<tStuff> archive;
    std::unique_ptr<tworld> world;
    QuietOutput output;
    std::vector<uint8_t> levelBytes; // what one level reads: script, map and tile set
    std::vector<uint8_t> copy;
    double memcpyNs = 0;

    Bench()
    {
        std::vector<StuffEntry> members;
        for (const char* side : {"east", "west"}) {
            const std::string s(side);
            const uint32_t seed = s == "east" ? 1u : 2u;
            const std::string script = "map = \"" + s + "\"\ntileset = \"" + s + "set\"\nmusic = \"" + s +
                                       "\"\nleft = \"west\"\nrandomsound = \"true\"\nrndsoundfile(birds.wav)\n"
                                       "rndsoundfile(creek.wav)\n";
            members.push_back({s + ".lvl", std::vector<uint8_t>(script.begin(), script.end())});
            members.push_back({s + ".map", MapBytes(seed)});
            members.push_back({s + "set.Tiles", TileSetBytes(seed)});
        }
        for (size_t i = 0; i < 3; ++i)
            levelBytes.insert(levelBytes.end(), members[i].bytes.begin(), members[i].bytes.end());
        copy.resize(levelBytes.size());
        archive = tStuff::FromBytes(BuildStuff(members), std::string(kLevelArchiveName));
        world = std::make_unique<tworld>(archive.get());
        SetPresenter(&output);
        memcpyNs = MeasureMemcpy();
    }

    void CopyOnce()
    {
        std::memcpy(copy.data(), levelBytes.data(), levelBytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }

    double MeasureMemcpy()
    {
        constexpr int kReps = 2000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReps; ++i)
            CopyOnce();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kReps;
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void ReferenceMemcpy(benchmark::State& state)
{
    Bench& b = TheBench();
    for (auto _ : state)
        b.CopyOnce();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(b.levelBytes.size()));
}

// One level read again and again: each load reads and checks the script, the map and the tile
// set (its name differs from the one on screen) into the pending level.
void LoadLevel(benchmark::State& state)
{
    Bench& b = TheBench();
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = b.world->LoadLevel("east", 0, 0, TransitionNone, nullptr, false);
        totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["x_memcpy"] = totalNs / static_cast<double>(state.iterations()) / b.memcpyNs;
}

// Back and forth between two levels of different tile sets, each put on screen.
void LoadAndSwitch(benchmark::State& state)
{
    Bench& b = TheBench();
    double totalNs = 0;
    bool east = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = b.world->LoadLevel(east ? "east" : "west", 0, 0, TransitionNone, nullptr, false);
        b.world->SwitchLevel();
        totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(loaded);
        east = !east;
    }
    state.counters["x_memcpy"] = totalNs / static_cast<double>(state.iterations()) / b.memcpyNs;
}

struct DemoBench {
    std::unique_ptr<tStuff> archive;
    std::unique_ptr<tworld> world;
    std::string skipped; // why nothing is measured, or empty

    DemoBench()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        // build/bench/this -> build/data
        const fs::path data = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "data";
        if (ec || !fs::exists(data / "maps_n_levels_n_junk.stuff", ec)) {
            skipped = "no build/data: build the demo data first";
            return;
        }
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SetDataDir(data);
        archive = tStuff::OpenData("maps_n_levels_n_junk.stuff");
        gSound.on = true;
        gSound.available = SetupSound();
        gMusicOn = gSound.available && Audio().MidiAvailable();
        if (!archive || !gMusicOn) {
            skipped = "no sound device or no General MIDI sound font";
            return;
        }
        gSoundList = std::make_unique<tsoundlist>("sounds.stuff");
        world = std::make_unique<tworld>(archive.get());
        // The first tune waits for the sound font; the game's does so on the title screen.
        Switch("field01");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }

    ~DemoBench()
    {
        world.reset();
        StopMusic();
        gSoundList.reset();
        ReleaseSound();
    }

    bool Switch(const char* level)
    {
        const bool loaded = world->LoadLevel(level, 0, 0, TransitionNone, nullptr, false);
        world->SwitchLevel();
        if (!gAmbient.list.empty())
            PlaySound(gAmbient.list.front(), 0);
        return loaded && MusicPlaying();
    }
};

DemoBench& TheDemo()
{
    static DemoBench demo;
    return demo;
}

void DemoLevelSwitch(benchmark::State& state)
{
    DemoBench& d = TheDemo();
    if (!d.skipped.empty()) {
        state.SkipWithError(d.skipped.c_str());
        return;
    }
    double totalNs = 0;
    double worstNs = 0;
    bool town = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = d.Switch(town ? "town" : "field01");
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        totalNs += ns;
        worstNs = std::max(worstNs, ns);
        if (!ok) {
            state.SkipWithError("a demo level did not load or its tune does not play");
            break;
        }
        // Let the audio thread pull a few buffers of the new tune and the sound before the next.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        state.ResumeTiming();
        town = !town;
    }
    state.counters["ms"] = totalNs / static_cast<double>(state.iterations()) / 1e6;
    state.counters["worst_ms"] = worstNs / 1e6;
    state.counters["x_memcpy"] = totalNs / static_cast<double>(state.iterations()) / TheBench().memcpyNs;
}

BENCHMARK(ReferenceMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadAndSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(DemoLevelSwitch)->Unit(benchmark::kMicrosecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("one level: %zu bytes; memcpy of them: %.1f us\n", TheBench().levelBytes.size(),
                TheBench().memcpyNs / 1000.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
