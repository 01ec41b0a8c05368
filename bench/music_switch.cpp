// A change of tune as a level switch does it (PlayMusic on the level's music file while the
// last tune still plays), set against reading the same tune file, measured in the same run.
// The level switch that changes its tune should stay within 5 ms. The first tune after the
// device opens, which may wait for the sound font, is timed once and printed apart.
//
// Runs on SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise: its thread pulls
// the music in real time as a sound card would.

#include "media/Music.h"
#include "media/SoundList.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/MidiSynth.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace tarvek;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A tune of the size the game's are (4 to 8 KB): a melody of 800 short notes on one channel.
std::vector<uint8_t> Tune(uint8_t program, uint8_t base)
{
    std::vector<uint8_t> track = {0x00, 0xC0, program};
    for (int i = 0; i < 800; ++i) {
        const auto note = static_cast<uint8_t>(base + (i * 7) % 24);
        const std::vector<uint8_t> events = {0x00, 0x90, note, 0x60, 0x30, 0x80, note, 0x40};
        track.insert(track.end(), events.begin(), events.end());
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    Put32(file, static_cast<uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

struct Bench {
    fs::path dir;
    bool ready = false;
    double openMs = 0;
    double firstTuneMs = 0;

    Bench()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() / ("tarvek-music-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "music");
        for (const auto& [name, program, base] : {std::tuple{"town", 0, 60}, std::tuple{"hills", 48, 52}}) {
            const std::vector<uint8_t> bytes = Tune(static_cast<uint8_t>(program), static_cast<uint8_t>(base));
            std::ofstream(dir / "music" / (std::string(name) + ".mid"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        SetDataDir(dir);
        auto start = Clock::now();
        gSound.available = SetupSound();
        openMs = MsSince(start);
        gMusicOn = gSound.available && Audio().MidiAvailable();
        if (!gMusicOn) {
            std::fprintf(stderr, "no sound device or no General MIDI sound font: nothing to measure\n");
            return;
        }
        start = Clock::now();
        PlayMusic(MusicFileName("town"));
        firstTuneMs = MsSince(start);
        ready = MusicPlaying();
    }

    ~Bench()
    {
        StopMusic();
        ReleaseSound();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

double gReadNs = 0;

// The reference: the tune file read from the data folder into memory.
void ReferenceReadTune(benchmark::State& state)
{
    const fs::path file = TheBench().dir / "music" / "hills.mid";
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        totalNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        benchmark::DoNotOptimize(bytes.data());
    }
    gReadNs = totalNs / static_cast<double>(state.iterations());
}

// Town to hills and back, each change while the other tune plays, as the level switch does.
void TuneChange(benchmark::State& state)
{
    Bench& b = TheBench();
    if (!b.ready) {
        state.SkipWithError("no music");
        return;
    }
    double totalNs = 0;
    bool town = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        PlayMusic(MusicFileName(town ? "town" : "hills"));
        totalNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        // Let the audio thread pull a buffer of the new tune before the next change.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        state.ResumeTiming();
        town = !town;
    }
    const double ns = totalNs / static_cast<double>(state.iterations());
    state.counters["ms"] = ns / 1e6;
    if (gReadNs > 0)
        state.counters["x_read"] = ns / gReadNs;
    state.counters["threads"] = ProcessThreadCount();
    state.counters["playing"] = MusicPlaying() ? 1 : 0;
}

BENCHMARK(ReferenceReadTune)->Unit(benchmark::kMicrosecond);
BENCHMARK(TuneChange)->Unit(benchmark::kMicrosecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int32_t before = ProcessThreadCount();
    Bench& b = TheBench();
    std::printf("sound device opened in %.2f ms; the first tune (waiting for the sound font) in %.2f ms\n", b.openMs,
                b.firstTuneMs);
    std::printf("threads: %d before the device, %d with music playing; sound fonts loaded: %d\n", before,
                ProcessThreadCount(), SoundFontLoads());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
