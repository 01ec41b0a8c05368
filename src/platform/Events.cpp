/*
 * Drains SDL's queue and turns its events into handler calls, recorder lines and the gHeld table
 * that key polls read. PumpEvents runs the hook, then the tasks, then the queue, and throws for a
 * pending quit last. Injected input is pushed into the same queue, so it takes the same path as a
 * device's and has no effect until a pump reads it. PumpIfDue uses the time of the last pump to
 * keep tight polling loops from pumping more than they need.
 */
#include "platform/Events.h"

#include "platform/Clock.h"
#include "platform/KeyMap.h"
#include "platform/Video.h"

#include <SDL.h>
#include <array>
#include <cstring>
#include <vector>

namespace tarvek {

namespace {

WindowHandlers gHandlers;
std::function<void()> gPumpHook;
std::vector<std::function<void()>> gPumpTasks;
std::function<void(const std::string&)> gRecorder;

void Record(const std::string& line)
{
    if (gRecorder)
        gRecorder(line);
}

// Spaces become underscores so that a key name stays one word in a recorded line;
// SdlKeyFromHarnessName turns them back.
std::string RecordedKeyName(SDL_Keycode key)
{
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}
std::array<bool, SDL_NUM_SCANCODES> gHeld{};
// Starts at a value the clock is not expected to show, so the first PumpIfDue pumps.
uint32_t gLastPumpTime = UINT32_MAX;
int gSameTimePolls = 0;
bool gQuit = false;
bool gWindowQuit = false; // the quit came from the window (closed, or the system asked)

void Deliver(const std::function<void(int)>& handler, int code)
{
    // Code 0 is the key map's answer for a key with no game code; it stops here.
    if (handler && code != 0)
        handler(code);
}

void HandleKey(const SDL_KeyboardEvent& e)
{
    bool down = e.type == SDL_KEYDOWN;
    // Auto-repeats are left out of the recording but still reach keyDown below.
    if (!e.repeat)
        Record(std::string(down ? "down " : "up ") + RecordedKeyName(e.keysym.sym));
    // Updated ahead of the Alt+Enter return, so gHeld stays right for keys the handlers are not
    // told about.
    if (e.keysym.scancode >= 0 && e.keysym.scancode < SDL_NUM_SCANCODES)
        gHeld[static_cast<size_t>(e.keysym.scancode)] = down;
    if (down && (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) && (e.keysym.mod & KMOD_ALT)) {
        VideoToggleFullScreen();
        return;
    }
    int code = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode, (e.keysym.mod & KMOD_NUM) != 0);
    if (!down) {
        Deliver(gHandlers.keyUp, code);
        return;
    }
    Deliver(gHandlers.keyDown, code);
    // TypedCodeFromKeyDown gives 0 for printable keys, which arrive through HandleText instead;
    // otherwise one key would type twice.
    Deliver(gHandlers.keyPress, TypedCodeFromKeyDown(e.keysym.sym, e.keysym.mod));
}

void HandleText(const SDL_TextInputEvent& e)
{
    // Alt combinations are commands to the window, never typing (AltGr still types).
    if (SDL_GetModState() & KMOD_LALT)
        return;
    Record(std::string("type ") + e.text);
    for (int code : TypedCodesFromText(e.text))
        Deliver(gHandlers.keyPress, code);
}

// Every button but the right one counts as the left: a middle click gives 1.
int GameButton(uint8_t sdlButton) { return sdlButton == SDL_BUTTON_RIGHT ? 2 : 1; }

void HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        gQuit = true;
        gWindowQuit = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e.key); break;
    case SDL_TEXTINPUT: HandleText(e.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int x = e.button.x, y = e.button.y;
        // Changes x and y in place, so the recorder and the handler both get the converted
        // position.
        VideoWindowToGame(x, y);
        Record(std::string(e.type == SDL_MOUSEBUTTONDOWN ? "mousedown " : "mouseup ") + std::to_string(x) + " " +
               std::to_string(y) + (e.button.button == SDL_BUTTON_RIGHT ? " right" : ""));
        auto& handler = e.type == SDL_MOUSEBUTTONDOWN ? gHandlers.mouseDown : gHandlers.mouseUp;
        if (handler)
            handler(x, y, GameButton(e.button.button));
        break;
    }
    case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        VideoWindowToGame(x, y);
        Record("move " + std::to_string(x) + " " + std::to_string(y));
        if (gHandlers.mouseMove)
            gHandlers.mouseMove(x, y);
        break;
    }
    case SDL_WINDOWEVENT:
        // A minimised window pauses the game as losing the focus does: some window managers
        // minimise without taking the focus away. Restored, it plays on once it has the focus.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            // The key-ups may go to another window from here on, and without this a key could seem
            // held for good.
            gHeld.fill(false);
            if (gHandlers.activate)
                gHandlers.activate(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
            SDL_Window* window = VideoWindowHandle();
            const bool focused = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
            const bool minimised = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
            // Gaining the focus is enough unless the window is minimised; a restore also needs the
            // focus to be there already.
            if (gHandlers.activate && !minimised && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || focused))
                gHandlers.activate(true);
        }
        break;
    default: break;
    }
}

// The modifiers come from gHeld, which changes when an event is handled, not when it is pushed: a
// Shift counts for a later key once a pump has read it. KMOD_NUM is not set, so an injected pad 5
// gives Clear, not Numpad0 + 5.
void PushKeyEvent(SDL_Keycode key, bool down)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    uint16_t mods = 0;
    auto held = [](SDL_Scancode sc) { return gHeld[static_cast<size_t>(sc)]; };
    if (held(SDL_SCANCODE_LSHIFT) || held(SDL_SCANCODE_RSHIFT))
        mods |= KMOD_SHIFT;
    if (held(SDL_SCANCODE_LCTRL) || held(SDL_SCANCODE_RCTRL))
        mods |= KMOD_CTRL;
    if (held(SDL_SCANCODE_LALT))
        mods |= KMOD_LALT;
    e.key.keysym.mod = mods;
    SDL_PushEvent(&e);
}

} // namespace

void SetWindowHandlers(WindowHandlers handlers) { gHandlers = std::move(handlers); }
void SetPumpHook(std::function<void()> hook) { gPumpHook = std::move(hook); }
void AddPumpTask(std::function<void()> task) { gPumpTasks.push_back(std::move(task)); }
void SetInputRecorder(std::function<void(const std::string&)> recorder) { gRecorder = std::move(recorder); }
void RequestQuit() { gQuit = true; }
bool WindowAskedToQuit() { return gWindowQuit; }

// Handlers, hook, tasks and recorder stay installed; only quit, key and poll state is cleared.
void ResetEventState()
{
    gQuit = false;
    gWindowQuit = false;
    gHeld.fill(false);
    gLastPumpTime = UINT32_MAX;
    gSameTimePolls = 0;
}

void PumpEvents()
{
    // Noted before any callback runs, so a handler that calls PumpIfDue in the same tick does not
    // at once start a nested pump.
    gLastPumpTime = TickCount();
    gSameTimePolls = 0;
    if (gPumpHook)
        gPumpHook();
    for (auto& task : gPumpTasks)
        task();
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            HandleEvent(e);
    }
    // Tested after the queue is empty, so events behind the quit are still handled. The flag is
    // cleared before the throw so that later pumps can run; gWindowQuit stays set until
    // ResetEventState.
    if (gQuit) {
        gQuit = false;
        throw QuitRequested{};
    }
}

void PumpIfDue()
{
    if (TickCount() != gLastPumpTime) {
        PumpEvents();
        return;
    }
    // A loop that only polls would never see the virtual clock move: nudge it along.
    if (VirtualClockInUse() && ++gSameTimePolls >= 1000) {
        // The first 999 polls within one virtual millisecond return at once; the 1000th moves the
        // clock by 1 and pumps, which zeroes the count.
        AdvanceVirtualClock(1);
        PumpEvents();
    }
}

bool PlatformKeyHeld(int code)
{
    // One held key is enough: the Shift code is true for either the left or the right key.
    for (SDL_Scancode sc : ScancodesForVirtualKey(code))
        if (gHeld[static_cast<size_t>(sc)])
            return true;
    return false;
}

// The harness's key numbers are SDL's own keys: they go back into the queue as they came.
int KeyFromHarnessName(const std::string& name) { return static_cast<int>(SdlKeyFromHarnessName(name)); }

void InjectKey(int key, bool down) { PushKeyEvent(static_cast<SDL_Keycode>(key), down); }

void InjectText(const char* utf8)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut off, so long input needs several calls.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

void InjectMouseButton(int x, int y, int button, bool down)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void InjectMouseMove(int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

} // namespace tarvek
