/*
 * Gives a screen the game's mouse position with the button up; StartAtPointer does so before it
 * calls Start.
 */
#include "screens/StartAtPointer.h"

#include "gui/TGUI.h"
#include "media/Input.h"

namespace tarvek {

void PlacePointer(TGUI& screen)
{
    screen.MouseX = gMouse.x;
    screen.MouseY = gMouse.y;
    screen.MouseButton = 0;
    screen.MouseHeld = false;
}

bool StartAtPointer(TGUI& screen)
{
    PlacePointer(screen);
    return screen.Start();
}

} // namespace tarvek
