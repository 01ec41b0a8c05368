// Cost of the world core per frame and per step, each set against a full-screen opaque blit
// measured in the same run: drawing a scrolled screen of ground and upper tiles (30 % of them
// animated), the box test that every mover asks several times a step, a world step and frame of
// 10 to 10 000 objects (a hero, walkers that look for the hero, missiles that look for it in
// every step and frame and draw a small sprite) with its cost per object and its heap
// allocations, and presenting a frame headless beside composing one.

#include "media/Display.h"
#include "media/Image.h"
#include "platform/Clock.h"
#include "world/Collision.h"
#include "world/View.h"
#include "world/tlevel.h"
#include "world/Kinds.h"
#include "world/tobjlist.h"

#include <SDL.h>
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>

// Counts the heap allocations of the world step (operator new replaced for this program). GCC
// takes the free() in the replaced deletes, once inlined, for a mismatch with new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Off except around a timed step, so that building the scene and the benchmark library's own work
// are not counted.
bool gCounting = false;
int64_t gAllocations = 0;
} // namespace

// A request for 0 bytes asks malloc for 1, because malloc(0) may return null and that would be
// taken here for exhausted memory.
void* operator new(std::size_t size)
{
    if (gCounting)
        ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once. Since both forms
// take their memory from malloc, each delete below must hand it to free.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace tarvek;

namespace {

constexpr int32_t kScreenW = 640;
constexpr int32_t kScreenH = 480;
// At 32 pixels a cell the map is 1536 x 1152 pixels, larger than the 640 x 480 screen in both
// directions.
constexpr int32_t kMapW = 48;
constexpr int32_t kMapH = 36;
constexpr int32_t kStillTiles = 200;   // 1..200 still pictures
constexpr int32_t kFrameTiles = 100;   // 201..300 animation frames
constexpr int32_t kAnimatedTiles = 60; // 301..360 animated, three frames each
constexpr int32_t kBoxCalls = 1000;

// The map keeps the address of tiles, so tiles is declared first: it is built before the map and
// destroyed after it.
struct World {
    TTileSet tiles;
    tlevel map{32, 32, &tiles};
    Image screen;
    Image fullScreen; // the reference picture

    World()
    {
        // The fixed seed gives the same pictures and map in each run. Adding, removing or
        // reordering a draw from rng changes everything generated after it, and with it the work
        // being timed.
        std::mt19937 rng(12345);
        auto picture = [&](int32_t number, bool keyed) {
            TTile t;
            t.TileNumber = number;
            t.Shape = static_cast<uint8_t>(rng() % kShapeCount);
            CreateImage(t.Picture, 32, 32);
            // A keyed picture has 0 in about a third of its pixels. The | 1 keeps the random ones
            // from being 0, so zeros stand only where they are meant to.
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
            // Numbers go on after the stored pictures: i = 0 gives 301 and i = 59 gives 360.
            const int32_t n = kStillTiles + kFrameTiles + 1 + i;
            TTile t = picture(n, i % 2 == 0);
            t.OverFlag = 1;
            t.FrameCount = 3;
            // Entries are filled from index 1, not 0. Each is 201 + (0..99), so it names one of
            // the frame pictures stored by the loop above.
            for (int32_t f = 1; f <= 3; ++f)
                t.AnimList[static_cast<size_t>(f)] = static_cast<uint16_t>(kStillTiles + 1 + rng() % kFrameTiles);
            tiles.Store(std::move(t));
        }
        map.Create(kMapW, kMapH);
        // 30 % of the cells of each layer hold an animated tile.
        for (int32_t r = 0; r < kMapH; ++r)
            for (int32_t c = 0; c < kMapW; ++c)
                for (int layer : {1, 3}) {
                    // An animated cell gets 301..360 and a still one 1..200. The frame pictures
                    // 201..300 are never placed directly, and no cell of these two layers is left
                    // at 0.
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

// Built on the first call and then shared, because the library may call a benchmark function
// several times while it settles the iteration count. Callers fetch it before their timing loop,
// which keeps the construction out of the result.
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

// The flag comes from the two BENCHMARK_CAPTURE lines, so the difference between the two results
// is the cost of overmap.
void DrawLayers(benchmark::State& state, bool upper)
{
    World& w = TheWorld();
    for (auto _ : state) {
        ++gView.frameCounter;
        // The view starts at 413, 207. Neither is a multiple of 32, so it does not line up with
        // the cells.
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
    // The points are drawn before the loop so that the random generator is not timed. They cover
    // the whole map, x in 0..1535 and y in 0..1151.
    std::vector<std::pair<int32_t, int32_t>> points(kBoxCalls);
    for (auto& p : points)
        p = {static_cast<int32_t>(rng() % static_cast<uint32_t>(kMapW * 32)), static_cast<int32_t>(rng() % static_cast<uint32_t>(kMapH * 32))};
    for (auto _ : state) {
        uint32_t sum = 0;
        // Adding up the results keeps the calls from being optimised away.
        for (const auto& [x, y] : points)
            sum += TestBox(x, y, hero, &w.map, (2u + 1u) << 16 | 8u);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCalls);
}

// World objects of the step benchmark. Every one draws an 8 x 8 keyed sprite where it stands.
struct StepScene {
    // The objects in the list hold a reference to this scene, so it must stay where it was built
    // for as long as they live.
    tobjlist list;
    Image screen;
    Image sprite;
    StepScene()
    {
        CreateImage(screen, kScreenW, kScreenH);
        CreateImage(sprite, 8, 8);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
                sprite.at(x, y) = (x + y) % 4 == 0 ? 0 : static_cast<uint16_t>(0x1234 + x * y);
    }
    // Objects roam an area wider than the screen; the remainder folds them back so that distant
    // ones cost a blit too. For example, x = 1300 is drawn at 20.
    void DrawAt(const tobj& o) { Blit(screen, o.x % kScreenW, o.y % kScreenH, sprite, true, BlitKeyed); }
};

class StepHero : public tobj {
public:
    StepHero(StepScene& scene) : scene_(scene)
    {
        kind = kind::Hero;
        x = 320;
        y = 240;
    }
    void calc() override { x = (x + 1) % 640; }
    void draw() override { scene_.DrawAt(*this); }

private:
    StepScene& scene_;
};

class StepWalker : public tobj {
public:
    StepWalker(StepScene& scene, int32_t px, int32_t py, int32_t speed) : scene_(scene), speed_(speed)
    {
        kind = 3;
        x = px;
        y = py;
    }
    void calc() override
    {
        // The step is taken before the test, and the reversed speed undoes the overshoot: from
        // 1999 at speed 2 it reaches 2001, turns, and is back at 1999 on the next step. A speed of
        // 0 leaves only the sideways move.
        y += speed_;
        if (y < 0 || y >= 2000)
            speed_ = -speed_;
        if (const tobj* hero = scene_.list.FindKind(kind::Hero))
            x += hero->x > x ? 1 : -1;
    }
    void draw() override { scene_.DrawAt(*this); }

private:
    StepScene& scene_;
    int32_t speed_;
};

class StepMissile : public tobj {
public:
    StepMissile(StepScene& scene, int32_t px, int32_t py) : scene_(scene)
    {
        kind = 5;
        x = px;
        y = py;
    }
    void calc() override
    {
        // There is no case for equal heights, so a missile that reaches the hero's y of 240 swings
        // between 240 and 238 and does not come to rest.
        if (const tobj* hero = scene_.list.FindKind(kind::Hero))
            y += hero->y > y ? 2 : -2;
    }
    void draw() override
    {
        // This second search per step is part of the load being measured; the hero found is used
        // only as a condition for drawing.
        if (scene_.list.FindKind(kind::Hero))
            scene_.DrawAt(*this);
    }

private:
    StepScene& scene_;
};

// One world step and one drawn frame of that many objects: 60 % walkers, 40 % missiles, a hero.
void WorldStep(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    StepScene scene;
    std::mt19937 rng(static_cast<uint32_t>(count));
    // Makes all objects but the hero, who is slipped in halfway. With count = 10, i runs from 0 to
    // 8 and the hero follows the object of i = 5, which makes 10 in all.
    for (int32_t i = 0; i < count - 1; ++i) {
        const auto px = static_cast<int32_t>(rng() % 2000);
        const auto py = static_cast<int32_t>(rng() % 2000);
        if (i % 5 < 3)
            scene.list.Add(std::make_unique<StepWalker>(scene, px, py, static_cast<int32_t>(rng() % 5) - 2));
        else
            scene.list.Add(std::make_unique<StepMissile>(scene, px, py));
        if (i == count / 2)
            scene.list.Add(std::make_unique<StepHero>(scene));
    }
    // With a count of 1 the loop above does not run, so the hero is added here.
    if (count == 1)
        scene.list.Add(std::make_unique<StepHero>(scene));
    auto step = [&scene] {
        // Sorting comes first, so it uses the heights from before this step's moves. Pending
        // removals are flushed between moving and drawing.
        scene.list.SortByY();
        scene.list.CalcAll();
        scene.list.FlushRemovals();
        scene.list.DrawAll();
        scene.list.DrawStatusAll();
    };
    // Untimed steps first, so that storage which grows on first use is not charged to the measured
    // steps.
    for (int i = 0; i < 3; ++i)
        step();
    // The total is global and still holds what an earlier call of this function counted, for
    // another size or a trial run.
    gAllocations = 0;
    for (auto _ : state) {
        gCounting = true;
        step();
        gCounting = false;
        benchmark::DoNotOptimize(scene.screen.pixels.get());
    }
    state.counters["allocs_per_step"] = static_cast<double>(gAllocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
}

// A headless frame as the game presents it, beside composing one (DrawLayers/GroundAndUpper).
void HeadlessFlip(benchmark::State& state)
{
    // The last argument replaces a driver already set in the environment, and the call has to come
    // before the display is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    UseVirtualClock(true);
    if (!SetupDisplay(kScreenW, kScreenH, false, 0, 16)) {
        state.SkipWithError("no dummy display");
        return;
    }
    FillImage(ScreenImage(), 0x1234);
    for (auto _ : state)
        Flip();
    ReleaseDisplay();
}

// main finds the results by these names, with the argument or capture name after a slash, and its
// arithmetic takes the times as microseconds. Renaming a benchmark or changing its unit must be
// matched there.
BENCHMARK(ReferenceFullScreenBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldStep)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessFlip)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawLayers, Ground, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawLayers, GroundAndUpper, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(TestBoxCalls)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    const auto ref = t.find("ReferenceFullScreenBlit");
    // Almost every line below divides by the reference, so a filter that leaves it out ends the
    // report here.
    if (ref == t.end() || ref->second <= 0) {
        std::printf("no reference measured: run ReferenceFullScreenBlit with the others\n");
        return 0;
    }
    for (const char* name : {"DrawLayers/Ground", "DrawLayers/GroundAndUpper"})
        if (auto it = t.find(name); it != t.end())
            std::printf("%s: %.2f x a full-screen opaque blit\n", name, it->second / ref->second);
    // The time covers 1000 calls. With 20 us for them and 50 us for the blit, one call takes 0.02
    // us and the line prints 2500.
    if (auto it = t.find("TestBoxCalls"); it != t.end() && it->second > 0)
        std::printf("TestBox: %.0f calls (hero box, ground pass) cost one full-screen opaque blit\n",
                    ref->second / (it->second / kBoxCalls));
    for (int count : {10, 100, 1000, 10000})
        if (auto it = t.find("WorldStep/" + std::to_string(count)); it != t.end())
            std::printf("WorldStep/%d: %.1f ns per object (step and frame)\n", count, it->second * 1000.0 / count);
    // Returns 0 for a size that was not run, which the check below uses to leave out the
    // comparison.
    auto perObject = [&t](int count) {
        auto it = t.find("WorldStep/" + std::to_string(count));
        return it == t.end() ? 0.0 : it->second / count;
    };
    // A value near 1 means the step grows in line with the number of objects. For example, 20 us
    // at 100 is 0.2 each and 3000 us at 10000 is 0.3 each, which prints 1.50.
    if (perObject(100) > 0 && perObject(10000) > 0)
        std::printf("WorldStep: cost per object at 10000 objects / at 100: %.2f\n", perObject(10000) / perObject(100));
    auto flip = t.find("HeadlessFlip");
    auto compose = t.find("DrawLayers/GroundAndUpper");
    if (flip != t.end() && compose != t.end() && compose->second > 0)
        std::printf("HeadlessFlip: %.2f x composing a frame (DrawLayers/GroundAndUpper)\n", flip->second / compose->second);
    SDL_Quit();
    benchmark::Shutdown();
    return 0;
}
