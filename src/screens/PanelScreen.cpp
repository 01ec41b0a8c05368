/*
 * Carries a panel screen from opening to close, on state that the owning screen fills in. Prepare
 * hooks up the handlers, Opened takes over the frame procedure, Step runs until it returns true,
 * and Close then hands control back. The screen must be set before Opened, and the panels before
 * Push or Back, which use them unchecked. The handlers hold this object's address, so it must not
 * be moved while the screen may still call them.
 */
#include "screens/PanelScreen.h"

#include "actors/hero/Player.h"
#include "gui/TActiveList.h"
#include "gui/TTextBox.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"

#include <utility>

namespace tarvek {

// Only the pointer is kept, so the text has to outlive the object.
PanelScreen::PanelScreen(const char* what) : what_(what) {}
// These are defaulted here because the header only declares TActiveList, and destroying the panels
// needs its full type.
PanelScreen::PanelScreen(PanelScreen&&) noexcept = default;
PanelScreen& PanelScreen::operator=(PanelScreen&&) noexcept = default;
PanelScreen::~PanelScreen() = default;

tPlayer* PanelScreen::Hero() const
{
    // Only addresses are compared, so a stored hero that no longer exists is not touched.
    tPlayer* found = FindHero();
    return found && found == hero ? found : nullptr;
}

void PanelScreen::WrongKind(std::string_view name) const
{
    LogLine("%s: \"%.*s\" is not of the kind the screen needs", what_, static_cast<int>(name.size()), name.data());
}

void PanelScreen::Push(std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
        panels->AddObject(name, *screen);
}

void PanelScreen::SetText(std::string_view name, std::string text)
{
    if (auto* box = Get<TTextBox>(name)) {
        box->SetText(std::move(text));
        box->UpdateText();
    }
}

void PanelScreen::Message(std::string_view variable)
{
    const auto* text = Get<TString>(variable);
    SetText("TEXTMESSAGE", text && !text->Value.empty() ? text->Value : " ");
}

void PanelScreen::Prepare(TGUI& gui, ClickHandlerFn onClick)
{
    gui.ClickHandler = std::move(onClick);
    gui.KeyHandler = nullptr;
    gui.ExitHandler = [this](TGUI&) { closeRequested = true; };
    gui.ScrollHandler = [this](const std::string& name, int32_t, int32_t arrived) {
        if (arrived == 0 && screen)
            if (auto* o = screen->Find(name); o && o->AsVisible())
                o->AsVisible()->Reset();
    };
}

void PanelScreen::Opened(ScreenProcedure frame)
{
    // Read before `frame` is installed, or Close would return to the screen's own frame.
    returnTo = CurrentProcedure();
    startFocus = screen->ActiveObject;
    open = true;
    closeRequested = false;
    gKeyBuff.ClearKey();
    gMouse.clicked = false;
    InstallProcedure(frame);
    SetKeyPolling(false);
}

bool PanelScreen::Back(std::string_view name, int32_t event)
{
    if (event != 4)
        return false;
    if (EqualsIgnoreCase(name, "SIDEBUTTONS")) {
        closeRequested = true;
        return true;
    }
    panels->Clear();
    if (startFocus)
        screen->ActiveObject = startFocus;
    return true;
}

bool PanelScreen::Step(bool enableAll)
{
    // Returning `open` sorts the cases: a screen still marked open that has stopped gives true and
    // gets closed, one already closed gives false.
    if (!open || !screen || !screen->Running() || !panels)
        return open;
    if (!panels->Enabled() && !screen->AnyLeaving())
        panels->EnableAll(enableAll);
    // The pad is read here: the hero, who reads it during play, does not step under a screen.
    if (gRes.joystick)
        gRes.joystick->PollJoystick();
    screen->Update();
    if (closeRequested)
        return true;
    Flip();
    return false;
}

void PanelScreen::Close(ScreenProcedure frame)
{
    if (panels)
        panels->forceclear();
    if (screen) {
        screen->drawbackground();
        screen->Stop();
    }
    if (CurrentProcedure() == frame)
        InstallProcedure(returnTo);
    SetKeyPolling(true);
    gKeyBuff.ClearKey();
    gMouse.clicked = false;
    panels.reset();
    hero = nullptr;
    returnTo = nullptr;
    startFocus = nullptr;
    open = false;
    closeRequested = false;
}

} // namespace tarvek
