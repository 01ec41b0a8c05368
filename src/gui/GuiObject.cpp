/*
 * Slides menu objects in from a screen edge and out again, one SlideStep at a time. The script's
 * copy of the position is the lasting home, the saved copy is where a slide-in ends, and Top and
 * Left are where the object stands now. ArmFromScript copies the first to the second and on to the
 * third. SlideStep then takes ScrollState from 1 (place at the edge) through 2 (moving) to 0 (at
 * rest), and a leave ends in FinishLeave.
 */
#include "gui/GuiObject.h"

#include "gui/TGUI.h"
#include "media/SoundList.h"

namespace tarvek {

bool InRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // The sums are made in 64 bits, so a rectangle near the top of the int32_t range does not
    // wrap. With left 0 and width 10, x from 0 to 10 is inside.
    const int64_t px = x, py = y;
    return left <= px && px <= int64_t{left} + width && top <= py && py <= int64_t{top} + height;
}

void TGUIVisObject::Update(Image& /*target*/) {}

bool TGUIVisObject::IsInRange(int32_t /*x*/, int32_t /*y*/) const { return false; }

void TGUIVisObject::Control(const ControlInput& /*input*/, int32_t& /*mouseButton*/) {}

void TGUIVisObject::Reset()
{
    ScrollState = 1;
    Left = SavedLeft;
    Top = SavedTop;
    Enabled = PrevEnabled;
    LeaveRequested = false;
    Leaving = false;
    SlideBegun = false;
}

void TGUIVisObject::RestoreCoordinate()
{
    Left = SavedLeft;
    Top = SavedTop;
}

void TGUIVisObject::ReverseStartupState()
{
    switch (OnStart) {
    case OS_SCROLLLEFT: OnStart = OS_SCROLLRIGHT; break;
    case OS_SCROLLRIGHT: OnStart = OS_SCROLLLEFT; break;
    case OS_SCROLLTOP: OnStart = OS_SCROLLBOTTOM; break;
    case OS_SCROLLBOTTOM: OnStart = OS_SCROLLTOP; break;
    default: break;
    }
}

void TGUIVisObject::StopUnscroll()
{
    ReverseStartupState();
    Enabled = false;
    RestoreCoordinate();
}

void TGUIVisObject::CaptureScriptState()
{
    ScriptTop = Top;
    ScriptLeft = Left;
    ScriptOnStart = OnStart;
    StartupEnabled = Enabled;
    SavedTop = Top;
    SavedLeft = Left;
    SavedOnStart = OnStart;
}

void TGUIVisObject::SetHome(int32_t left, int32_t top)
{
    ScriptLeft = SavedLeft = Left = left;
    ScriptTop = SavedTop = Top = top;
}

void TGUIVisObject::ArmFromScript()
{
    SlideBegun = false;
    OnStart = ScriptOnStart;
    SavedOnStart = ScriptOnStart;
    SavedTop = ScriptTop;
    SavedLeft = ScriptLeft;
    // PrevEnabled takes the current Enabled first, because Reset copies it back; the object thus
    // stays enabled or disabled as it was. The saved position must be set by now too, since Reset
    // moves the object there.
    InitPrevState();
    LeaveRequested = false;
    Leaving = false;
    ScrollState = 1;
    Reset();
    SavedFocus = Focused;
    LeaveSoundArmed = true;
    ScrollSoundArmed = true;
}

void TGUIVisObject::ReportScroll(int32_t arrived)
{
    if (Screen)
        Screen->FireScroll(Name, Kind, arrived);
}

void TGUIVisObject::FinishLeave()
{
    const bool wasLeaving = Leaving;
    Leaving = false;
    LeaveRequested = false;
    SlideBegun = false;
    ScrollState = 0;
    RestoreCoordinate();
    Enabled = false;
    // SlideStep flips the mode when a leave begins. Flipping it back is right only for such a
    // leave, not for one that was merely requested or for OS_BLIT.
    if (wasLeaving)
        ReverseStartupState();
    ReportScroll(0);
}

void TGUIVisObject::SlideStep(int32_t screenWidth, int32_t screenHeight)
{
    if (!Leaving)
        LeaveSoundArmed = true;
    if (!Leaving && LeaveRequested) {
        if (OnStart == OS_BLIT) {
            FinishLeave();
            return;
        }
        Leaving = true;
        switch (OnStart) {
        case OS_SCROLLLEFT: TargetLeft = screenWidth - StartPosition; TargetTop = Top; break;
        case OS_SCROLLRIGHT: TargetLeft = StartPosition - Width; TargetTop = Top; break;
        case OS_SCROLLTOP: TargetTop = screenHeight - StartPosition; TargetLeft = Left; break;
        default: TargetTop = StartPosition - Height; TargetLeft = Left; break;
        }
        if (UnscrollSoundOn && LeaveSoundArmed) {
            PlaySound(UnscrollSound, 0);
            LeaveSoundArmed = false;
        }
        // The object goes out the way it came, so the mode now names the opposite direction. The
        // targets above must be chosen before this flip.
        ReverseStartupState();
        ScrollState = 2;
    } else if (!SlideBegun && HasMoved) {
        ScrollState = 1;
    }

    if (ScrollState == 1) {
        if (OnStart == OS_BLIT || OnStart < 0 || OnStart > OS_BLIT) {
            ScrollState = 0;
            return;
        }
        ScrollState = 2;
        SlideBegun = true;
        ScrollSoundArmed = true;
        TargetLeft = SavedLeft;
        TargetTop = SavedTop;
        Left = SavedLeft;
        Top = SavedTop;
        // Placing takes a whole call; movement begins with the next. On a screen 640 wide with
        // StartPosition 0, home 400 and Delta 100, OS_SCROLLLEFT gives Left 640, 540, 440 and then
        // 400.
        switch (OnStart) {
        case OS_SCROLLLEFT: Left = screenWidth - StartPosition; break;
        case OS_SCROLLRIGHT: Left = StartPosition - Width; break;
        case OS_SCROLLTOP: Top = screenHeight + StartPosition; break;
        default: Top = -Height - StartPosition; break;
        }
    } else if (ScrollState == 2) {
        HasMoved = true;
        if (ScrollSoundOn && ScrollSoundArmed) {
            PlaySound(ScrollSound, 0);
            ScrollSoundArmed = false;
        }
        // A step below 1 would never arrive: such an object arrives at once.
        const int64_t step = Delta < 1 ? int64_t{1} << 40 : Delta;
        bool arrived = false;
        // Passing the target counts as arriving, and the coordinate is set exactly on it.
        auto towards = [&](int32_t& coordinate, int32_t target, int64_t signedStep) {
            const int64_t next = coordinate + signedStep;
            arrived = signedStep < 0 ? next <= target : next >= target;
            coordinate = arrived ? target : static_cast<int32_t>(next);
        };
        switch (OnStart) {
        case OS_SCROLLLEFT: towards(Left, TargetLeft, -step); break;
        case OS_SCROLLRIGHT: towards(Left, TargetLeft, step); break;
        case OS_SCROLLTOP: towards(Top, TargetTop, -step); break;
        case OS_SCROLLBOTTOM: towards(Top, TargetTop, step); break;
        default: arrived = true; break;
        }
        if (arrived) {
            ScrollState = 0;
            if (Leaving)
                FinishLeave();
            else
                ReportScroll(1);
        }
    }
}

} // namespace tarvek
