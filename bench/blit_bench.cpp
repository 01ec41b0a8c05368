// The blitter against SDL's fastest equivalent blit on RGB565 surfaces and against memcpy of the
// same bytes, the physical limit. The keyed blit meets SDL's run-length colour key, the
// translucent one SDL's per-surface alpha without a key (which blends every pixel, keyed or not:
// more work for SDL's result, but its fastest path). The colour effects meet the SDL blends nearest
// to them. Each case runs side by side in one process; the ratios print at the end.

#include "media/Image.h"
#include "media/PixelFormat.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace tarvek;

namespace {

struct Shape {
    const char* name;
    int w, h;
};
constexpr Shape kTile{"tile32x32", 32, 32};
constexpr Shape kSprite{"sprite64x96", 64, 96};
constexpr Shape kScreen{"screen640x480", 640, 480};

// A source with a quarter of its pixels keyed out, in runs, as sprites have.
Image MakeSource(int w, int h)
{
    Image img;
    CreateImage(img, w, h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            bool hole = ((x / 4 + y / 3) % 4) == 0;
            img.at(x, y) = hole ? 0 : static_cast<uint16_t>((seed >> 16) | 1);
        }
    return img;
}

SDL_Surface* SurfaceFrom(const Image& img)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, img.row(y), static_cast<size_t>(img.width) * 2);
    return s;
}

// Places the source all over the screen so the copies are not one hot cache line.
template <typename F> void OverScreen(benchmark::State& state, const Shape& shape, F draw)
{
    int positions = 0;
    for (auto _ : state) {
        int x = (positions * 97) % (640 - shape.w + 1);
        int y = (positions * 61) % (480 - shape.h + 1);
        draw(x, y);
        ++positions;
    }
    state.SetBytesProcessed(state.iterations() * shape.w * shape.h * 2);
}

void Ours(benchmark::State& state, Shape shape, int mode)
{
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    Image screen;
    CreateImage(screen, 640, 480);
    Image src = MakeSource(shape.w, shape.h);
    OverScreen(state, shape, [&](int x, int y) { Blit(screen, x, y, src, false, mode); });
    benchmark::DoNotOptimize(screen.pixels.get());
}

void Sdl(benchmark::State& state, Shape shape, int mode)
{
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* src = SurfaceFrom(MakeSource(shape.w, shape.h));
    if (mode == BlitKeyed) {
        SDL_SetColorKey(src, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(src, 1);
    }
    if (mode == BlitTranslucent) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(src, 128);
    } else {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    }
    OverScreen(state, shape, [&](int x, int y) {
        SDL_Rect dst{x, y, shape.w, shape.h};
        SDL_BlitSurface(src, nullptr, screen, &dst);
    });
    benchmark::DoNotOptimize(screen->pixels);
    SDL_FreeSurface(src);
    SDL_FreeSurface(screen);
}

void Memcpy(benchmark::State& state, Shape shape)
{
    std::vector<uint16_t> screen(size_t{640} * 480);
    Image src = MakeSource(shape.w, shape.h);
    OverScreen(state, shape, [&](int x, int y) {
        for (int row = 0; row < shape.h; ++row)
            std::memcpy(&screen[static_cast<size_t>(y + row) * 640 + static_cast<size_t>(x)], src.row(row), static_cast<size_t>(shape.w) * 2);
    });
    benchmark::DoNotOptimize(screen.data());
}

void OursDarken(benchmark::State& state)
{
    Image screen = MakeSource(640, 480);
    for (auto _ : state)
        Darken565(screen, 0, 0, 639, 479, 1);
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 2);
}

void OursLighten(benchmark::State& state)
{
    Image screen = MakeSource(640, 480);
    for (auto _ : state)
        Lighten565(screen, 0, 0, 639, 479, 1);
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 2);
}

void OursTint(benchmark::State& state)
{
    Image screen = MakeSource(640, 480);
    for (auto _ : state)
        Tint565(screen, 0, 0, 639, 479, 255, 64, 32);
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 2);
}

// Blends a full-screen surface of one colour over the screen: SDL's nearest work to each effect.
void SdlEffect(benchmark::State& state, uint16_t colour, SDL_BlendMode blend, uint8_t alpha)
{
    SDL_Surface* screen = SurfaceFrom(MakeSource(640, 480));
    SDL_Surface* layer = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(layer, nullptr, colour);
    SDL_SetSurfaceBlendMode(layer, blend);
    SDL_SetSurfaceAlphaMod(layer, alpha);
    for (auto _ : state)
        SDL_BlitSurface(layer, nullptr, screen, nullptr);
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 2);
    SDL_FreeSurface(layer);
    SDL_FreeSurface(screen);
}

void MemcpyScreen(benchmark::State& state)
{
    std::vector<uint16_t> a(size_t{640} * 480, 1), b(size_t{640} * 480);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 2);
}

void Register()
{
    const Shape shapes[] = {kTile, kSprite, kScreen};
    const std::pair<int, const char*> modes[] = {{BlitOpaque, "opaque"}, {BlitKeyed, "keyed"}, {BlitTranslucent, "translucent"}};
    for (const Shape& s : shapes) {
        for (auto [mode, modeName] : modes) {
            std::string base = std::string(modeName) + "/" + s.name;
            benchmark::RegisterBenchmark(("ours/" + base).c_str(), Ours, s, mode);
            benchmark::RegisterBenchmark(("sdl/" + base).c_str(), Sdl, s, mode);
        }
        benchmark::RegisterBenchmark((std::string("memcpy/") + s.name).c_str(), Memcpy, s);
    }
    benchmark::RegisterBenchmark("ours/darken/screen640x480", OursDarken);
    // Darken: black at a sixteenth; Lighten: white at a sixteenth (SDL's saturating add would be
    // nearer, but it takes a slow path); Tint: the colour at half strength.
    benchmark::RegisterBenchmark("sdl/darken/screen640x480", SdlEffect, uint16_t{0}, SDL_BLENDMODE_BLEND, uint8_t{16});
    benchmark::RegisterBenchmark("ours/lighten/screen640x480", OursLighten);
    benchmark::RegisterBenchmark("sdl/lighten/screen640x480", SdlEffect, uint16_t{0xFFFF}, SDL_BLENDMODE_BLEND, uint8_t{16});
    benchmark::RegisterBenchmark("ours/tint/screen640x480", OursTint);
    benchmark::RegisterBenchmark("sdl/tint/screen640x480", SdlEffect, PackRGB565(255, 64, 32), SDL_BLENDMODE_BLEND, uint8_t{128});
    benchmark::RegisterBenchmark("memcpy/whole/screen640x480", MemcpyScreen);
}

// Keeps each run's time so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nratios (ours / reference time; below 1 is faster; 0.83 is 1.2x SDL's speed):\n");
        for (const auto& [name, t] : times_) {
            if (name.rfind("ours/", 0) != 0)
                continue;
            std::string rest = name.substr(5);
            std::string shape = rest.substr(rest.find('/') + 1);
            auto sdl = times_.find("sdl/" + rest);
            const bool effect = rest.rfind("darken", 0) == 0 || rest.rfind("lighten", 0) == 0 || rest.rfind("tint", 0) == 0;
            auto mem = times_.find(effect ? "memcpy/whole/" + shape : "memcpy/" + shape);
            std::printf("  %-32s", rest.c_str());
            if (sdl != times_.end())
                std::printf("  vs SDL %5.2f", t / sdl->second);
            if (mem != times_.end())
                std::printf("  vs memcpy %5.2f", t / mem->second);
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
