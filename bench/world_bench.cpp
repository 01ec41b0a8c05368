// Cost of the world core per frame and per step, each set against a full-screen opaque blit
// measured in the same run: drawing a scrolled screen of ground and upper tiles (30 % of them
// animated), and the box test that every mover asks several times a step.

#include "media/Image.h"
#include "world/Collision.h"
#include "world/View.h"
#include "world/tlevel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

using namespace tarvek;

namespace {

constexpr int32_t kScreenW = 640;
constexpr int32_t kScreenH = 480;
constexpr int32_t kMapW = 48;
constexpr int32_t kMapH = 36;
constexpr int32_t kStillTiles = 200;   // 1..200 still pictures
constexpr int32_t kFrameTiles = 100;   // 201..300 animation frames
constexpr int32_t kAnimatedTiles = 60; // 301..360 animated, three frames each
constexpr int32_t kBoxCalls = 1000;

struct World {
    TTileSet tiles;
    tlevel map{32, 32, &tiles};
    Image screen;
    Image fullScreen; // the reference picture

    World()
    {
        std::mt19937 rng(12345);
        auto picture = [&](int32_t number, bool keyed) {
            TTile t;
            t.TileNumber = number;
            t.Shape = static_cast<uint8_t>(rng() % kShapeCount);
            CreateImage(t.Picture, 32, 32);
            for (int32_t y = 0; y < 32; ++y)
                for (int32_t x = 0; x < 32; ++x)
                    t.Picture.at(x, y) = keyed && (x + y) % 3 == 0 ? 0 : static_cast<uint16_t>(rng() | 1);
            return t;
        };
        for (int32_t n = 1; n <= kStillTiles + kFrameTiles; ++n) {
            TTile t = picture(n, n % 2 == 0);
            t.OverFlag = 1;
            tiles.Store(std::move(t));
        }
        for (int32_t i = 0; i < kAnimatedTiles; ++i) {
            const int32_t n = kStillTiles + kFrameTiles + 1 + i;
            TTile t = picture(n, i % 2 == 0);
            t.OverFlag = 1;
            t.FrameCount = 3;
            for (int32_t f = 1; f <= 3; ++f)
                t.AnimList[static_cast<size_t>(f)] = static_cast<uint16_t>(kStillTiles + 1 + rng() % kFrameTiles);
            tiles.Store(std::move(t));
        }
        map.Create(kMapW, kMapH);
        // 30 % of the cells of each layer hold an animated tile.
        for (int32_t r = 0; r < kMapH; ++r)
            for (int32_t c = 0; c < kMapW; ++c)
                for (int layer : {1, 3}) {
                    const bool animated = rng() % 100 < 30;
                    const int32_t tile = animated ? kStillTiles + kFrameTiles + 1 + static_cast<int32_t>(rng() % kAnimatedTiles)
                                                  : 1 + static_cast<int32_t>(rng() % kStillTiles);
                    map.SetLayerCell(layer, c, r, tile);
                }
        CreateImage(screen, kScreenW, kScreenH);
        CreateImage(fullScreen, kScreenW, kScreenH);
        FillImage(fullScreen, 0x4321);
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void ReferenceFullScreenBlit(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        Blit(w.screen, 0, 0, w.fullScreen, false, BlitOpaque);
        benchmark::DoNotOptimize(w.screen.pixels.get());
        benchmark::ClobberMemory();
    }
}

void DrawLayers(benchmark::State& state, bool upper)
{
    World& w = TheWorld();
    for (auto _ : state) {
        ++gView.frameCounter;
        w.map.drawmap(400 + 13, 200 + 7, w.screen);
        if (upper)
            w.map.overmap(400 + 13, 200 + 7, w.screen);
        benchmark::DoNotOptimize(w.screen.pixels.get());
        benchmark::ClobberMemory();
    }
}

void TestBoxCalls(benchmark::State& state)
{
    World& w = TheWorld();
    const TBox hero{-13, 36, 13, 10};
    std::mt19937 rng(99);
    std::vector<std::pair<int32_t, int32_t>> points(kBoxCalls);
    for (auto& p : points)
        p = {static_cast<int32_t>(rng() % static_cast<uint32_t>(kMapW * 32)), static_cast<int32_t>(rng() % static_cast<uint32_t>(kMapH * 32))};
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const auto& [x, y] : points)
            sum += TestBox(x, y, hero, &w.map, (2u + 1u) << 16 | 8u);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCalls);
}

BENCHMARK(ReferenceFullScreenBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawLayers, Ground, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawLayers, GroundAndUpper, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(TestBoxCalls)->Unit(benchmark::kMicrosecond);

// Keeps the time of every run so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    const auto ref = t.find("ReferenceFullScreenBlit");
    if (ref == t.end() || ref->second <= 0) {
        std::printf("no reference measured: run ReferenceFullScreenBlit with the others\n");
        return 0;
    }
    for (const char* name : {"DrawLayers/Ground", "DrawLayers/GroundAndUpper"})
        if (auto it = t.find(name); it != t.end())
            std::printf("%s: %.2f x a full-screen opaque blit\n", name, it->second / ref->second);
    if (auto it = t.find("TestBoxCalls"); it != t.end() && it->second > 0)
        std::printf("TestBox: %.0f calls (hero box, ground pass) cost one full-screen opaque blit\n",
                    ref->second / (it->second / kBoxCalls));
    benchmark::Shutdown();
    return 0;
}
