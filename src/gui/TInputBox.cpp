/*
 * Edits a line of text from key presses and draws its end in a row of font cells. Control changes
 * InputText and StartMark through AddChar and DeleteChar, then has UpdateText redraw TextImage,
 * which Update blits between the frame and the cursor. Font, MaxChar and Frame must be set before
 * Init, because UpdateText draws nothing until TextImage exists.
 */
#include "gui/TInputBox.h"

#include "gui/TGUI.h"
#include "gui/TTextBox.h"

#include <algorithm>

namespace tarvek {

namespace {
bool Typeable(int32_t key)
{
    return key == ' ' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}
} // namespace

TInputBox::TInputBox()
{
    Kind = GuiKind::InputBox;
    OnStart = ScriptOnStart = SavedOnStart = OS_SCROLLLEFT;
    Delta = 0;
}

void TInputBox::Init()
{
    // One cell more than the characters leaves room for the empty first cell: MaxChar 32 gives 33
    // cells.
    if (MaxShow < 1)
        MaxShow = std::clamp(MaxChar + 1, 1, 256);
    TextImage = Image{};
    Width = std::max(Width, Frame.MaxWidth());
    Height = std::max(Height, Frame.MaxHeight());
    if (!UsableFont(Font))
        return;
    CreateImage(TextImage, MaxShow * Font->Widest(), Font->Tallest());
    UpdateText();
}

void TInputBox::AddChar(char c)
{
    if (static_cast<int32_t>(InputText.size()) >= MaxChar)
        return;
    InputText.push_back(c);
    // Keeps the end in view. With MaxShow 11 and 12 characters, StartMark is 2, so characters 2 to
    // 11 fill the ten cells after the empty one.
    StartMark = std::max(0, static_cast<int32_t>(InputText.size()) - (MaxShow - 1));
}

void TInputBox::DeleteChar()
{
    if (!InputText.empty())
        InputText.pop_back();
    StartMark = std::max(0, static_cast<int32_t>(InputText.size()) - (MaxShow - 1));
}

int32_t TInputBox::VisibleLength() const
{
    return std::min(static_cast<int32_t>(InputText.size()) - StartMark, std::max(MaxShow - 1, 0));
}

void TInputBox::UpdateText()
{
    if (TextImage.empty() || !UsableFont(Font))
        return;
    FillImage(TextImage, 0);
    // The first cell stays empty, as the box always drew it; a text longer than the picture
    // shows its end.
    const int32_t w = Font->Widest();
    const int32_t shown = VisibleLength();
    for (int32_t i = 0; i < shown; ++i) {
        const auto c = static_cast<uint8_t>(InputText[static_cast<size_t>(StartMark) + static_cast<size_t>(i)]);
        Blit(TextImage, (i + 1) * w, 0, Font->GetChar(c), false, BlitKeyed);
    }
}

void TInputBox::BlitToScr(Image& target)
{
    if (!TextImage.empty())
        Blit(target, Left + OffsetX, Top + OffsetY, TextImage, false, BlitKeyed);
}

void TInputBox::BlitCursor(Image& target)
{
    const int32_t w = UsableFont(Font) ? Font->Widest() : 0;
    TImageList& cursor = Focused ? Cursor : UnactiveCursor;
    // The cursor stands one cell after the last shown character: with 3 shown it is 4 widths in.
    cursor.DrawFrame(target, Left + OffsetX + (VisibleLength() + 1) * w, Top + OffsetY, true);
}

void TInputBox::Update(Image& target)
{
    Frame.DrawFrame(target, Left, Top, true);
    BlitToScr(target);
    BlitCursor(target);
}

void TInputBox::Control(const ControlInput& input, int32_t& /*mouseButton*/)
{
    if (!Focused || !Screen)
        return;
    const int32_t key = input.key;
    if (key == 0) {
        // The test against 0 keeps an unset CancelButton from matching a pad with no button down.
        if (input.joyButton != 0 && input.joyButton == CancelButton)
            Screen->FireClick(Name, 5, Kind, {});
        return;
    }
    if (key == 8) {
        DeleteChar();
    } else if (key == 13) {
        UpdateText();
        Screen->FireClick(Name, 13, Kind, InputText);
        return;
    } else if (input.typed && Typeable(key)) {
        // Typed characters are tested before CancelKey, so a letter used as CancelKey is added
        // when it arrives as typed.
        AddChar(static_cast<char>(key));
    } else if (key == CancelKey) {
        UpdateText();
        Screen->FireClick(Name, 5, Kind, {});
        return;
    }
    UpdateText();
}

void TInputBox::Reset()
{
    InputText.clear();
    StartMark = 0;
    UpdateText();
    TGUIVisObject::Reset();
}

} // namespace tarvek
