#pragma once
// Typed text: space, digits and letters (typed characters only, never the codes of function or
// numpad keys), Backspace, Enter (event 13 with the text) and cancel (event 5).

#include "gui/GuiObject.h"
#include "media/Font.h"
#include "media/ImageList.h"

#include <cstdint>
#include <string>

namespace tarvek {

class TInputBox : public TGUIVisObject {
public:
    // Room for any save name.
    static constexpr int32_t DefaultMaxChar = 32;

    TInputBox();

    // Makes the text picture: MaxShow cells of the font's widest glyph (MaxChar + 1 when the
    // script gave no MAXSHOW). Without a usable font there is no text picture.
    void Init();
    void AddChar(char c);
    void DeleteChar();
    void UpdateText();
    void BlitToScr(Image& target);
    void BlitCursor(Image& target);

    void Update(Image& target) override;
    bool IsInRange(int32_t x, int32_t y) const override { return InRect(x, y, Left, Top, Width, Height); }
    void Control(const ControlInput& input, int32_t& mouseButton) override;
    void Reset() override;
    std::string QueryText() const override { return InputText; }
    int32_t QuerySelection() const override { return static_cast<int32_t>(InputText.size()); }

    int32_t MaxChar = DefaultMaxChar;
    int32_t MaxShow = 0;
    int32_t StartMark = 0;
    TImageList Frame, Icon;
    Image TextImage;
    const TFont* Font = nullptr;
    std::string InputText;
    TImageList Cursor, UnactiveCursor;
    int32_t OffsetX = 0, OffsetY = 0;
    int32_t CancelButton = 0;
    int32_t CancelKey = 0;

private:
    int32_t VisibleLength() const;
};

} // namespace tarvek
