#include "gui/TButton.h"

#include "gui/TGUI.h"
#include "media/SoundList.h"

#include <algorithm>

namespace tarvek {

TButton::TButton()
{
    Kind = GuiKind::Button;
    OnStart = ScriptOnStart = SavedOnStart = OS_BLIT;
    Delta = 1;
}

void TButton::GrowTo(const TImageList& list)
{
    Width = std::max(Width, list.MaxWidth());
    Height = std::max(Height, list.MaxHeight());
}

void TButton::CreateButton(TImageList icon, const Image* overlay)
{
    Enabled = true;
    BeforeClick = std::move(icon);
    Slide = BeforeClick.Duplicate();
    if (overlay && !overlay->empty())
        Slide.PutOverLay(*overlay);
    Click = Slide.Duplicate();
    LeftClickSoundOn = RightClickSoundOn = SlideSoundOn = false;
    Transparency = true;
    GrowTo(BeforeClick);
    GrowTo(Slide);
}

void TButton::SetBeforeClick(TImageList list)
{
    BeforeClick = std::move(list);
    GrowTo(BeforeClick);
}

void TButton::SetSlide(TImageList list)
{
    Slide = std::move(list);
    GrowTo(Slide);
}

void TButton::SetClick(TImageList list)
{
    Click = std::move(list);
    GrowTo(Click);
}

void TButton::SetCoordinate(int32_t x, int32_t y)
{
    Left = x;
    Top = y;
}

void TButton::OverlayAll(const Image* image)
{
    if (!image || image->empty())
        return;
    BeforeClick.PutOverLay(*image);
    Slide.PutOverLay(*image);
    Click.PutOverLay(*image);
}

void TButton::ToggleSelect()
{
    Selected = !Selected;
    if (State == SelectedState)
        State = Normal;
}

void TButton::ToggleFreeze()
{
    Frozen = !Frozen;
    if (State == FrozenState)
        State = Normal;
}

bool TButton::IsInRange(int32_t x, int32_t y) const { return InRect(x, y, Left, Top, Width, Height); }

TImageList* TButton::LookFor(int32_t code)
{
    switch (code) {
    case 1: return &Click;
    case 3: return &BeforeClick;
    case 5: return &Slide;
    default: return nullptr;
    }
}

void TButton::Update(Image& target)
{
    TImageList* look = nullptr;
    switch (State) {
    case Over: look = &Slide; break;
    case LeftPressed: look = &Click; break;
    case Normal: look = &BeforeClick; break;
    case FrozenState: look = LookFor(FreezeType); break;
    case SelectedState: look = LookFor(SelectType); break;
    default: break;
    }
    if (look)
        look->DrawFrame(target, Left, Top, Transparency);
}

void TButton::Control(const ControlInput& input, int32_t& mouseButton)
{
    if ((input.key != 0 && input.key == SelectKey) || (input.joyButton != 0 && input.joyButton == ClickJoyButton)) {
        // The pointer is put on the button; the look is "over" from now on, so the release
        // test of the next frame does not click it a second time.
        State = Over;
        if (Screen)
            Screen->WarpPointer(Left + Width / 2, Top + Height / 2);
        if (Screen)
            Screen->FireClick(Name, 1, Kind, {});
        return;
    }
    // A button that is not enabled ignores the pointer (inside a grid it is still drawn).
    if (!Enabled) {
        if (State != FrozenState && State != SelectedState)
            State = Normal;
        return;
    }
    const bool over = IsInRange(input.x, input.y);
    const bool released = mouseButton == 0;
    const int32_t previous = State;
    // Still held down over the button: it stays pressed until the release.
    if (released && over && Screen && Screen->MouseHeld && (previous == LeftPressed || previous == RightPressed))
        return;

    int32_t next = State;
    if (IsFreezed())
        next = FrozenState;
    else if (IsSelected())
        next = SelectedState;
    else if (!over || (!StartupActive && ScrollState == 2))
        next = Normal;
    else {
        next = mouseButton == 1 ? LeftPressed : mouseButton == 2 ? RightPressed : Over;
        mouseButton = 0;
    }
    // The new look is set before the owner hears of the click: a handler that runs another
    // frame of the screen cannot see the press again.
    State = next;

    if (!over || !released || !Screen)
        return;
    if (previous == LeftPressed) {
        if (LeftClickSoundOn)
            PlaySound(LeftClickSound, 0);
        Screen->FireClick(Name, 1, Kind, {});
    } else if (previous == Normal && next == Over) {
        if (SlideSoundOn)
            PlaySound(SlideSound, 0);
        Screen->FireClick(Name, 3, Kind, {});
    } else if (previous == RightPressed) {
        if (RightClickSoundOn)
            PlaySound(RightClickSound, 0);
        Screen->FireClick(Name, 2, Kind, {});
    }
}

} // namespace tarvek
