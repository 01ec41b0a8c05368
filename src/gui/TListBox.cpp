/*
 * Draws a list window's outer frame at its position, leaving its buttons undrawn.
 */
#include "gui/TListBox.h"

namespace tarvek {

TListBox::TListBox()
{
    OnStart = ScriptOnStart = SavedOnStart = OS_SCROLLLEFT;
    Delta = 0;
}

void TListBox::Update(Image& target) { OuterFrame.DrawFrame(target, Left, Top, FrameTransparency); }

} // namespace tarvek
