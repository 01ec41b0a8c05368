#pragma once
// --record: writes what the player does as a script of the harness language that replays it.

#include "harness/GameProbe.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace tarvek {

// Writes what the player does as a script that replays it.
class InputRecorder {
public:
    bool Open(const std::string& path);
    void Line(const std::string& line);
    // Ends the recording with quit. When the window was closed during play, the state the game
    // was left in goes in first as expectations, so the replay checks that it ends the same.
    // False when any of the recording could not be written (a full disk).
    bool Close(GameProbe& probe);

private:
    // Writes what stands between the last line and now: the world steps taken, or the time.
    void Pause();

    std::ofstream out_;
    uint32_t last_ = 0;
    uint64_t lastStep_ = 0;
    bool writeFailed_ = false;
};

} // namespace tarvek
