/*
 * Plays a parsed script against the running game. Load must succeed first; then each Tick performs
 * the deferred actions that are due and runs commands until one sets a wait, either on the clock
 * (resumeAt_) or on the world's step count (resumeAtStep_). Run turns a command into injected
 * input or into a check, and input that needs a release puts it in deferred_. A failed check goes
 * through Fail, which sets the exit code and quit_, and Tick then asks the game to quit. Finish
 * gives the exit code once the game has ended.
 */
#include "harness/Harness.h"

#include "gui/GuiQuery.h"
#include "media/Display.h"
#include "media/PixelFormat.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Joystick.h"
#include "platform/Screenshot.h"
#include "harness/GoldenPicture.h"
#include "harness/HarnessHooks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

GameProbe gNoProbe;
// Never null: without a registered probe it points at the empty one, whose answers are all "not
// available".
GameProbe* gProbe = &gNoProbe;

constexpr uint32_t kPressMs = 50;
constexpr uint32_t kTypeMs = 30;
constexpr uint32_t kPadMs = 100;
// Far above any recording of play, far below what would exhaust memory.
constexpr size_t kMaxScriptBytes = size_t{32} << 20;

// The whole virtual pad, shared by buttons and stick. Each change edits this reading and sends it
// complete, so a held direction survives a button press.
JoyReading gPad;

// Starts from the middle and moves an axis for each word found in dir, so a text holding both "up"
// and "left" gives x 0, y 0. "centre" holds none of the four words, which is how a timed stick is
// let go.
void SetStick(const std::string& dir)
{
    gPad.x = 32767;
    gPad.y = 32767;
    if (dir.find("left") != std::string::npos)
        gPad.x = 0;
    if (dir.find("right") != std::string::npos)
        gPad.x = 65535;
    if (dir.find("up") != std::string::npos)
        gPad.y = 0;
    if (dir.find("down") != std::string::npos)
        gPad.y = 65535;
    SetVirtualJoystick(gPad);
}

std::string ToText(int64_t v) { return std::to_string(v); }

// A widget's field as `expect gui` compares it; flags read 1 or 0.
// A script writes a text as words joined by single spaces; a widget's text (numbers aligned in
// their columns) is read the same way.
std::string JoinedWords(const std::string& text)
{
    std::string joined;
    bool gap = false;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\n') {
            // A blank only marks a gap, and the space is written when the next word begins.
            // Leading and trailing blanks therefore vanish: "  12   gold " reads "12 gold".
            gap = !joined.empty();
            continue;
        }
        if (gap)
            joined += ' ';
        gap = false;
        joined += ch;
    }
    return joined;
}

std::optional<std::string> GuiField(const std::string& name, const std::string& field)
{
    const std::optional<GuiWidgetState> state = RunningWidgetState(name);
    if (!state)
        return std::nullopt;
    if (field == "text")
        return JoinedWords(state->text);
    if (field == "selection")
        return ToText(state->selection);
    if (field == "enabled")
        return ToText(state->enabled ? 1 : 0);
    if (field == "visible")
        return ToText(state->visible ? 1 : 0);
    return ToText(state->focused ? 1 : 0);
}

} // namespace

// The probe is not owned: it must outlive its use here, or be replaced by passing null before it
// is destroyed.
void SetGameProbe(GameProbe* probe) { gProbe = probe ? probe : &gNoProbe; }

// Members are set only after the script has been read and parsed, so a refused script leaves the
// harness as it was. The virtual pad is switched on last, with its current reading.
bool Harness::Load(const std::string& path, uint32_t timeoutMs)
{
    // A folder, a device or a huge file is refused here, before the game starts.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::fprintf(stderr, "%s: is a folder, not a script\n", path.c_str());
        return false;
    }
    auto bytes = ReadWholeFile(path, kMaxScriptBytes);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot read the script (missing, unreadable or over %zu bytes)\n", path.c_str(),
                     kMaxScriptBytes);
        return false;
    }
    std::string text(bytes->begin(), bytes->end());
    HarnessParseResult parsed = ParseHarnessScript(text);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s:%s\n", path.c_str(), parsed.error.c_str());
        return false;
    }
    path_ = path;
    commands_ = std::move(parsed.commands);
    timeoutMs_ = timeoutMs;
    UseVirtualJoystick(true);
    SetVirtualJoystick(gPad);
    return true;
}

void Harness::Tick()
{
    if (quit_)
        return;
    uint32_t now = TickCount();
    // Due actions run before any new command, so a key pressed for 50 ms is released before the
    // command waiting for that same moment starts. The list is walked in the order it was filled,
    // which keeps typed characters in order even when one late tick makes several due.
    for (size_t i = 0; i < deferred_.size();) {
        if (deferred_[i].at <= now) {
            // Moved out and erased before the call, so the action does not run from inside the
            // list; i then already indexes the next entry.
            auto action = std::move(deferred_[i].action);
            deferred_.erase(deferred_.begin() + static_cast<ptrdiff_t>(i));
            action();
        } else {
            ++i;
        }
    }
    // Commands that set no wait all run in the same tick. The time is read once per tick, so a
    // wait longer than 0 ends the loop, while a wait of 0 or a step count already reached lets it
    // go on.
    while (!quit_ && now >= resumeAt_ && WorldStepsTaken() >= resumeAtStep_ && next_ < commands_.size())
        Run(commands_[next_++]);
    // Measured on the game clock itself, not from the moment Load was called.
    if (!quit_ && now > timeoutMs_) {
        std::fprintf(stderr, "%s: the run took longer than %u ms of game time\n", path_.c_str(), timeoutMs_);
        exitCode_ = 1;
        quit_ = true;
    }
    // Reported only after the last wait has passed and the last release has been sent. A script
    // must end with an explicit quit, so one that merely runs out counts as a failure.
    if (!quit_ && next_ >= commands_.size() && now >= resumeAt_ && WorldStepsTaken() >= resumeAtStep_ && deferred_.empty()) {
        std::fprintf(stderr, "%s: the script ended without 'quit'\n", path_.c_str());
        exitCode_ = 1;
        quit_ = true;
    }
    // Reached once per run, since later ticks return at the top as soon as quit_ is set.
    if (quit_)
        RequestQuit();
}

int Harness::Finish()
{
    if (quit_)
        return exitCode_;
    // The game ended by itself (Quit in the menu, the finish screen) with commands left. Waiting
    // and checking the screen (it is "none" once the game has ended) still make sense; anything
    // else would silently never happen, so it fails the run.
    using K = HarnessCommand::Kind;
    while (!quit_ && next_ < commands_.size()) {
        const HarnessCommand& c = commands_[next_++];
        if (c.kind == K::ExpectScreen || c.kind == K::Log || c.kind == K::Quit)
            Run(c);
        else if (c.kind != K::Wait)
            Fail(c, "the game has already ended");
    }
    if (!quit_) {
        std::fprintf(stderr, "%s: the game ended before the script's 'quit'\n", path_.c_str());
        exitCode_ = 1;
    }
    return exitCode_;
}

// Stops nothing by itself: the caller must return or break. The loops in Tick and Finish see quit_
// and start no further command, so the first failure is the one reported.
void Harness::Fail(const HarnessCommand& c, const std::string& what)
{
    std::fprintf(stderr, "%s:%d: %s\n", path_.c_str(), c.line, what.c_str());
    exitCode_ = 1;
    quit_ = true;
}

void Harness::Expect(const HarnessCommand& c, const std::optional<std::string>& seen, const std::string& what)
{
    std::string wanted = what + " " + CompareOpText(c.op) + " " + c.value;
    // A missing value fails whatever the operator, so even a "differs from" check cannot pass just
    // because nobody could answer.
    if (!seen) {
        Fail(c, "expected " + wanted + ": not available");
        return;
    }
    if (!CompareValues(*seen, c.op, c.value))
        Fail(c, "expected " + wanted + ", saw " + *seen);
}

void Harness::Run(const HarnessCommand& c)
{
    using K = HarnessCommand::Kind;
    uint32_t now = TickCount();
    // Gives 0 for an unknown name after failing the run, so callers only have to skip their
    // injection.
    auto key = [&](const std::string& name) {
        int k = KeyFromHarnessName(name);
        if (k == 0)
            Fail(c, "unknown key '" + name + "'");
        return k;
    };
    auto later = [&](uint32_t ms, std::function<void()> action) { deferred_.push_back({now + ms, std::move(action)}); };
    switch (c.kind) {
    case K::Wait: resumeAt_ = now + static_cast<uint32_t>(c.a); break;
    // Wait counts from now, but Step names an absolute total: with 100 steps taken, a step to 120
    // waits for 20 more.
    case K::Step: resumeAtStep_ = static_cast<uint64_t>(c.a); break;
    case K::Press:
    case K::Hold: {
        int k = key(c.text);
        if (!k)
            return;
        InjectKey(k, true);
        // A printable key types its character, as a keyboard does.
        if (c.text.size() == 1 || c.text == "Space")
            InjectText(c.text == "Space" ? " " : c.text.c_str());
        uint32_t ms = c.kind == K::Press ? kPressMs : static_cast<uint32_t>(c.a);
        later(ms, [k] { InjectKey(k, false); });
        // The script resumes when the key comes up, so two presses in a row never overlap.
        resumeAt_ = now + ms;
        break;
    }
    case K::Down:
    case K::Up:
        if (int k = key(c.text))
            InjectKey(k, c.kind == K::Down);
        break;
    case K::Type:
        // One character every 30 ms: "abc" is due at 0, 30 and 60 ms, and the script goes on at
        // 90. Even the first goes through deferred_, so it arrives in a later tick.
        for (size_t i = 0; i < c.text.size(); ++i) {
            std::string ch(1, c.text[i]);
            later(static_cast<uint32_t>(i) * kTypeMs, [ch] { InjectText(ch.c_str()); });
        }
        resumeAt_ = now + static_cast<uint32_t>(c.text.size()) * kTypeMs;
        break;
    case K::ClickWidget:
    case K::Click: {
        int x = static_cast<int>(c.a), y = static_cast<int>(c.b), button = c.right ? 2 : 1;
        if (c.kind == K::ClickWidget) {
            // Looked up when the command runs, so a widget that has moved is clicked where it is
            // now.
            const std::optional<GuiWidgetRect> rect = RunningWidgetRect(c.text);
            if (!rect) {
                Fail(c, "no widget " + c.text + " on the running menu screen (" + RunningScreenName() + ")");
                return;
            }
            x = rect->CentreX();
            y = rect->CentreY();
        }
        // The pointer moves first, so the screen already has it over the target when the button
        // goes down.
        InjectMouseMove(x, y);
        InjectMouseButton(x, y, button, true);
        later(kPressMs, [x, y, button] { InjectMouseButton(x, y, button, false); });
        resumeAt_ = now + kPressMs;
        break;
    }
    case K::MouseDown:
    case K::MouseUp: InjectMouseButton(static_cast<int>(c.a), static_cast<int>(c.b), c.right ? 2 : 1, c.kind == K::MouseDown); break;
    case K::Move: InjectMouseMove(static_cast<int>(c.a), static_cast<int>(c.b)); break;
    case K::PadButton: {
        // Buttons count from 1 in the script: button 3 is bit 2, mask 4. The release clears only
        // that bit.
        uint32_t bit = 1u << (c.a - 1);
        gPad.buttons |= bit;
        SetVirtualJoystick(gPad);
        uint32_t ms = c.timed ? static_cast<uint32_t>(c.b) : kPadMs;
        later(ms, [bit] {
            gPad.buttons &= ~bit;
            SetVirtualJoystick(gPad);
        });
        resumeAt_ = now + ms;
        break;
    }
    case K::PadStick:
        SetStick(c.text);
        // An untimed stick stays where it is put and the script goes on at once, so a direction
        // can be held while other commands run.
        if (c.timed) {
            later(static_cast<uint32_t>(c.b), [] { SetStick("centre"); });
            resumeAt_ = now + static_cast<uint32_t>(c.b);
        }
        break;
    case K::ExpectScreen: {
        Expect(c, RunningScreenName(), "screen");
        break;
    }
    case K::ExpectGui: Expect(c, GuiField(c.text, c.field), "gui " + c.text + " " + c.field); break;
    case K::ExpectLevel: Expect(c, gProbe->LevelName(), "level"); break;
    case K::ExpectVar: Expect(c, gProbe->Var(c.text), "var " + c.text); break;
    case K::ExpectHero: {
        auto v = gProbe->HeroField(c.text);
        Expect(c, v ? std::optional<std::string>(ToText(*v)) : std::nullopt, "hero " + c.text);
        break;
    }
    case K::ExpectItem: {
        auto v = gProbe->ItemCount(c.text);
        Expect(c, v ? std::optional<std::string>(ToText(*v)) : std::nullopt, "item " + c.text);
        break;
    }
    case K::ExpectObjects: {
        auto v = gProbe->ObjectCount(c.text);
        Expect(c, v ? std::optional<std::string>(ToText(*v)) : std::nullopt, "objects " + c.text);
        break;
    }
    case K::ExpectSteps: Expect(c, std::to_string(WorldStepsTaken()), "steps"); break;
    case K::ExpectTime: Expect(c, std::to_string(now), "time"); break;
    case K::Shot: {
        const Image& frame = LastPresentedFrame();
        const fs::path file = (shotDir_.empty() ? fs::current_path() : shotDir_) / c.text;
        if (!SaveFramePng(file.string(), frame.pixels.get(), frame.width, frame.height, frame.pitchBytes, DisplayIs555()))
            Fail(c, "cannot write the frame to " + file.string());
        break;
    }
    case K::Golden: {
        // Kept beside the script: SCRIPTDIR/golden/NAME.png.
        const char* update = std::getenv("TARVEK_UPDATE_GOLDEN");
        fs::path golden = fs::path(path_).parent_path() / "golden" / (c.text + ".png");
        GoldenResult r = CheckGoldenPicture(golden, LastPresentedFrame(), DisplayIs555(), update && update[0] == '1', fs::current_path());
        // A match can still carry a message, which is printed without failing the run.
        if (!r.matches)
            Fail(c, "golden picture " + c.text + ": " + r.message);
        else if (!r.message.empty())
            std::printf("%s\n", r.message.c_str());
        break;
    }
    case K::Log: std::printf("%s\n", c.text.c_str()); break;
    case K::Quit: quit_ = true; break;
    }
}

} // namespace tarvek
