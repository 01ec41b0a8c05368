/*
 * Runs the finish screen from one shared state. SetFinishScreen installs handlers that only note a
 * choice, StartFinishScreen starts the screen and turns key polling off, and UpdateFinishScreen
 * acts on the noted choice once the screen's own update is done. Starting needs a registered
 * screen, and updating does nothing until it runs.
 */
#include "screens/FinishScreen.h"

#include "screens/StartAtPointer.h"
#include "gui/TButtonList.h"
#include "gui/TGUI.h"
#include "media/Input.h"
#include "media/Resources.h"

#include <string>

namespace tarvek {

namespace {

constexpr int32_t kClicked = 1;

enum class Choice { None, Exit, Credits };

struct FinishState {
    TGUI* screen = nullptr;
    FinishActions actions;
    Choice choice = Choice::None;
};

FinishState gFinish;

} // namespace

void SetFinishScreen(TGUI* screen, FinishActions actions)
{
    // The old screen is stopped while its pointer is still known; the reset below also drops a
    // choice not yet carried out.
    if (gFinish.screen && gFinish.screen->Running())
        gFinish.screen->Stop();
    gFinish = FinishState{};
    gFinish.screen = screen;
    gFinish.actions = std::move(actions);
    if (!screen)
        return;
    screen->ClickHandler = [](const std::string& name, int32_t event, int32_t, const std::string&) {
        if (event != kClicked)
            return;
        if (name == "EXIT")
            gFinish.choice = Choice::Exit;
        else if (name == "CREDITS")
            gFinish.choice = Choice::Credits;
    };
    screen->KeyHandler = nullptr;
    screen->ScrollHandler = nullptr;
    screen->ExitHandler = [](TGUI&) { gFinish.choice = Choice::Exit; };
}

TGUI* FinishScreen() { return gFinish.screen; }

bool StartFinishScreen()
{
    TGUI* screen = gFinish.screen;
    if (!screen || screen->Running() || GuiRunning())
        return false;
    if (!StartAtPointer(*screen))
        return false;
    // The focused list marks its first button, so Enter works without a pointer.
    if (auto* list = dynamic_cast<TButtonList*>(screen->ActiveObject))
        list->SetCurrent(0);
    // A choice left from an earlier run must not fire on the first update.
    gFinish.choice = Choice::None;
    SetKeyPolling(false);
    return true;
}

bool UpdateFinishScreen()
{
    TGUI* screen = gFinish.screen;
    if (!screen || !screen->Running())
        return false;
    if (gRes.joystick)
        gRes.joystick->PollJoystick();
    screen->Update();
    // Taken and cleared before any action runs, so one click acts once.
    const Choice choice = gFinish.choice;
    gFinish.choice = Choice::None;
    if (choice == Choice::Exit) {
        screen->Stop();
        SetKeyPolling(true);
        if (gFinish.actions.exit)
            gFinish.actions.exit();
    } else if (choice == Choice::Credits && gFinish.actions.credits) {
        // Unlike EXIT, this leaves the screen started and key polling off.
        gFinish.actions.credits();
    }
    return true;
}

} // namespace tarvek
