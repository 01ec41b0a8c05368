#pragma once
// Drives a headless run from an input script: feeds keys, text, mouse and pad input at their
// game times, checks expectations against the game's state and captures frames.

#include "harness/GameProbe.h"
#include "harness/HarnessScript.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvek {

// The probe the expectations ask; nothing answers without one.
void SetGameProbe(GameProbe* probe);

class Harness {
public:
    // Reads and checks the script; false with a message on stderr when it cannot be run.
    bool Load(const std::string& path, uint32_t timeoutMs);
    // Where `shot` writes (names inside it only); empty: the working folder.
    void SetShotDir(const std::filesystem::path& dir) { shotDir_ = dir; }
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
    std::filesystem::path shotDir_;
    std::vector<HarnessCommand> commands_;
    size_t next_ = 0;
    uint32_t resumeAt_ = 0;
    uint64_t resumeAtStep_ = 0;
    uint32_t timeoutMs_ = 600000;
    std::vector<Deferred> deferred_;
    bool quit_ = false;
    int exitCode_ = 0;
};


} // namespace tarvek
