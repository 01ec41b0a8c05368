/*
 * Runs one screen of GUI objects: Start prepares them, each Update plays one frame, and Stop ends
 * the run. A frame reads queued input, draws the background, lets the objects act and draw, then
 * handles exit and leftover keys and draws the cursor on top. Handlers called on the way may stop
 * the screen or remove objects, so aborted_ is tested after such calls, and removed objects stay
 * alive until the frame ends. The current screen is shared by all TGUI instances, and only one can
 * run at a time.
 */
#include "gui/TGUI.h"

#include "gui/TButtonList.h"
#include "media/Display.h"
#include "media/Input.h"
#include "platform/AsciiCase.h"
#include "platform/System.h"

namespace tarvek {

namespace {
// Stop leaves this pointer set and clears only the running flag, so other code should ask
// CurrentScreen, which tests both.
TGUI* gCurrentScreen = nullptr;
bool gGuiRunning = false;

// Keeps the update depth right however the update is left.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};
} // namespace

TGUI* CurrentScreen() { return gGuiRunning ? gCurrentScreen : nullptr; }
bool GuiRunning() { return gGuiRunning; }

TGUI::TGUI() = default;

TGUI::~TGUI()
{
    if (gCurrentScreen == this) {
        if (running_)
            gGuiRunning = false;
        gCurrentScreen = nullptr;
    }
}

TGUIObject* TGUI::AddEnd(std::unique_ptr<TGUIObject> object)
{
    if (!object)
        return nullptr;
    object->Screen = this;
    // The enabled state at the moment of adding is the one Start and Stop return to. Later changes
    // to Enabled last only for the current run.
    if (TGUIVisObject* vis = object->AsVisible())
        vis->StartupEnabled = vis->Enabled;
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

TGUIObject* TGUI::FindEnd() const { return objects_.empty() ? nullptr : objects_.back().get(); }

void TGUI::RemoveEnd()
{
    if (objects_.empty())
        return;
    TGUIObject* last = objects_.back().get();
    // Both focus pointers must let go of the object, or Stop could bring back the focus to one
    // that is gone.
    if (ActiveObject == last)
        ActiveObject = nullptr;
    if (savedFocus_ == last)
        savedFocus_ = nullptr;
    // During an update the object may be in the middle of its own Control, so it is kept until
    // Update clears removed_.
    if (updateDepth_ > 0)
        removed_.push_back(std::move(objects_.back()));
    objects_.pop_back();
}

TGUIObject* TGUI::Find(std::string_view name) const
{
    for (const auto& object : objects_)
        if (EqualsIgnoreCase(object->Name, name))
            return object.get();
    return nullptr;
}

TGUIVisObject* TGUI::FindVisible(std::string_view name) const
{
    TGUIObject* object = Find(name);
    return object ? object->AsVisible() : nullptr;
}

TGUIVisObject* TGUI::FindDeep(std::string_view name) const
{
    // Top-level objects win over children of the same name. Among children the first match in
    // object order counts; the visitor can't stop a walk, so it ignores everything after that.
    if (TGUIVisObject* top = FindVisible(name))
        return top;
    TGUIVisObject* found = nullptr;
    for (const auto& object : objects_) {
        if (TGUIVisObject* vis = object->AsVisible(); vis && !found)
            vis->ForEachChild([&](TGUIVisObject& child) {
                if (!found && EqualsIgnoreCase(child.Name, name))
                    found = &child;
            });
    }
    return found;
}

int32_t TGUI::WidthOf(std::string_view name) const
{
    const TGUIVisObject* vis = FindVisible(name);
    return vis ? vis->Width : 0;
}

int32_t TGUI::HeightOf(std::string_view name) const
{
    const TGUIVisObject* vis = FindVisible(name);
    return vis ? vis->Height : 0;
}

Image& TGUI::Target() const { return target_ ? *target_ : ScreenImage(); }

bool TGUI::AnyLeaving() const
{
    for (const auto& object : objects_)
        if (const TGUIVisObject* vis = object->AsVisible(); vis && vis->Enabled && vis->InLeave())
            return true;
    return false;
}

bool TGUI::Start()
{
    // Another screen, or this one, is already running. The start is refused, but waiting pad input
    // is dropped even so.
    if (gGuiRunning) {
        gJoyDirections.ClearJoy();
        gJoyButtons.ClearJoy();
        return false;
    }
    PointerMoved = false;
    warped_ = false;
    Image& target = Target();
    // Without background pictures, what is on the target now becomes the background. It has to be
    // copied before the first frame draws over it.
    if (SaveBackground && BackGroundImages.Count() == 0 && !target.empty()) {
        SavedBackground = Image{};
        CreateImage(SavedBackground, target.width, target.height);
        Blit(SavedBackground, 0, 0, target, false, BlitOpaque);
        BackgroundSaved = !SavedBackground.empty();
    }
    for (const auto& object : objects_)
        if (TGUIVisObject* vis = object->AsVisible()) {
            // Every start shows what the script shows, whatever the last run left disabled.
            vis->Enabled = vis->StartupEnabled;
            vis->ArmFromScript();
        }
    running_ = true;
    aborted_ = false;
    gCurrentScreen = this;
    gGuiRunning = true;
    savedFocus_ = ActiveObject;
    gJoyDirections.ClearJoy();
    gJoyButtons.ClearJoy();
    return true;
}

void TGUI::Stop()
{
    // Stopping a screen that is not running only clears the input queues and the click.
    if (running_) {
        running_ = false;
        if (gCurrentScreen == this)
            gGuiRunning = false;
        // Set only when called from inside a frame: it silences further handlers and makes the
        // dispatch return. The next Update clears it.
        if (updateDepth_ > 0)
            aborted_ = true;
        if (ConstantState) {
            for (const auto& object : objects_) {
                TGUIVisObject* vis = object->AsVisible();
                if (!vis)
                    continue;
                vis->SavedLeft = vis->ScriptLeft;
                vis->SavedTop = vis->ScriptTop;
                vis->RestorePrevState();
                vis->RestoreCoordinate();
                // For a button list this also drops the cursor and the mark.
                vis->Reset();
                vis->OnStart = vis->ScriptOnStart;
                vis->Focused = vis->SavedFocus;
                vis->Enabled = vis->StartupEnabled;
            }
        }
        ActiveObject = savedFocus_;
    }
    // The click that closed the screen must not open the inventory at the hero's next step.
    gMouse.clicked = false;
    gJoyDirections.ClearJoy();
    gJoyButtons.ClearJoy();
    gKeyBuff.ClearKey();
}

void TGUI::PointerMovedTo(int32_t x, int32_t y)
{
    // Moving the system pointer comes back as a movement event. One event at exactly the warped
    // position is swallowed, because PointerMoved would make a button grid drop its cursor. After
    // a warp to (100, 60) an event there is ignored, and one at (101, 60) counts.
    if (warped_ && x == warpX_ && y == warpY_) {
        warped_ = false;
        return;
    }
    warped_ = false;
    MouseX = x;
    MouseY = y;
    PointerMoved = true;
}

void TGUI::MouseDown(int32_t x, int32_t y, int32_t button)
{
    PointerMovedTo(x, y);
    MouseButton = button;
    MouseHeld = button != 0;
}

void TGUI::MouseUp(int32_t x, int32_t y)
{
    PointerMovedTo(x, y);
    MouseButton = 0;
    MouseHeld = false;
}

void TGUI::WarpPointer(int32_t x, int32_t y)
{
    MouseX = x;
    MouseY = y;
    // Noted before the pointer is moved, so an event arriving during the call is already
    // recognised.
    warped_ = true;
    warpX_ = x;
    warpY_ = y;
    // A key or pad press on a button puts the system pointer there too, so the player sees it
    // move and the next mouse move starts from the button.
    if (WarpHook)
        WarpHook(x, y);
    else
        SetMousePosition(x, y);
}

void TGUI::FireClick(const std::string& name, int32_t event, int32_t kind, const std::string& param)
{
    if (aborted_ || !ClickHandler)
        return;
    // Copies: the handler may destroy the object the texts belong to.
    const std::string nameCopy = name;
    const std::string paramCopy = param;
    ClickHandler(nameCopy, event, kind, paramCopy);
}

void TGUI::FireScroll(const std::string& name, int32_t kind, int32_t arrived)
{
    if (aborted_ || !ScrollHandler)
        return;
    const std::string nameCopy = name;
    ScrollHandler(nameCopy, kind, arrived);
}

void TGUI::ReadInput()
{
    // One key and at most one event from each pad queue are taken per frame; the rest wait for
    // later frames.
    const TKeyBuff::Entry key = gKeyBuff.RemoveEntry();
    KeyChar = key.code;
    KeyTyped = key.typed;
    const int32_t oldDirection = JoyDirection;
    JoyDirection = 0;
    if (gJoyDirections.count() > 0) {
        const int32_t event = gJoyDirections.RemoveJoy();
        // A direction equal to last frame's is dropped, which slows repeats down: three events for
        // 4 in successive frames give 4, 0, 4. If several directions are set, the highest one left
        // wins.
        for (int32_t k = 1; k <= 4; ++k)
            if (BitSet(2 * k, event) && 2 * k != oldDirection)
                JoyDirection = 2 * k;
    }
    const int32_t oldButton = JoyButton;
    JoyButton = 0;
    if (gJoyButtons.count() > 0) {
        const int32_t event = gJoyButtons.RemoveJoy();
        // After a frame with button 1, the next event is taken from the queue but ignored,
        // whatever it holds. Otherwise the lowest set button wins.
        if (oldButton != 1)
            for (int32_t n = 1; n <= 5; ++n)
                if (BitSet(n, event)) {
                    JoyButton = n;
                    break;
                }
    }
}

void TGUI::drawbackground()
{
    Image& target = Target();
    if (target.empty())
        return;
    // Every frame starts from a full background, which wipes out the objects drawn in the last
    // one.
    if (BackGroundImages.Count() > 0)
        BackGroundImages.DrawFrame(target, 0, 0, false);
    else if (BackgroundSaved)
        Blit(target, 0, 0, SavedBackground, false, BlitOpaque);
    else
        FillImage(target, 0);
}

bool TGUI::DispatchObjects(Image& target)
{
    bool pointerFree = true;
    // Objects without the focus see the pointer only; keys and pad go to the active object.
    const ControlInput pointerOnly{MouseX, MouseY, 0, false, 0, 0};
    // Objects added by handlers during the walk wait for the next frame.
    const size_t count = objects_.size();
    for (size_t i = 0; i < count && i < objects_.size(); ++i) {
        TGUIVisObject* vis = objects_[i]->AsVisible();
        if (!vis)
            continue;
        if (!vis->Enabled) {
            // A disabled object has nothing to slide away: its leave is over.
            if (vis->InLeave())
                vis->FinishLeave();
            if (aborted_)
                return false;
            continue;
        }
        // Sliding may run a handler that stops the screen, so the abort test comes before the
        // object is used again.
        vis->SlideStep(target.width, target.height);
        if (aborted_)
            return false;
        if (vis != ActiveObject) {
            vis->Focused = false;
            if (vis->Enabled) {
                // The mouse button is passed by reference: an object that uses the click sets it
                // to 0, and the ones after it no longer see it.
                vis->Control(pointerOnly, MouseButton);
                if (aborted_)
                    return false;
                if (pointerFree)
                    pointerFree = !vis->IsInRange(MouseX, MouseY);
            }
        }
        if (vis->Enabled)
            vis->Update(target);
    }

    if (ActiveObject && ActiveObject->Enabled) {
        // The handler may move the focus elsewhere. The local pointer makes sure that the range
        // test below asks the object that got the input.
        TGUIVisObject* active = ActiveObject;
        active->Focused = true;
        // A list that handed its cursor to a neighbour disabled itself, and would ignore all input
        // if it got the focus back in that state.
        if (auto* list = dynamic_cast<TButtonList*>(active))
            list->Disable = false;
        const ControlInput full{MouseX, MouseY, KeyChar, KeyTyped, JoyDirection, JoyButton};
        active->Control(full, MouseButton);
        if (aborted_)
            return false;
        // Clicks in the gaps of the focused object are its own, not the screen's.
        if (pointerFree && active->Enabled)
            pointerFree = !active->IsInRange(MouseX, MouseY);
    }

    // A click that no object used and that lies over none belongs to the screen. It is cleared
    // first, so it can't be fired twice.
    if ((MouseButton == 1 || MouseButton == 2) && pointerFree) {
        const int32_t button = MouseButton;
        MouseButton = 0;
        FireClick("MAIN", button, GuiKind::Screen, {});
        if (aborted_)
            return false;
    }
    return true;
}

bool TGUI::Update()
{
    // A handler that calls Update from within a frame gets false at once instead of a nested
    // frame.
    if (!running_ || updateDepth_ > 0)
        return false;
    DepthGuard depth(updateDepth_);
    aborted_ = false;
    ReadInput();
    Image& target = Target();
    drawbackground();

    bool finished = DispatchObjects(target);
    if (finished) {
        // The active object has already seen this key. ExitKey replaces the default 27 when it is
        // not 0, and KeyHandler is not called for the exit key.
        const bool exitKey = KeyChar != 0 && KeyChar == (ExitKey != 0 ? ExitKey : 27);
        const bool exitButton = JoyButton != 0 && JoyButton == ExitJoyButton;
        if (exitKey || exitButton) {
            KeyChar = 0;
            if (ExitHandler)
                ExitHandler(*this);
            // An exit request makes Update return false even if the handler leaves the screen
            // running.
            finished = false;
        } else if (KeyChar != 0) {
            const int32_t key = KeyChar;
            KeyChar = 0;
            if (KeyHandler)
                KeyHandler("MAIN", GuiKind::Screen, key);
            // The key handler may have stopped the screen, in which case no cursor is drawn any
            // more.
            finished = !aborted_;
        }
    }
    if (finished && !target.empty()) {
        if (MouseButton != 0 && ClickCursor.Count() > 0)
            ClickCursor.DrawFrame(target, MouseX, MouseY, CursorTransparency);
        else if (Cursor.Count() > 0)
            Cursor.DrawFrame(target, MouseX, MouseY, CursorTransparency);
    }
    // Cleared only here, because button grids read it while they are drawn. By now no object's
    // method is running, so the removed ones can be destroyed.
    PointerMoved = false;
    removed_.clear();
    return finished;
}

} // namespace tarvek
