#include "screens/HelpScreen.h"

#include "gui/TGUI.h"
#include "media/Display.h"
#include "media/Input.h"
#include "screens/ScreenHooks.h"
#include "screens/StartAtPointer.h"

namespace tarvek {

namespace {

// The event a button and a grid report when the pointer enters them or the cursor moves.
constexpr int32_t kPointerEntered = 3;

struct HelpState {
    TGUI* screen = nullptr;
    ScreenProcedure returnTo = nullptr;
    bool open = false;
    bool closeRequested = false;
    bool closing = false;
};

HelpState gHelp;

void RequestClose() { gHelp.closeRequested = true; }

// Sliding panels slide out; panels shown at once stay until the screen stops.
void BeginSlideOut(TGUI& screen)
{
    gHelp.closing = true;
    for (const auto& object : screen.Objects()) {
        TGUIVisObject* vis = object->AsVisible();
        if (vis && vis->Enabled && !vis->InLeave() && vis->OnStart != OS_BLIT && vis->Delta >= 1)
            vis->LeaveRequested = true;
    }
}

void FinishClose()
{
    if (gHelp.screen)
        gHelp.screen->Stop();
    SetKeyPolling(true);
    gHelp.open = false;
    gHelp.closeRequested = false;
    gHelp.closing = false;
    InstallProcedure(gHelp.returnTo);
}

} // namespace

void SetHelpScreen(TGUI* screen)
{
    if (gHelp.open)
        FinishClose();
    gHelp = HelpState{};
    gHelp.screen = screen;
    if (!screen)
        return;
    screen->ClickHandler = [](const std::string&, int32_t event, int32_t, const std::string&) {
        if (event != kPointerEntered)
            RequestClose();
    };
    screen->KeyHandler = [](const std::string&, int32_t, int32_t) { RequestClose(); };
    screen->ExitHandler = [](TGUI&) { RequestClose(); };
    screen->ScrollHandler = nullptr;
}

TGUI* HelpScreen() { return gHelp.screen; }

bool HelpScreenOpen() { return gHelp.open; }

bool OpenHelpScreen()
{
    TGUI* screen = gHelp.screen;
    if (!screen || gHelp.open || GuiRunning())
        return false;
    if (!StartAtPointer(*screen))
        return false;
    // The key that opened the screen is still in the buffer; it must not close it again.
    gKeyBuff.ClearKey();
    gMouse.clicked = false;
    gHelp.returnTo = CurrentProcedure();
    gHelp.open = true;
    gHelp.closeRequested = false;
    gHelp.closing = false;
    SetKeyPolling(false);
    InstallProcedure(HelpFrame);
    return true;
}

void HelpFrame()
{
    TGUI* screen = gHelp.screen;
    if (!gHelp.open || !screen || !screen->Running()) {
        // Stopped behind our back: give the old procedure back rather than show a dead screen.
        if (gHelp.open)
            FinishClose();
        return;
    }
    if (gHelp.closeRequested && !gHelp.closing)
        BeginSlideOut(*screen);
    screen->Update();
    if (gHelp.closeRequested && !gHelp.closing)
        BeginSlideOut(*screen);
    Flip();
    if (gHelp.closing && !screen->AnyLeaving())
        FinishClose();
}

} // namespace tarvek
