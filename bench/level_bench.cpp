// Cost of loading a 40 x 30 level with a tile set of 400 pictured tiles from the level archive in
// memory: the level script (with its music name and ambient sounds, as the demo's levels have),
// the map and the tile set read and checked (LoadLevel), and the same followed by the switch that
// puts the level on screen. Each is set against a plain memcpy of the same bytes, measured in the
// same run. Playing the tune and the first ambient sound belong to the sound system's own cases.

#include "MapWriter.h"
#include "StuffWriter.h"
#include "TilesWriter.h"
#include "levels/World.h"
#include "media/Presenter.h"
#include "media/Stuff.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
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

BENCHMARK(ReferenceMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadAndSwitch)->Unit(benchmark::kMicrosecond);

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
