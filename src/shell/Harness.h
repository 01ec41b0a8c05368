#pragma once
// Drives a headless run from an input script: feeds keys, text, mouse and pad input at their
// game times, checks expectations against the game's state and captures frames.

#include "shell/GameState.h"
#include "shell/HarnessScript.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

// What the running game can tell the harness. A value the game cannot give yet is nothing, and
// the expectation asking for it fails as "not available".

namespace tarvek {

class GameProbe {
public:
    virtual ~GameProbe() = default;
    virtual std::optional<std::string> LevelName() { return std::nullopt; }
    virtual std::optional<std::string> Var(const std::string&) { return std::nullopt; }
    virtual std::optional<int64_t> HeroField(const std::string&) { return std::nullopt; }
    virtual std::optional<int64_t> ItemCount(const std::string&) { return std::nullopt; }
    virtual std::optional<int64_t> ObjectCount(const std::string&) { return std::nullopt; }
};

// The names `expect screen` knows the screen procedures by.
void RegisterScreenName(ScreenProc proc, const char* name);
const char* ScreenNameOf(ScreenProc proc);

void SetGameProbe(GameProbe* probe);

class Harness {
public:
    // Reads and checks the script; false with a message on stderr when it cannot be run.
    bool Load(const std::string& path, uint32_t timeoutMs);
    // Called at every pump: runs the commands that are due.
    void Tick();
    // Called when the run ends: a script that ran out without `quit` fails. When the game ended
    // first, the rest of the script may only wait, check the screen and quit.
    int Finish();
    bool failed() const { return exitCode_ != 0; }

private:
    void Run(const HarnessCommand& c);
    void Fail(const HarnessCommand& c, const std::string& what);
    void Expect(const HarnessCommand& c, const std::optional<std::string>& seen, const std::string& what);
    struct Deferred {
        uint32_t at;
        std::function<void()> action;
    };

    std::string path_;
    std::vector<HarnessCommand> commands_;
    size_t next_ = 0;
    uint32_t resumeAt_ = 0;
    uint64_t resumeAtStep_ = 0;
    uint32_t timeoutMs_ = 600000;
    std::vector<Deferred> deferred_;
    bool quit_ = false;
    int exitCode_ = 0;
};

// Writes what the player does as a script that replays it.
class InputRecorder {
public:
    bool Open(const std::string& path);
    void Line(const std::string& line);
    // Ends the recording with quit. When the window was closed during play, the state the game
    // was left in goes in first as expectations, so the replay checks that it ends the same.
    void Close(GameProbe& probe);

private:
    // Writes what stands between the last line and now: the world steps taken, or the time.
    void Pause();

    std::ofstream out_;
    uint32_t last_ = 0;
    uint64_t lastStep_ = 0;
};

} // namespace tarvek
