/*
 * Renders a text into a picture, then draws that picture over a frame. Text, Font and the line
 * settings must be in place before UpdateText, which works out the line length. With FitText the
 * frame comes first too, as it sets Width.
 */
#include "gui/TTextBox.h"

#include <algorithm>

namespace tarvek {

bool UsableFont(const TFont* font) { return font && font->Widest() > 0 && font->Tallest() > 0; }

TTextBox::TTextBox()
{
    Kind = GuiKind::TextBox;
    OnStart = ScriptOnStart = SavedOnStart = OS_BLIT;
    Delta = 1;
}

void TTextBox::SetFrame(std::shared_ptr<TImageList> frame)
{
    Width = Height = 0;
    Frame = std::move(frame);
    if (Frame) {
        Width = Frame->MaxWidth();
        Height = Frame->MaxHeight();
    }
}

int32_t TTextBox::CharsPerLine() const
{
    const int32_t length = static_cast<int32_t>(std::min<size_t>(Text.size(), 4096));
    int32_t perLine = NChars;
    if (FitText && UsableFont(Font))
        perLine = std::min(Width / Font->Widest(), length);
    else if (!FitText && NChars < 1)
        perLine = length;
    // Width 100 and a widest glyph of 8 give a long text 12 characters per line; an empty text or
    // a very narrow frame still gets 1.
    return std::max(perLine, 1);
}

void TTextBox::UpdateText()
{
    TextImage = Image{};
    if (!UsableFont(Font))
        return;
    Font->GetString(Text, TextImage, CharsPerLine(), 0);
}

void TTextBox::Update(Image& target)
{
    if (Frame)
        Frame->DrawFrame(target, Left, Top, FrameTransparency);
    if (TextOn && !TextImage.empty())
        Blit(target, Left + XOffset, Top + YOffset, TextImage, false, BlitKeyed);
}

} // namespace tarvek
