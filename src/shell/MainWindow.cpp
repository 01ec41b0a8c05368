#include "shell/MainWindow.h"

#include "gui/TGUI.h"
#include "media/Input.h"
#include "media/Settings.h"
#include "media/SoundList.h"
#include "platform/Events.h"
#include "platform/KeyCodes.h"
#include "screens/PuzzleScreen.h"
#include "shell/GameState.h"
#include "shell/ScreenshotKey.h"

namespace tarvek {

namespace {

// Keys whose typed character is what the game takes; their key-downs are not added again.
bool TypesACharacter(int code)
{
    return code == 8 || code == 13 || code == 27 || code == 32 || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

void FormKeyDown(int code)
{
    if (code == vk::F12) {
        TakeScreenshot();
        return;
    }
    // A key the player bound to an action stands for the action's usual key, so that the menus
    // that read key events (the arrows, F1 to F3) follow the binding as the game's polls do.
    const int bound = gSettings.keys.EventCode(code);
    if (bound != code || !TypesACharacter(code))
        gKeyBuff.AddKey(bound, false);
}

void FormKeyPress(int code) { gKeyBuff.AddKey(code, true); }

// While a menu screen runs the mouse is its own; otherwise a press is the click the hero opens
// the inventory on.
void FormMouseDown(int x, int y, int button)
{
    gMouse.x = x;
    gMouse.y = y;
    ++gMouse.presses;
    if (TGUI* screen = CurrentScreen()) {
        gMouse.clicked = false;
        screen->MouseDown(x, y, button);
        return;
    }
    if (PuzzleRunning()) {
        PuzzleMouseDown(x, y);
        return;
    }
    gMouse.clicked = true;
}

void FormMouseUp(int x, int y, int /*button*/)
{
    gMouse.x = x;
    gMouse.y = y;
    if (TGUI* screen = CurrentScreen())
        screen->MouseUp(x, y);
}

void FormMouseMove(int x, int y)
{
    gMouse.x = x;
    gMouse.y = y;
    if (TGUI* screen = CurrentScreen())
        screen->PointerMovedTo(x, y);
}

void FormActivate(bool active)
{
    gGame.applicationActive = active;
    // Effects fall silent behind another window, as the system did for the game's sound buffers;
    // music goes on, as the MIDI player did.
    SetEffectsPaused(!active);
}

} // namespace

void KeyTimerTimer()
{
    if (KeyPollingOn() && !GuiRunning() && gKeyBuff.count() >= 50)
        gKeyBuff.ClearKey();
}

void GameIdle()
{
    if (gGame.applicationActive && gGame.screenProc)
        gGame.screenProc();
}

void InstallMainWindowHandlers()
{
    WindowHandlers h;
    h.keyDown = FormKeyDown;
    h.keyPress = FormKeyPress;
    h.mouseDown = FormMouseDown;
    h.mouseMove = FormMouseMove;
    h.mouseUp = FormMouseUp;
    h.activate = FormActivate;
    SetWindowHandlers(std::move(h));
}

} // namespace tarvek
