// Command lines and harness runs a shared recording or a careless command could bring: each is
// refused with a message and a failing status before anything is played or written elsewhere.

#include "support/GameGlobals.h"

#include "media/Display.h"
#include "platform/Files.h"
#include "shell/GameState.h"
#include "shell/Options.h"
#include "shell/Program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace tarvek {

namespace {

// Runs the whole program through RunGame with a start function that only clears the screen, so
// what a test sees comes from the options and the script. Each test builds options around a script
// in its own temporary folder, spoils one of them, and checks the status together with the text
// caught from stderr. Refusals of a script, recording or folder option expect status 2, while a
// missing data folder or display expects 1. The last two tests call the option parser alone and
// start no game.
void Blank()
{
    FillImage(ScreenImage(), 0);
    Flip();
}

// The start function handed to RunGame. It returns false when the display cannot be set up, and
// otherwise installs the procedure that RunGame calls for its frames.
bool StartBlank()
{
    if (!SetupDisplay(640, 480, false, 1, 16))
        return false;
    gGame.screenProc = Blank;
    return true;
}

class HostileRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("tarvek-hostile-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ResetGameGlobals();
    }
    void TearDown() override
    {
        ResetGameGlobals();
        fs::remove_all(dir_);
    }

    ProgramOptions Options(const std::string& script)
    {
        ProgramOptions o;
        o.headless = true;
        o.seed = 1;
        o.timeoutMs = 5000;
        fs::path path = dir_ / "run.script";
        // Each call writes the same path, so the newest script replaces the one before it.
        std::ofstream(path) << script;
        o.script = path.string();
        return o;
    }

    // Runs with stderr captured; the status.
    int Run(const ProgramOptions& o)
    {
        // The capture has to be closed by GetCapturedStderr before the next one starts, since the
        // test library allows one at a time.
        testing::internal::CaptureStderr();
        const int status = RunGame(o, StartBlank);
        stderr_ = testing::internal::GetCapturedStderr();
        return status;
    }

    fs::path dir_;
    std::string stderr_;
};

TEST_F(HostileRun, AScriptThatIsAFolderOrADeviceIsRefused)
{
    // /dev/zero opens like a file but never reaches an end, so the refusal must not depend on
    // reading it to the finish.
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {
        {dir_.string(), "is a folder, not a script"},
        {"/dev/zero", "cannot read the script"},
        {(dir_ / "missing.script").string(), "cannot read the script"},
    };
    for (const Case& c : cases) {
        // The script written here is valid; only the path is then replaced, so nothing else can
        // cause the refusal.
        ProgramOptions o = Options("quit\n");
        o.script = c.path;
        EXPECT_EQ(Run(o), 2) << c.path;
        EXPECT_NE(stderr_.find(c.message), std::string::npos) << c.path << ": " << stderr_;
    }
}

TEST_F(HostileRun, ShotsGoInTheShotFolder)
{
    fs::create_directories(dir_ / "shots" / "sub");
    ProgramOptions o = Options("wait 100\nshot sub/a.png\nquit\n");
    o.shotDir = (dir_ / "shots").string();
    EXPECT_EQ(Run(o), 0) << stderr_;
    EXPECT_TRUE(fs::exists(dir_ / "shots" / "sub" / "a.png"));

    // A name leading out of it stops the script before the game starts.
    o = Options("wait 100\nshot ../b.png\nquit\n");
    o.shotDir = (dir_ / "shots").string();
    EXPECT_EQ(Run(o), 2);
    // From the shots folder, ../b.png would land here, directly in the test's own folder.
    EXPECT_FALSE(fs::exists(dir_ / "b.png"));
}

TEST_F(HostileRun, ARecordingThatCannotBeWrittenFailsTheRun)
{
    ProgramOptions o = Options("wait 100\npress a\nwait 100\nquit\n");
    // /dev/full opens normally and fails when data is written, so this covers an error that
    // opening alone cannot reveal.
    o.record = "/dev/full";
    EXPECT_NE(Run(o), 0);
    EXPECT_NE(stderr_.find("/dev/full"), std::string::npos) << stderr_;

    // Here the open itself fails because the parent folder does not exist, and the run is refused
    // with status 2.
    o.record = (dir_ / "no-such-folder" / "rec.script").string();
    EXPECT_EQ(Run(o), 2);
    EXPECT_NE(stderr_.find("cannot write"), std::string::npos) << stderr_;

    // A recording that could be written still passes.
    o.record = (dir_ / "rec.script").string();
    EXPECT_EQ(Run(o), 0) << stderr_;
    EXPECT_TRUE(fs::exists(dir_ / "rec.script"));
}

TEST_F(HostileRun, ASaveOrShotFolderThatIsAFileOrCannotBeWrittenIsRefused)
{
    std::ofstream(dir_ / "a-file") << "x";
    // /proc/self is a folder that takes no new files even from root, so the case holds whatever
    // account runs the test. In the third case a plain file stands where a parent folder is
    // needed.
    struct Case {
        std::string saveDir, shotDir;
        std::string message;
    } cases[] = {
        {(dir_ / "a-file").string(), "", "--save-dir " + (dir_ / "a-file").string() + " is not a folder"},
        {"/proc/self", "", "cannot write in the folder"},
        {(dir_ / "a-file" / "below").string(), "", "cannot make the folder"},
        {"", (dir_ / "a-file").string(), "--shot-dir"},
    };
    for (const Case& c : cases) {
        ProgramOptions o = Options("quit\n");
        o.saveDir = c.saveDir;
        o.shotDir = c.shotDir;
        EXPECT_EQ(Run(o), 2) << c.saveDir << c.shotDir;
        EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
    }
    // A new folder is made, and play goes on.
    ProgramOptions o = Options("wait 50\nquit\n");
    // Neither saves nor new exists yet, so both levels have to be made.
    o.saveDir = (dir_ / "saves" / "new").string();
    EXPECT_EQ(Run(o), 0) << stderr_;
    EXPECT_TRUE(fs::is_directory(dir_ / "saves" / "new"));
}

TEST_F(HostileRun, AMissingDataFolderAndAMissingDisplayAreSaidAtTheDoor)
{
    ProgramOptions o = Options("wait 50\nquit\n");
    o.dataDir = (dir_ / "no-such-data").string();
    EXPECT_EQ(Run(o), 1);
    EXPECT_NE(stderr_.find("--data " + o.dataDir + " is not a folder"), std::string::npos) << stderr_;

    // A player's run that only finds a display driver that shows nothing stops at once, saying
    // how to run without a window, instead of playing unseen.
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The text is copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ProgramOptions player = Options("wait 50\nquit\n");
    player.headless = false;
    player.window = true;
    // Keeps the run's settings in the temporary folder.
    player.settings = (dir_ / "settings.ini").string();
    // The status is kept so that the environment can be put back before the checks. A variable
    // that was unset is removed again, not left empty.
    const int status = Run(player);
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(status, 1);
    EXPECT_NE(stderr_.find("there is no display to show the game on"), std::string::npos) << stderr_;
    EXPECT_NE(stderr_.find("--headless"), std::string::npos) << stderr_;
}

// A frame that asks the system to end the program, then keeps drawing in a loop of its own as
// the modal displays do: the quit must end it from inside that loop.
int gModalFrames = 0;

TEST_F(HostileRun, AQuitSignalEndsTheGameEvenInsideAModalLoop)
{
    for (int signal : {SIGTERM, SIGINT}) {
        // The long wait and the longer timeout leave the signal as the only thing that can end the
        // run early.
        ProgramOptions o = Options("wait 100000\nquit\n");
        o.timeoutMs = 200000;
        // Static, so the inner lambda can read it without a capture.
        static int sent;
        sent = signal;
        const int status = RunGame(o, [] {
            if (!SetupDisplay(640, 480, false, 1, 16))
                return false;
            gGame.screenProc = [] {
                // raise returns only after the handler has run, so the quit is already pending
                // when the loop draws its first frame.
                std::raise(sent);
                for (gModalFrames = 0; gModalFrames < 100000; ++gModalFrames)
                    Blank();
            };
            return true;
        });
        EXPECT_EQ(status, 0) << "a clean end, not a failure";
        EXPECT_LT(gModalFrames, 10) << "the loop did not run on after the signal";
        // TearDown runs once per test, so the second signal needs its own reset.
        ResetGameGlobals();
    }
}

TEST(HostileOptions, EmptyFolderAndFileValuesAreRefused)
{
    for (const char* option : {"--data", "--save-dir", "--script", "--record", "--shot-dir", "--settings"}) {
        // Both spellings, a separate empty argument and a bare equals sign, must give the same
        // error.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{option, ""}, std::vector<std::string>{std::string(option) + "="}}) {
            ParsedOptions parsed = ParseOptions(args);
            EXPECT_EQ(parsed.error, std::string(option) + " needs a non-empty value") << option;
        }
    }
    ParsedOptions good = ParseOptions({"--shot-dir", "out"});
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.options.shotDir, "out");
}

TEST(ProgramOptionsTest, ShortHelpSettingsFileAndScaleLeftToTheSettings)
{
    ParsedOptions help = ParseOptions({"-h"});
    EXPECT_EQ(help.error, "");
    EXPECT_TRUE(help.options.help);
    // After "--" it is a script parameter like any other.
    ParsedOptions param = ParseOptions({"--", "-h"});
    // The same -h that asked for help above is now kept as a parameter.
    EXPECT_FALSE(param.options.help);
    ASSERT_EQ(param.options.params.size(), 1u);
    EXPECT_EQ(param.options.params[0], "-h");
    ParsedOptions plain = ParseOptions({});
    EXPECT_EQ(plain.options.scale, 0) << "no --scale: the settings file decides";
    ParsedOptions file = ParseOptions({"--settings", "my.ini", "--scale", "2"});
    EXPECT_EQ(file.options.settings, "my.ini");
    EXPECT_EQ(file.options.scale, 2);
}

} // namespace

} // namespace tarvek
