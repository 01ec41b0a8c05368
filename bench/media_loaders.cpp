// How fast the media loaders are beside a reference measured in the same run: PCX decoding
// beside SDL_image's PCX loader converting to RGB565 (a synthetic picture, and every picture of
// the demo's own "title.stuff" when the data is built), a 24-frame sprite set beside reading its
// file, and an archive look-up of the last of 500 members beside the first.
#include "StuffWriter.h"
#include "media/Pcx.h"
#include "media/PixelFormat.h"
#include "media/SpriteCache.h"
#include "media/Stuff.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#ifdef TARVEK_HAVE_SDL_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#endif

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tarvek;

namespace {

// A 640 x 480 picture like the title pictures: bands of flat colour with some detail, encoded
// the standard way (runs up to 63, literals of 192 and above written as runs of one).
std::vector<uint8_t> TitlePicture()
{
    const int width = 640, height = 480;
    // The PCX header is 128 bytes; fields not set below stay 0.
    std::vector<uint8_t> out(128, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    // PCX stores the last column and row, not the size, low byte first: 639 becomes 0x7F 0x02 and
    // 479 becomes 0xDF 0x01. Bytes 66 and 67 hold the row length itself, 640, as 0x80 0x02.
    out[8] = (width - 1) & 0xFF;
    out[9] = (width - 1) >> 8;
    out[10] = (height - 1) & 0xFF;
    out[11] = (height - 1) >> 8;
    out[65] = 1;
    out[66] = width & 0xFF;
    out[67] = width >> 8;
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row(width);
        // The bands are 40 x 30 pixels and number at most 15 * 16 + 15 = 255, so each fits a byte.
        // Where x * y divides by 7 the column is mixed in, which breaks up the runs; the cast
        // drops its high bits.
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<uint8_t>(((x / 40) * 16 + y / 30) ^ ((x * y) % 7 == 0 ? x : 0));
        // Row 1 starts with seven zeros, written as 0xC7 0x00, then a lone 7, written as it is. A
        // lone 0xC5 must become 0xC1 0xC5, or a decoder would take it for a count. Each row is
        // encoded by itself, so no run crosses into the next.
        for (int x = 0; x < width;) {
            int run = 1;
            while (x + run < width && run < 63 && row[x + run] == row[x])
                ++run;
            if (run > 1 || row[x] >= 0xC0)
                out.push_back(static_cast<uint8_t>(0xC0 | run));
            out.push_back(row[x]);
            x += run;
        }
    }
    // In an 8-bit PCX this marker comes directly before the 256 colours of three bytes each, which
    // end the file. The third component wraps: entry 86 gets 258 - 256 = 2.
    out.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        out.push_back(static_cast<uint8_t>(i));
        out.push_back(static_cast<uint8_t>(255 - i));
        out.push_back(static_cast<uint8_t>(i * 3));
    }
    return out;
}

// Built once and kept, so both decoders read the same bytes.
const std::vector<uint8_t>& Picture()
{
    static const std::vector<uint8_t> picture = TitlePicture();
    return picture;
}

void BM_DecodePcx(benchmark::State& state)
{
    // RGB565 output matches the conversion that SdlDecodePcx() makes, so the two times cover like
    // work.
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    Image image;
    for (auto _ : state) {
        DecodePcx(Picture(), image);
        benchmark::DoNotOptimize(image.pixels.get());
    }
}
BENCHMARK(BM_DecodePcx);

#ifdef TARVEK_HAVE_SDL_IMAGE
// SDL_image's reading of a PCX picture into RGB565, the nearest to what DecodePcx does.
void SdlDecodePcx(const std::vector<uint8_t>& picture)
{
    // The stream reads the caller's bytes in place, so they must outlive it. The loader leaves the
    // stream open, hence the close here; the surface has its own pixels and is still good
    // afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size()));
    SDL_Surface* surface = IMG_LoadPCX_RW(rw);
    SDL_RWclose(rw);
    // The conversion makes a second surface, so both are freed. A picture that fails to load gives
    // null here, which SDL_FreeSurface() accepts.
    SDL_Surface* converted = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB565, 0) : nullptr;
    benchmark::DoNotOptimize(converted);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(surface);
}

void BM_SdlImagePcx(benchmark::State& state)
{
    for (auto _ : state) {
        SdlDecodePcx(Picture());
    }
}
BENCHMARK(BM_SdlImagePcx);
#endif

// The pictures of the built demo's title archive, beside this program (build/bench -> build/data).
const std::vector<std::vector<uint8_t>>& TitlePictures()
{
    static const std::vector<std::vector<uint8_t>> pictures = [] {
        std::vector<std::vector<uint8_t>> out;
        std::error_code ec;
        // Follows the link to the running program, so the working folder does not matter:
        // build/bench/program goes up twice to build, then down to data/title.stuff. A failed link
        // read sets ec and leaves the list empty, as does an archive that does not open.
        const fs::path archive = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "data" / "title.stuff";
        std::unique_ptr<tStuff> stuff = ec ? nullptr : tStuff::Open(archive);
        if (!stuff)
            return out;
        for (const StuffMember& m : stuff->Members()) {
            const std::string& n = m.name;
            // Takes names ending in all small or all capital letters; a mixed ".Pcx" is passed
            // over. The bytes are moved into the list, so the archive can go when the lambda
            // returns.
            if (n.size() > 4 && (n.compare(n.size() - 4, 4, ".pcx") == 0 || n.compare(n.size() - 4, 4, ".PCX") == 0))
                if (auto bytes = stuff->MemberBytes(n))
                    out.push_back(std::move(*bytes));
        }
        return out;
    }();
    return pictures;
}

// True tells the caller to return before its loop. The call also loads the pictures, which keeps
// reading the archive out of the measured time.
bool SkipWithoutTitlePictures(benchmark::State& state)
{
    if (!TitlePictures().empty())
        return false;
    state.SkipWithError("no build/data/title.stuff: build the demo data first");
    return true;
}

// Every title picture once per iteration.
void BM_DecodeTitlePictures(benchmark::State& state)
{
    if (SkipWithoutTitlePictures(state))
        return;
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    Image image;
    for (auto _ : state)
        for (const auto& picture : TitlePictures()) {
            DecodePcx(picture, image);
            benchmark::DoNotOptimize(image.pixels.get());
        }
    // The time reported is for the whole set, so this count is needed to work out the cost of one
    // picture.
    state.counters["pictures"] = static_cast<double>(TitlePictures().size());
}
BENCHMARK(BM_DecodeTitlePictures)->Unit(benchmark::kMillisecond);

#ifdef TARVEK_HAVE_SDL_IMAGE
void BM_SdlImageTitlePictures(benchmark::State& state)
{
    if (SkipWithoutTitlePictures(state))
        return;
    for (auto _ : state)
        for (const auto& picture : TitlePictures()) {
            SdlDecodePcx(picture);
        }
}
BENCHMARK(BM_SdlImageTitlePictures)->Unit(benchmark::kMillisecond);
#endif

// A data folder holding a 24-frame set of 48 x 48 frames.
const fs::path& SpriteFolder()
{
    // The process id keeps runs at the same time apart. main() builds the same path again to
    // delete the folder, so the two expressions must stay alike.
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("tarvek-bench-" + std::to_string(::getpid()));
        fs::create_directories(d / "Art16");
        // After the four leading bytes, each frame is its two sides as 32-bit numbers and then
        // 16-bit pixels, all low byte first: 4 + 24 * (8 + 4608) = 110788 bytes.
        std::vector<uint8_t> bytes = {'V', 'S', 'P', 0x10};
        for (int f = 0; f < 24; ++f) {
            for (int32_t side : {48, 48})
                for (int i = 0; i < 4; ++i)
                    bytes.push_back(static_cast<uint8_t>(side >> (8 * i)));
            for (int p = 0; p < 48 * 48; ++p) {
                const uint16_t colour = static_cast<uint16_t>(p * 37 + f);
                bytes.push_back(static_cast<uint8_t>(colour));
                bytes.push_back(static_cast<uint8_t>(colour >> 8));
            }
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a benchmark reads it.
        std::ofstream(d / "Art16" / "walker.vsp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        SetDataDir(d);
        return d;
    }();
    return dir;
}

void BM_LoadSpriteSet(benchmark::State& state)
{
    // Called for its effects, writing the file and setting the data folder, and ahead of the loop
    // so that neither is timed.
    SpriteFolder();
    std::array<Image, 24> frames;
    for (auto _ : state) {
        // A new cache each time, so no iteration can be served from sprites kept by the one
        // before. Making and destroying it is part of the measured time.
        titemlist cache;
        benchmark::DoNotOptimize(cache.LoadSpriteSet(frames, 23, "walker"));
    }
}
BENCHMARK(BM_LoadSpriteSet);

// Reads the same file without making frames of it, the part of BM_LoadSpriteSet's work that any
// loader would have to do.
void BM_ReadSpriteFile(benchmark::State& state)
{
    SpriteFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDataFile("Art16\\walker.vsp"));
}
BENCHMARK(BM_ReadSpriteFile);

// Both look-ups spell the name in a different case from the stored "Member_", so each needs
// matching that ignores case, and position is what sets them apart.
tStuff& BigArchive()
{
    static const std::unique_ptr<tStuff> archive = [] {
        std::vector<StuffEntry> members;
        for (int i = 0; i < 500; ++i)
            members.push_back({"Member_" + std::to_string(i) + ".readlevel", {1, 2, 3}});
        return tStuff::FromBytes(BuildStuff(members), "bench.stuff");
    }();
    return *archive;
}

void BM_FindLastOf500(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BigArchive().FindMember("MEMBER_499.READLEVEL"));
}
BENCHMARK(BM_FindLastOf500);

void BM_FindFirstOf500(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BigArchive().FindMember("member_0.readlevel"));
}
BENCHMARK(BM_FindFirstOf500);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Repetitions of a benchmark share a name, so the last one stays. Runs ended by
        // SkipWithError() are stored as well, which is why main() asks TitlePictures() about the
        // data and not this map.
        for (const auto& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

// Prints nothing when either case did not run, as when a filter drops it or SDL_image is not built
// in. Both must be registered in the same unit: 2 ms for ours and 5 ms for the reference gives
// 2.50.
void PrintRatio(const RatioReporter& r, const char* what, const std::string& ours, const std::string& reference)
{
    auto a = r.times.find(ours), b = r.times.find(reference);
    if (a != r.times.end() && b != r.times.end() && a->second > 0)
        std::printf("%-44s %6.2f\n", what, b->second / a->second);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (reference time / our time; above 1 means ours is faster):\n");
    PrintRatio(reporter, "PCX 640x480: SDL_image / DecodePcx", "BM_DecodePcx", "BM_SdlImagePcx");
    if (TitlePictures().empty())
        std::printf("%-44s skipped: no build/data/title.stuff (build the demo data)\n", "PCX title pictures:");
    else
        PrintRatio(reporter, "PCX title pictures: SDL_image / DecodePcx", "BM_DecodeTitlePictures", "BM_SdlImageTitlePictures");
    PrintRatio(reporter, "24-frame set: file read / LoadSpriteSet", "BM_LoadSpriteSet", "BM_ReadSpriteFile");
    // The first member is the reference, so a search that slows with position shows as a ratio
    // well below 1.
    PrintRatio(reporter, "archive of 500: first / last member", "BM_FindLastOf500", "BM_FindFirstOf500");
    std::error_code ec;
    // The folder exists only if a sprite benchmark ran; removing a missing one does nothing, and
    // ec keeps a failure from throwing.
    fs::remove_all(fs::temp_directory_path() / ("tarvek-bench-" + std::to_string(::getpid())), ec);
    benchmark::Shutdown();
    return 0;
}
