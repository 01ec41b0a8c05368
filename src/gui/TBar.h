#pragma once
// A frame with a row of units drawn in it (CurrentUnit of them).

#include "gui/GuiObject.h"
#include "media/ImageList.h"

namespace tarvek {

class TBar : public TGUIVisObject {
public:
    // More units than this are never drawn, whatever the owner sets.
    static constexpr int32_t UnitLimit = 1000;

    TBar();
    void SetFrame(TImageList list);
    void SetPattern(TImageList list);
    void Update(Image& target) override;
    int32_t QuerySelection() const override { return CurrentUnit; }

    int32_t MaxUnits = 0, CurrentUnit = 0;
    int32_t PatternOffset = 0, PatternStep = 0;
    bool PatternTransparency = false, FrameTransparency = false;
    TImageList Frame, Pattern;
};

} // namespace tarvek
