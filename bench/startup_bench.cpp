// Start-up to the first title frame: the built game run headless on the built demo data with a
// script that quits at the first frame, beside reading the four archives whole in this process
// and beside starting a process that does nothing. Skipped with a message when the game or its
// data is not built.

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tarvek;

// Each timed pass starts a child process through Run and waits for it to end, so a game run is
// measured from launch to exit. FirstTitleFrame and ReadArchives first ask SkipUnlessBuilt and
// give up when the binary or an archive is absent; EmptyProcess needs neither. main then looks the
// timings up by benchmark name, prints the ratios and deletes the script that OneFrameScript
// wrote.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// build/bench/this -> build
fs::path BuildDir()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

// Built requires these files and ReadArchives times them, so a name added here changes both the
// check and the reference.
constexpr const char* kArchives[] = {"maps_n_levels_n_junk.stuff", "sounds.stuff", "invstuff.stuff", "title.stuff"};

bool Built()
{
    const fs::path build = BuildDir();
    if (!fs::exists(build / "tarvek"))
        return false;
    for (const char* a : kArchives)
        if (!fs::exists(build / "data" / a))
            return false;
    return true;
}

// The title starts at the first refresh of the virtual clock and shows its first picture at the
// next one, 33 ms of game time after the start: the wait ends just after that frame.
const fs::path& OneFrameScript()
{
    static const fs::path path = [] {
        fs::path p = fs::temp_directory_path() / ("tarvek-startup-" + std::to_string(::getpid()) + ".script");
        std::ofstream(p) << "wait 40\nexpect screen title\nquit\n";
        return p;
    }();
    return path;
}

// Returns the child's exit code, or -1 when it could not be started or was ended by a signal:
// status starts at -1, which WIFEXITED does not take for a normal exit.
int Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    // The pointers borrow the strings of args, which outlive the child's start; posix_spawn finds
    // the end of the list by the null pointer added last.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool SkipUnlessBuilt(benchmark::State& state)
{
    if (Built())
        return false;
    state.SkipWithError("no build/tarvek or build/data: build the game and the demo data first");
    return true;
}

void FirstTitleFrame(benchmark::State& state)
{
    if (SkipUnlessBuilt(state))
        return;
    const fs::path build = BuildDir();
    const fs::path saves = fs::temp_directory_path() / ("tarvek-startup-saves-" + std::to_string(::getpid()));
    for (auto _ : state)
        if (Run({(build / "tarvek").string(), "--headless", "--seed", "1", "--data", (build / "data").string(),
                 "--save-dir", saves.string(), "--script", OneFrameScript().string()}) != 0) {
            // SkipWithError only marks the run as failed, so the loop has to be left by hand.
            state.SkipWithError("the one-frame run failed");
            break;
        }
    std::error_code ec;
    fs::remove_all(saves, ec);
}

void ReadArchives(benchmark::State& state)
{
    if (SkipUnlessBuilt(state))
        return;
    const fs::path data = BuildDir() / "data";
    // Kept outside the loop so that its capacity is reused once it has held the largest archive.
    std::vector<char> buffer;
    for (auto _ : state)
        for (const char* a : kArchives) {
            std::ifstream in(data / a, std::ios::binary);
            buffer.resize(static_cast<size_t>(fs::file_size(data / a)));
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            benchmark::DoNotOptimize(buffer.data());
        }
}

void EmptyProcess(benchmark::State& state)
{
    for (auto _ : state)
        Run({"/bin/true"});
}

// A fixed iteration count becomes part of the reported name, so changing 20 here also means
// changing the "/iterations:20" keys in main.
BENCHMARK(FirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ReadArchives)->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyProcess)->Unit(benchmark::kMillisecond)->Iterations(20);


} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    auto first = t.find("FirstTitleFrame/iterations:20");
    if (first == t.end()) {
        std::printf("\nstart-up: skipped (build the game and the demo data first)\n");
    } else {
        std::printf("\nstart-up to the first title frame, headless, warm cache: %.1f ms (whole run, exit included)\n", first->second);
        if (auto r = t.find("ReadArchives"); r != t.end() && r->second > 0)
            std::printf("  %.2f x reading the four archives whole (%.2f ms)\n", first->second / r->second, r->second);
        if (auto e = t.find("EmptyProcess/iterations:20"); e != t.end() && e->second > 0)
            std::printf("  %.2f x starting a process that does nothing (%.2f ms)\n", first->second / e->second, e->second);
    }
    std::error_code ec;
    // If the game benchmark was skipped, this call is the first one: it writes the script and the
    // file is then removed at once.
    fs::remove(OneFrameScript(), ec);
    benchmark::Shutdown();
    return 0;
}
