#pragma once
// A framed window meant for a column of buttons. Only its outer frame is drawn; its buttons and
// arrows are kept for the owner.

#include "gui/TButton.h"
#include "gui/TButtonList.h"
#include "media/Font.h"

#include <memory>

namespace tarvek {

class TListBox : public TGUIVisObject {
public:
    TListBox();

    void AddImage(Image image) { ImageList.AddEnd(std::move(image)); }
    void Update(Image& target) override;
    bool IsInRange(int32_t x, int32_t y) const override { return InRect(x, y, Left, Top, Width, Height); }

    TImageList ImageList;
    TButtonList Buttons;
    TImageList OuterFrame;
    int32_t MaxVisible = 0;
    std::unique_ptr<TButton> UpButton, DownButton;
    bool FrameTransparency = false, TextTransparency = false;
    const TFont* Font = nullptr;
    int32_t OffsetX = 0, OffsetY = 0;
    int32_t DY = 0, DX = 0;
};

} // namespace tarvek
