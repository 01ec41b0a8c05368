/*
 * Draws a row of pattern pictures and lays the frame over them; setting either picture list also
 * updates the sizes used for layout.
 */
#include "gui/TBar.h"

#include <algorithm>

namespace tarvek {

TBar::TBar()
{
    OnStart = ScriptOnStart = SavedOnStart = OS_BLIT;
    Delta = 1;
}

void TBar::SetFrame(TImageList list)
{
    Frame = std::move(list);
    Width = std::max(Width, Frame.MaxWidth());
    Height = std::max(Height, Frame.MaxHeight());
}

void TBar::SetPattern(TImageList list)
{
    Pattern = std::move(list);
    // Overwrites PatternStep, so a custom step must be set afterwards.
    PatternStep = Pattern.MaxWidth();
}

void TBar::Update(Image& target)
{
    const int32_t units = std::clamp(CurrentUnit, 0, UnitLimit);
    // With Left 100, offset 4 and step 20, the third unit lands at 144.
    for (int32_t k = 0; k < units && Pattern.Count() > 0; ++k)
        Pattern.DrawFrame(target, Left + PatternOffset + k * PatternStep, Top, PatternTransparency);
    // The frame sits where the units do: at (LEFT, TOP).
    Frame.DrawFrame(target, Left, Top, FrameTransparency);
}

} // namespace tarvek
