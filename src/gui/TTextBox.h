#pragma once
// A text in a bitmap font over a frame picture. Owners change Text (or call SetText) and then
// UpdateText to render it.

#include "gui/GuiObject.h"
#include "media/Font.h"
#include "media/ImageList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvek {

class TTextBox : public TGUIVisObject {
public:
    TTextBox();

    void SetText(std::string text) { Text = std::move(text); }
    // Renders Text. Characters per line: as many as fit the frame with FitText, else NChars;
    // with neither the text takes one line. Without a usable font nothing is rendered.
    void UpdateText();
    // The box takes its size from the frame; a list lends one frame to many boxes.
    void SetFrame(std::shared_ptr<TImageList> frame);
    int32_t CharsPerLine() const;

    void Update(Image& target) override;
    bool IsInRange(int32_t x, int32_t y) const override { return InRect(x, y, Left, Top, Width, Height); }
    std::string QueryText() const override { return Text; }

    std::shared_ptr<TImageList> Frame;
    Image TextImage;
    std::string Parameter;
    std::string Text;
    const TFont* Font = nullptr;
    int32_t XOffset = 0, YOffset = 0;
    int32_t NChars = 0;
    bool FitText = false;
    bool FrameTransparency = false;
    bool TextOn = false;
};

// A font that can lay text out: one with at least one glyph wider than 0.
bool UsableFont(const TFont* font);

} // namespace tarvek
