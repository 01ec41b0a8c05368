// Cost of a world step with 1, 100 and 1000 wandering monsters, each set against one full-screen
// opaque blit measured in the same run. The monsters turn, test the ground ahead and test the
// objects near them for contact. On the 40 x 30 map the crowd grows denser with its number, so
// every monster has more neighbours to test; on a map that grows with the crowd (one monster to
// every 12 tiles) the neighbours stay as many and the step grows with the number of monsters.
// Each is measured with the neighbour grid and with every test walking the whole list.

#include "actors/monsters/MonsterNeighbours.h"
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
constexpr int32_t kTilesPerMonster = 12;

struct Arena {
    TTileSet tiles;
    Image screen;
    Image fullScreen;

    Arena(int monsters, bool spread)
    {
        // The spread map keeps the 4:3 shape and gives each monster its share of ground.
        int32_t cols = kCols, rows = kRows;
        if (spread) {
            while (cols * rows < monsters * kTilesPerMonster) {
                cols += 4;
                rows += 3;
            }
        }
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
        world->LevelMap->Create(cols, rows);
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < cols; ++c)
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
            info.x = 48 + (i * 37) % (cols * 32 - 96);
            info.y = 48 + (i * 53) % (rows * 32 - 96);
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

// Arguments: monsters, spread map (0 or 1), neighbour grid (0 or 1).
void BM_WorldStep(benchmark::State& state)
{
    Arena arena(static_cast<int>(state.range(0)), state.range(1) != 0);
    gMonsterNeighbours().enabled = state.range(2) != 0;
    tobjlist& objects = ActiveWorld()->Objects;
    for (auto _ : state) {
        objects.SortByY();
        objects.CalcAll();
        objects.FlushRemovals();
    }
    gMonsterNeighbours().enabled = true;
    state.SetLabel(std::to_string(objects.Count()) + " monsters");
}
BENCHMARK(BM_WorldStep)->ArgsProduct({{1, 100, 1000}, {0, 1}, {0, 1}});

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
    for (int spread : {0, 1})
        for (int grid : {1, 0}) {
            std::printf("  %s map, %s:\n", spread ? "spread" : "40 x 30", grid ? "neighbour grid" : "whole-list walks");
            for (int n : {1, 100, 1000}) {
                const std::string name = "BM_WorldStep/" + std::to_string(n) + "/" + std::to_string(spread) + "/" +
                                         std::to_string(grid);
                const double t = reporter.times[name];
                std::printf("    %4d monsters: %10.3f blits (%.4f per monster)\n", n, t / blit, t / blit / n);
            }
        }
    benchmark::Shutdown();
    return 0;
}
