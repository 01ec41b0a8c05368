#include "shell/MainWindow.h"

#include "media/Input.h"
#include "platform/Events.h"
#include "shell/GameState.h"

namespace {

// Keys whose typed character is what the game takes; their key-downs are not added again.
bool TypesACharacter(int code)
{
    return code == 8 || code == 13 || code == 27 || code == 32 || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

void FormKeyDown(int code)
{
    if (!TypesACharacter(code))
        gKeyBuff.AddKey(code, false);
}

void FormKeyPress(int code) { gKeyBuff.AddKey(code, true); }

void FormMouseDown(int x, int y, int /*button*/)
{
    gGame.mouseClicked = !gGame.guiRunning;
    gGame.mouseX = x;
    gGame.mouseY = y;
}

void FormMouseMove(int x, int y)
{
    gGame.mouseX = x;
    gGame.mouseY = y;
}

} // namespace

void KeyTimerTimer()
{
    if (KeyPollingOn() && !gGame.guiRunning && gKeyBuff.count() >= 50)
        gKeyBuff.ClearKey();
}

void InstallMainWindowHandlers()
{
    WindowHandlers h;
    h.keyDown = FormKeyDown;
    h.keyPress = FormKeyPress;
    h.mouseDown = FormMouseDown;
    h.mouseMove = FormMouseMove;
    h.mouseUp = [](int x, int y, int) { FormMouseMove(x, y); };
    h.activate = [](bool active) { gGame.applicationActive = active; };
    SetWindowHandlers(std::move(h));
}
