#pragma once
// What the inventory (with the bell's item screen) and the shop share while one of them runs over
// the game: the screen, the hero it opened for, its sliding panels and the procedure to go back
// to, with the steps that prepare it, open it, run it each frame and close it. Each screen keeps
// one of these in its own state and adds what only it needs.

#include "gui/TGUI.h"
#include "screens/ScreenHooks.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace tarvek {

class TActiveList;
class TGUIVisObject;
class tPlayer;

class PanelScreen {
public:
    // `what` names the screen in the log ("inventory", "shop").
    explicit PanelScreen(const char* what);
    PanelScreen(PanelScreen&&) noexcept;
    PanelScreen& operator=(PanelScreen&&) noexcept;
    ~PanelScreen();

    TGUI* screen = nullptr; // the one running (or, for a screen of its own, the one to run)
    tPlayer* hero = nullptr;
    std::unique_ptr<TActiveList> panels;
    ScreenProcedure returnTo = nullptr;
    TGUIVisObject* startFocus = nullptr;
    bool open = false;
    bool closeRequested = false;

    // The hero the screen opened for, while it is still the one in play.
    tPlayer* Hero() const;
    // Objects of the running screen by name and class: a name of the wrong kind counts as
    // missing, and the log says so.
    template <class T> T* Get(std::string_view name) const
    {
        TGUIObject* object = screen ? screen->Find(name) : nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (object && !typed)
            WrongKind(name);
        return typed;
    }
    // Slides the named panels in, in this order.
    void Push(std::initializer_list<std::string_view> names);
    // The text box of that name shows the text.
    void SetText(std::string_view name, std::string text);
    // The message line shows the text of the screen's string of that name, or one space.
    void Message(std::string_view variable);

    // The screen's handlers: clicks to `onClick`, its exit asks to close, and a panel that slid
    // away comes home for the next time it is pushed.
    void Prepare(TGUI& gui, ClickHandlerFn onClick);
    // After the screen started: where the focus began, no key or click carried in, `frame` runs
    // instead of the procedure that opened it, and keys are read as the screen reads them.
    void Opened(ScreenProcedure frame);
    // The back click (event 4): on the side buttons it asks to close the screen; elsewhere every
    // panel slides away and the focus goes back to where it began. False for any other event.
    bool Back(std::string_view name, int32_t event);
    // One frame of the running screen, its panels enabled as `enableAll` when none is moving;
    // true when the screen has stopped or asked to close, so that it is to be closed now.
    bool Step(bool enableAll);
    // Stops the screen and goes back to the procedure it opened from (a screen that took this
    // one's place, such as the letter, comes back to the game instead), with the game's keys.
    // What only the screen holds is its own to reset.
    void Close(ScreenProcedure frame);

private:
    void WrongKind(std::string_view name) const;
    const char* what_;
};

} // namespace tarvek
