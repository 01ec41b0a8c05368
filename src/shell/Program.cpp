#include "shell/Program.h"

#include "harness/GameProbe.h"
#include "harness/InputRecorder.h"
#include "levels/Session.h"
#include "media/Display.h"
#include "media/Settings.h"
#include "media/SoundList.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/System.h"
#include "shell/GameState.h"
#include "harness/Harness.h"
#include "shell/MainLoop.h"
#include "shell/Modules.h"
#include "media/Resources.h"
#include "shell/Startup.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tarvek {

namespace {

fs::path ProgramFolder()
{
    // If the link cannot be read, the working folder stands in for the program's.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// The places a data folder is looked for without --data: the demo data built beside the
// program, then the installed share folder.
std::vector<fs::path> DataDirCandidates()
{
    const fs::path here = ProgramFolder();
    return {here / "data", here.parent_path() / "share" / "tarvek"};
}

// The data folder to play from, or nothing after saying on stderr what was tried.
std::optional<fs::path> FindDataDir(const ProgramOptions& options)
{
    std::error_code ec;
    if (!options.dataDir.empty()) {
        if (fs::is_directory(options.dataDir, ec))
            return fs::path(options.dataDir);
        std::fprintf(stderr, "tarvek: --data %s is not a folder\n", options.dataDir.c_str());
        return std::nullopt;
    }
    const std::vector<fs::path> candidates = DataDirCandidates();
    for (const fs::path& dir : candidates)
        if (fs::is_directory(dir, ec))
            return dir;
    std::fprintf(stderr, "tarvek: no data folder found. Looked in:\n");
    for (const fs::path& dir : candidates)
        std::fprintf(stderr, "  %s\n", dir.c_str());
    std::fprintf(stderr, "Build the demo's data with 'make run', or name a data folder with --data DIR.\n");
    return std::nullopt;
}

// What stands in the way of writing files in dir, or nothing. A missing folder is made.
std::optional<std::string> FolderProblem(const std::string& option, const fs::path& dir)
{
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return option + " " + dir.string() + " is not a folder";
    if (!fs::exists(dir, ec) && !fs::create_directories(dir, ec))
        return option + " " + dir.string() + ": cannot make the folder (" + ec.message() + ")";
    // Permissions do not tell (a read-only disk, a privileged user): a file is made and removed.
    std::string probe = (dir / ".tarvek-write-XXXXXX").string();
    // mkstemp writes the chosen name over the X's in probe, so the unlink below removes the very
    // file that was made.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return option + " " + dir.string() + ": cannot write in the folder";
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

// The settings file of a player's run; scripted and headless runs play with the defaults unless
// a file is named, so a player's keys never change what a test sees.
void LoadPlayerSettings(const ProgramOptions& options)
{
    gSettings = Settings{};
    gSettingsPath.clear();
    if (options.headless && options.settings.empty())
        return;
    gSettingsPath = options.settings.empty() ? DefaultSettingsPath() : fs::path(options.settings);
    const SettingsRead read = LoadSettings(gSettingsPath);
    gSettings = read.settings;
    for (const std::string& problem : read.problems)
        std::fprintf(stderr, "tarvek: %s: %s (the default is used)\n", gSettingsPath.string().c_str(), problem.c_str());
}

// The order matters: the world goes before the shared resources it uses, those go before the sound
// device, and the platform stops last.
void Shutdown()
{
    // The loop's work goes with the run: a later run in this process installs its own.
    ClearLoopHooks();
    SetWindowTimers(nullptr, nullptr);
    // The sound list lets its buffers go while the sound device still exists.
    FreeWorld();
    ReleaseSharedResources();
    ReleaseSound();
    AllowScreenSaver(true);
    ReleaseDisplay();
    JoystickClose();
    PlatformStop();
}

} // namespace

int RunGame(const ProgramOptions& options, const std::function<bool()>& startup)
{
    for (const auto& [option, dir] : {std::pair<std::string, std::string>{"--save-dir", options.saveDir},
                                      std::pair<std::string, std::string>{"--shot-dir", options.shotDir}}) {
        if (dir.empty())
            continue;
        if (auto problem = FolderProblem(option, dir)) {
            std::fprintf(stderr, "tarvek: %s\n", problem->c_str());
            return 2;
        }
    }
    const std::optional<fs::path> dataDir = FindDataDir(options);
    if (!dataDir)
        return 1;
    ResetEventState();
    if (!PlatformStart(options.headless))
        return 1;
    SetLogEnabled(options.log || LogEnabled());
    SetDataDir(*dataDir);
    if (!options.saveDir.empty())
        SetSaveDir(options.saveDir);
    UseVirtualClock(options.headless);
    SeedRandom(options.seed ? *options.seed
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    LoadPlayerSettings(options);
    SetDisplayOptions({options.scale > 0 ? options.scale : gSettings.scale, options.force555});
    gGame.fullScreen = !options.window && !options.headless && gSettings.fullScreen;
    SetFileWarningsShown(options.window && !options.headless);

    Harness harness;
    InstallHarnessHooks();
    GameProbe probe;
    AddProbeParts(probe);
    InputRecorder recorder;
    bool scripted = !options.script.empty();
    if (scripted) {
        if (!harness.Load(options.script, options.timeoutMs)) {
            PlatformStop();
            return 2;
        }
        harness.SetShotDir(options.shotDir);
        SetPumpHook([&harness] { harness.Tick(); });
        SetGameProbe(&probe);
    }
    if (!options.record.empty()) {
        if (!recorder.Open(options.record)) {
            std::fprintf(stderr, "tarvek: cannot write %s\n", options.record.c_str());
            SetGameProbe(nullptr);
            SetPumpHook(nullptr);
            PlatformStop();
            return 2;
        }
        SetInputRecorder([&recorder](const std::string& line) { recorder.Line(line); });
    }

    int status = 0;
    try {
        if (!startup()) {
            status = 1;
        } else {
            RunMainLoop();
        }
    } catch (const QuitRequested&) {
    }
    SetPumpHook(nullptr);
    SetInputRecorder(nullptr);
    SetGameProbe(nullptr);
    const bool recorded = recorder.Close(probe);
    Shutdown();
    if (scripted && status == 0)
        status = harness.Finish();
    if (!recorded) {
        // The player believes the game was recorded: say that it was not, and fail.
        std::fprintf(stderr, "tarvek: cannot write the recording to %s\n", options.record.c_str());
        if (status == 0)
            status = 1;
    }
    return status;
}

int RunProgram(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = ParseOptions(args);
    // Errors are tested before help, so "--help --bogus" prints the error and returns 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tarvek: %s\n%s", parsed.error.c_str(), OptionsHelp());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(OptionsHelp(), stdout);
        return 0;
    }
    // The start-up lambda refers to this copy, which lives until RunGame returns.
    const ProgramOptions options = parsed.options;
    return RunGame(options, [&options] { return InitGame(options); });
}

} // namespace tarvek
