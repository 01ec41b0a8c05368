// Cost of a world step with 1, 100 and 1000 wandering monsters on a 40 x 30 map of open ground,
// each set against one full-screen opaque blit measured in the same run. The monsters turn,
// test the ground ahead, look for the hero and test every object for contact, so the step grows
// with the square of their number; the ratios per monster say how far it is from linear.

#include "actors/monsters/tMonster.h"
#include "levels/LevelWorld.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Image.h"
#include "platform/Random.h"
#include "world/TTileSet.h"
#include "world/tlevel.h"
#include "world/tobjlist.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <span>
#include <string>

using namespace tarvek;

namespace {

constexpr int32_t kCols = 40;
constexpr int32_t kRows = 30;

struct Arena {
    TTileSet tiles;
    Image screen;
    Image fullScreen;

    explicit Arena(int monsters)
    {
        CreateImage(screen, 640, 480);
        CreateImage(fullScreen, 640, 480);
        FillImage(fullScreen, 0x1234);
        TTile floor;
        floor.TileNumber = 1;
        floor.Shape = 1;
        CreateImage(floor.Picture, 32, 32);
        tiles.Store(floor);
        InstallWorld(std::make_unique<LevelWorld>(nullptr, std::span<const std::string>{}));
        tworld* world = ActiveWorld();
        world->LevelMap = std::make_unique<tlevel>(32, 32, &tiles);
        world->LevelMap->Create(kCols, kRows);
        for (int32_t r = 0; r < kRows; ++r)
            for (int32_t c = 0; c < kCols; ++c)
                world->LevelMap->SetCell(c, r, 1);
        MonsterDef def;
        def.hitPoints = 10;
        def.speed = 2;
        def.sightRange = 100;
        def.width = 24;
        def.height = 24;
        def.box = TBox{-10, 10, 10, -10};
        def.block(MonsterBlockId::Wander).sprite = "benchwander";
        SeedRandom(1);
        for (int i = 0; i < monsters; ++i) {
            tMonsterInfo info;
            info.name = "bench";
            info.x = 48 + (i * 37) % (kCols * 32 - 96);
            info.y = 48 + (i * 53) % (kRows * 32 - 96);
            auto m = std::make_unique<tMonster>(info, "");
            m->LoadFromMemory(def);
            world->Objects.Add(std::move(m));
        }
    }
    ~Arena() { FreeWorld(); }
};

void BM_FullScreenBlit(benchmark::State& state)
{
    Image screen;
    Image picture;
    CreateImage(screen, 640, 480);
    CreateImage(picture, 640, 480);
    FillImage(picture, 0x4321);
    for (auto _ : state) {
        Blit(screen, 0, 0, picture, false, BlitOpaque);
        benchmark::DoNotOptimize(screen.pixels.get());
    }
}
BENCHMARK(BM_FullScreenBlit);

void BM_WorldStep(benchmark::State& state)
{
    Arena arena(static_cast<int>(state.range(0)));
    tobjlist& objects = ActiveWorld()->Objects;
    for (auto _ : state) {
        objects.SortByY();
        objects.CalcAll();
        objects.FlushRemovals();
    }
    state.SetLabel(std::to_string(objects.Count()) + " monsters");
}
BENCHMARK(BM_WorldStep)->Arg(1)->Arg(100)->Arg(1000);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double blit = reporter.times["BM_FullScreenBlit"];
    if (blit <= 0)
        return 0;
    std::printf("\nworld step as a ratio to one full-screen opaque blit:\n");
    for (int n : {1, 100, 1000}) {
        const double t = reporter.times["BM_WorldStep/" + std::to_string(n)];
        std::printf("  %4d monsters: %8.3f blits (%.4f per monster)\n", n, t / blit, t / blit / n);
    }
    benchmark::Shutdown();
    return 0;
}
