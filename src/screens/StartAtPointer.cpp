#include "screens/StartAtPointer.h"

#include "gui/TGUI.h"
#include "media/Input.h"

namespace tarvek {

bool StartAtPointer(TGUI& screen)
{
    screen.MouseX = gMouse.x;
    screen.MouseY = gMouse.y;
    screen.MouseButton = 0;
    screen.MouseHeld = false;
    return screen.Start();
}

} // namespace tarvek
