/*
 * Drives the list of saves as a frame procedure around one shared state, gLoad. SetLoadScreen has
 * to supply the screen first; OpenLoadScreen then fills the list and installs LoadFrame in place
 * of the current procedure. Choosing a save or leaving only puts a note in gLoad, which LoadFrame
 * acts on once the screen's update has returned. A load that succeeds goes on to afterLoad, while
 * the player's other ways out go to returnTo.
 */
#include "screens/LoadScreen.h"

#include "screens/StartAtPointer.h"
#include "actors/hero/Player.h"
#include "actors/saves/LoadGame.h"
#include "gui/TActiveList.h"
#include "gui/TButtonList.h"
#include "gui/TGUI.h"
#include "gui/TTextList.h"
#include "levels/GameWorld.h"
#include "levels/Session.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "platform/Files.h"
#include "screens/SaveFiles.h"

#include <memory>
#include <optional>

namespace tarvek {

namespace {

constexpr int32_t kClicked = 1;
constexpr int32_t kCancelled = 5;

struct LoadState {
    TGUI* screen = nullptr;
    LoadRequest request;
    bool open = false;
    bool closeRequested = false;
    ScreenProcedure closeTo = nullptr;
    std::unique_ptr<TActiveList> noSaves;
    SaveMask mask;
    std::optional<std::string> chosen;
};

LoadState gLoad;

void Load(const std::string& name)
{
    SavedGame game;
    std::string error;
    std::string problem = CheckSaveName(name, 255);
    // The || keeps a refused name from being turned into a path, and the message is the name's
    // problem if there is one, otherwise the reader's error.
    if (!problem.empty() || !ReadSaveFile(SaveFilePath(SaveDir(), name, gLoad.mask), game, error)) {
        ShowSaveMessage(*gLoad.screen, problem.empty() ? error : problem);
        return;
    }
    const bool applied = gLoad.request.apply ? gLoad.request.apply(game, error) : ApplyToRunningGame(game, error);
    if (!applied) {
        // A fresh world made for the load may have put the game frame in place: the screen stays.
        InstallProcedure(LoadFrame);
        ShowSaveMessage(*gLoad.screen, error);
        return;
    }
    gLoad.closeTo = gLoad.request.afterLoad;
    gLoad.closeRequested = true;
}

void OnClick(const std::string& name, int32_t event, int32_t kind, const std::string& text)
{
    if (event == kClicked && name == "NOSAVE") {
        gLoad.closeTo = gLoad.request.returnTo;
        gLoad.closeRequested = true;
        return;
    }
    // This stands before the test for list items so that cancelling on one does not load it.
    if (event == kCancelled || name == "MAIN")
        return;
    if (event == kClicked && (name == "DOWNARROW" || name == "UPARROW")) {
        auto* list = gLoad.screen->FindAs<TTextList>("MAINLIST");
        if (list && gLoad.screen->ActiveObject == list)
            name == "DOWNARROW" ? list->MoveDown() : list->MoveUp();
        return;
    }
    if (kind == GuiKind::TextListItem)
        gLoad.chosen = text;
}

// Key polling, switched off by OpenLoadScreen, comes back on here, so a way out that skipped this
// function would leave it off.
void FinishClose()
{
    if (gLoad.screen)
        gLoad.screen->Stop();
    gLoad.noSaves.reset();
    SetKeyPolling(true);
    gLoad.open = false;
    gLoad.closeRequested = false;
    InstallProcedure(gLoad.closeTo);
}

} // namespace

bool ApplyToRunningGame(const SavedGame& game, std::string& error)
{
    tPlayer* hero = FindHero();
    GameWorld* world = CurrentWorld();
    if (!hero || !world || !world->Tworld()) {
        error = "NO GAME TO LOAD INTO";
        return false;
    }
    return ApplySavedGame(game, *hero, *world->Tworld(), error);
}

void SetLoadScreen(TGUI* screen)
{
    // Replacing the state while open would lose the screen that has to be stopped.
    if (gLoad.open)
        FinishClose();
    gLoad = LoadState{};
    gLoad.screen = screen;
    if (!screen)
        return;
    screen->ClickHandler = OnClick;
    screen->KeyHandler = nullptr;
    screen->ExitHandler = [](TGUI&) {
        gLoad.closeTo = gLoad.request.returnTo;
        gLoad.closeRequested = true;
    };
    screen->ScrollHandler = nullptr;
}

TGUI* LoadScreen() { return gLoad.screen; }

bool LoadScreenOpen() { return gLoad.open; }

bool OpenLoadScreen(LoadRequest request)
{
    TGUI* screen = gLoad.screen;
    if (!screen || gLoad.open || GuiRunning())
        return false;
    if (!StartAtPointer(*screen))
        return false;
    // Both defaults are taken before LoadFrame is installed; read later, they would name LoadFrame
    // and the screen would return to itself.
    if (!request.returnTo)
        request.returnTo = CurrentProcedure();
    if (!request.afterLoad)
        request.afterLoad = CurrentProcedure();
    gLoad.request = std::move(request);
    // The list below and the path built in Load use this same mask, so that a listed name leads
    // back to its file.
    gLoad.mask = SaveMaskOf(*screen);
    auto* list = screen->FindAs<TTextList>("MAINLIST");
    const std::vector<std::string> names = SaveNames(SaveDir(), gLoad.mask);
    if (list)
        FillSaveList(*list, names);
    ShowSaveMessage(*screen, {});
    gLoad.noSaves.reset();
    // A screen without MAINLIST is treated like one whose list is empty.
    if (!list || list->Count() == 0) {
        gLoad.noSaves = std::make_unique<TActiveList>();
        gLoad.noSaves->AddObjectEnable("NOSAVELIST", *screen, true);
        if (auto* noSave = screen->FindAs<TButtonList>("NOSAVELIST")) {
            // Marked, so that Enter works without a pointer.
            noSave->SetCurrent(0);
            screen->ActiveObject = noSave;
        }
    }
    gKeyBuff.ClearKey();
    gMouse.clicked = false;
    gLoad.open = true;
    gLoad.closeRequested = false;
    gLoad.chosen.reset();
    SetKeyPolling(false);
    InstallProcedure(LoadFrame);
    return true;
}

void LoadFrame()
{
    TGUI* screen = gLoad.screen;
    // A screen that has stopped while still marked open is closed towards returnTo; when nothing
    // is open the call does nothing.
    if (!gLoad.open || !screen || !screen->Running()) {
        if (gLoad.open) {
            gLoad.closeTo = gLoad.request.returnTo;
            FinishClose();
        }
        return;
    }
    // The pad's presses reach the screen as events of the joystick reader.
    if (gRes.joystick)
        gRes.joystick->PollJoystick();
    screen->Update();
    if (gLoad.chosen) {
        const std::string name = std::move(*gLoad.chosen);
        // Moving the text out leaves the optional engaged, so without the reset the next frame
        // would try to load again.
        gLoad.chosen.reset();
        Load(name);
    }
    Flip();
    if (gLoad.closeRequested)
        FinishClose();
}

} // namespace tarvek
