#pragma once
// The objects a menu screen is made of: the common base, visible objects with their slide-in and
// leave state, and the screen variables (named integers and strings) the scripts define.

#include "media/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvek {

class TGUI;

// Slide modes ("ONSTART").
enum SlideMode : int32_t { OS_SCROLLLEFT = 0, OS_SCROLLRIGHT = 1, OS_SCROLLTOP = 2, OS_SCROLLBOTTOM = 3, OS_BLIT = 4 };

// Kind codes reported to the handlers.
namespace GuiKind {
constexpr int32_t Button = 0, GridButton = 1, TextBox = 2, ButtonList = 3, Screen = 5, TextListItem = 6,
                  InputBox = 7;
}

// What a widget gets each frame besides the mouse button: the pointer, and for the focused
// object the key (typed tells a character from a navigation key), the pad direction and button.
struct ControlInput {
    int32_t x = 0;
    int32_t y = 0;
    int32_t key = 0;
    bool typed = false;
    int32_t direction = 0;
    int32_t joyButton = 0;
};

class TGUIVisObject;

class TGUIObject {
public:
    virtual ~TGUIObject() = default;
    TGUIObject() = default;
    TGUIObject(const TGUIObject&) = delete;
    TGUIObject& operator=(const TGUIObject&) = delete;

    virtual TGUIVisObject* AsVisible() { return nullptr; }
    const TGUIVisObject* AsVisible() const { return const_cast<TGUIObject*>(this)->AsVisible(); }

    std::string Name;
    int32_t Kind = 0;
    bool LeaveSoundArmed = false;
    bool ScrollSoundArmed = false;
    bool ScrollSoundOn = false;
    bool UnscrollSoundOn = false;
    std::string ScrollSound;
    std::string UnscrollSound;
    // The screen the object belongs to; set when the screen takes it.
    TGUI* Screen = nullptr;
};

class TGUIVisObject : public TGUIObject {
public:
    TGUIVisObject* AsVisible() override { return this; }

    // Draw on the target; base draws nothing.
    virtual void Update(Image& target);
    virtual bool IsInRange(int32_t x, int32_t y) const;
    // Per-frame input; the widget sets mouseButton to 0 when it takes the click.
    virtual void Control(const ControlInput& input, int32_t& mouseButton);
    // Re-arms the slide-in from the saved home.
    virtual void Reset();

    // What the test harness reads: the widget's text, its selection (-1 for none) and the objects
    // it holds (buttons of a grid, items of a text list).
    virtual std::string QueryText() const { return {}; }
    virtual int32_t QuerySelection() const { return -1; }
    virtual void ForEachChild(const std::function<void(TGUIVisObject&)>& /*visit*/) {}

    void InitPrevState() { PrevEnabled = Enabled; }
    void RestorePrevState() { Enabled = PrevEnabled; }
    void RestoreCoordinate();
    void ReverseStartupState();
    void StopUnscroll();

    // The state the script gave the object. Start and the panel stack take home, mode and
    // enabled from here, never from where a slide happened to leave the object.
    void CaptureScriptState();
    // Moves the object's home for good (owners that lay objects out by code).
    void SetHome(int32_t left, int32_t top);
    // Start's preparation of the object from its script state.
    void ArmFromScript();

    // The slide state machine of one frame (steps 1 to 4 of the screen's update).
    void SlideStep(int32_t screenWidth, int32_t screenHeight);
    // Ends a leave now: the object is disabled at home and the leave is reported.
    void FinishLeave();
    bool InLeave() const { return Leaving || LeaveRequested; }

    int32_t StartPosition = 0;
    int32_t Width = 0, Height = 0;
    int32_t Top = 0, Left = 0;
    int32_t TargetLeft = 0, TargetTop = 0;
    int32_t OnStart = OS_BLIT;
    int32_t ScrollState = 1;
    int32_t Delta = 1;
    int32_t SavedTop = 0, SavedLeft = 0;
    int32_t SavedOnStart = OS_BLIT;
    bool LeaveRequested = false;
    bool Leaving = false;
    bool Enabled = false;
    bool StartupActive = false;
    bool HasMoved = false;
    bool SlideBegun = false;
    bool SavedFocus = false;
    bool PrevEnabled = false;
    bool Focused = false;
    bool StartupEnabled = false;

    int32_t ScriptTop = 0, ScriptLeft = 0;
    int32_t ScriptOnStart = OS_BLIT;

private:
    void ReportScroll(int32_t arrived);
};

class TGUIInVisObject : public TGUIObject {};

class TVariable : public TGUIInVisObject {};

class TInteger : public TVariable {
public:
    int32_t Value = 0;
};

class TString : public TVariable {
public:
    std::string Value;
};

// True when the point lies on the rectangle, edges included, as every widget tests it.
bool InRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height);

} // namespace tarvek
