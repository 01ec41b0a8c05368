#include "harness/InputRecorder.h"

#include "harness/HarnessHooks.h"
#include "harness/HarnessScript.h"
#include "platform/Clock.h"
#include "platform/Events.h"

#include <string_view>

namespace tarvek {

bool InputRecorder::Open(const std::string& path)
{
    out_.open(path, std::ios::binary | std::ios::trunc);
    last_ = TickCount();
    lastStep_ = WorldStepsTaken();
    if (out_) {
        out_ << "# recorded input: replay with --headless --script\n";
        out_.flush();
    }
    writeFailed_ = !out_;
    return !writeFailed_;
}

void InputRecorder::Pause()
{
    uint32_t now = TickCount();
    // While the world runs, input is timed by world steps: the step that sees it is what counts,
    // and a replay on another clock then ends exactly where play did. Input between two steps
    // of play goes in together. Outside the world (title, menus) it is timed by the clock.
    const bool inGame = RunningScreenName() == "game";
    if (WorldStepsTaken() != lastStep_)
        out_ << "step " << WorldStepsTaken() << "\n";
    else if (now > last_ && !inGame)
        out_ << "wait " << (now - last_) << "\n";
    last_ = now;
    lastStep_ = WorldStepsTaken();
}

void InputRecorder::Line(const std::string& line)
{
    if (!out_)
        return;
    Pause();
    // Typed text may be a lone space: the language spells it so that it survives the line.
    if (line.rfind("type ", 0) == 0)
        out_ << "type " << EscapeTyped(std::string_view(line).substr(5)) << "\n";
    else
        out_ << line << "\n";
    out_.flush();
    writeFailed_ = writeFailed_ || !out_;
}

bool InputRecorder::Close(GameProbe& probe)
{
    if (!out_.is_open())
        return !writeFailed_;
    if (writeFailed_ || !out_) {
        out_.close();
        return false;
    }
    if (WindowAskedToQuit()) {
        Pause();
        out_ << "# the state play ended in\n";
        out_ << "expect screen " << RunningScreenName() << "\n";
        if (auto level = probe.LevelName())
            out_ << "expect level " << *level << "\n";
        for (const char* field : {"x", "y", "facing", "hitpoints", "magicpoints", "money"})
            if (auto value = probe.HeroField(field))
                out_ << "expect hero " << field << " = " << *value << "\n";
    }
    Line("quit");
    out_.close();
    return !writeFailed_ && !out_.fail();
}

} // namespace tarvek
