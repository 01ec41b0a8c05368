/*
 * Runs the save dialog as a screen procedure, with all its state in gSave. OpenSaveScreen
 * remembers the procedure it interrupts and installs SaveFrame; each frame updates the screen,
 * whose handlers leave their requests in gSave, and then CarryOut acts on them. A typed name goes
 * to Enter, which writes at once or asks through AskOverwrite; the answer comes back as another
 * request in a later frame. A close is a request as well, met by FinishClose at the end of the
 * frame.
 */
#include "screens/SaveScreen.h"

#include "actors/hero/Player.h"
#include "actors/saves/SaveGame.h"
#include "gui/TActiveList.h"
#include "gui/TButtonList.h"
#include "gui/TGUI.h"
#include "gui/TInputBox.h"
#include "gui/TTextList.h"
#include "levels/GameWorld.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/Resources.h"
#include "platform/Files.h"
#include "screens/SaveFiles.h"
#include "screens/ScreenHooks.h"
#include "screens/StartAtPointer.h"

#include <memory>
#include <optional>

namespace tarvek {

namespace {

constexpr int32_t kClicked = 1;
constexpr int32_t kCancelled = 5;
constexpr int32_t kEnter = 13;
constexpr int32_t kEscape = 27;
constexpr int32_t kBackspace = 8;

struct SaveState {
    TGUI* screen = nullptr;
    ScreenProcedure returnTo = nullptr;
    bool open = false;
    bool closeRequested = false;
    std::unique_ptr<TActiveList> prompt; // OVERWRITE and YESNO while the question is asked
    std::string emptyLabel;
    SaveMask mask;
    std::string pendingName; // the name the question is about
    // What the handlers asked for, carried out after the update.
    std::optional<std::string> enter;
    // Unset means no answer yet, which a plain bool could not tell from NO.
    std::optional<bool> answer;
    std::string message;
};

SaveState gSave;

tworld* WorldToSave()
{
    GameWorld* world = CurrentWorld();
    return world ? world->Tworld() : nullptr;
}

void Focus(std::string_view name)
{
    if (TGUIVisObject* object = gSave.screen->FindVisible(name))
        gSave.screen->ActiveObject = object;
}

void Write(const std::string& name)
{
    tPlayer* hero = FindHero();
    tworld* world = WorldToSave();
    // This text stands when the hero or the world is missing, since && then stops before SaveGame.
    std::string error = "NO GAME TO SAVE";
    if (hero && world && SaveGame(SaveFilePath(SaveDir(), name, gSave.mask), *hero, *world, error))
        gSave.closeRequested = true;
    else
        gSave.message = error;
}

void AskOverwrite(const std::string& name)
{
    gSave.pendingName = name;
    gSave.prompt = std::make_unique<TActiveList>();
    gSave.prompt->AddObjectEnable("OVERWRITE", *gSave.screen, true);
    gSave.prompt->AddObjectEnable("YESNO", *gSave.screen, true);
    if (auto* input = gSave.screen->FindAs<TInputBox>("MAININPUT"))
        input->Focused = false;
    // NO is marked first: a hasty Enter keeps the old save.
    if (auto* yesNo = gSave.screen->FindAs<TButtonList>("YESNO"))
        yesNo->SetCurrent(1);
    Focus("YESNO");
}

void EndQuestion()
{
    if (gSave.prompt) {
        gSave.prompt->DeleteObj("OVERWRITE");
        gSave.prompt->DeleteObj("YESNO");
    }
    Focus("MAININPUT");
}

void Enter(const std::string& text)
{
    const auto* input = gSave.screen->FindAs<TInputBox>("MAININPUT");
    // MaxChar is raised to at least 1 before the cast: -1 would otherwise become a huge size_t and
    // switch the length check off.
    const size_t maxChars = input ? static_cast<size_t>(std::max(input->MaxChar, 1)) : TInputBox::DefaultMaxChar;
    if (std::string problem = CheckSaveName(text, maxChars); !problem.empty()) {
        gSave.message = problem;
        return;
    }
    // symlink_status makes a link count as an existing save even when its target is gone, so the
    // question comes before anything is written there.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(SaveFilePath(SaveDir(), text, gSave.mask), ec)))
        AskOverwrite(text);
    else
        Write(text);
}

// The order of the tests matters: MAIN is dropped first, then cancel and the named buttons are
// handled, and only after them is a list item taken by its kind alone, whatever the event.
void OnClick(const std::string& name, int32_t event, int32_t kind, const std::string& text)
{
    if (name == "MAIN")
        return;
    if (event == kCancelled) {
        Focus("MAINLIST");
        return;
    }
    if (event == kClicked && (name == "YES" || name == "NO")) {
        gSave.answer = name == "YES";
        return;
    }
    if (event == kClicked && (name == "DOWNARROW" || name == "UPARROW")) {
        auto* list = gSave.screen->FindAs<TTextList>("MAINLIST");
        // The arrows move the list only while it is the active object; otherwise the click is used
        // up without effect.
        if (list && gSave.screen->ActiveObject == list)
            name == "DOWNARROW" ? list->MoveDown() : list->MoveUp();
        return;
    }
    if (kind == GuiKind::TextListItem) {
        if (auto* input = gSave.screen->FindAs<TInputBox>("MAININPUT")) {
            // The new-slot item carries its label as its text. Copied over, the label would be
            // offered as a name, so the box is emptied instead.
            input->InputText = text == gSave.emptyLabel ? std::string() : text;
            input->StartMark = 0;
            input->UpdateText();
        }
        Focus("MAININPUT");
        return;
    }
    // An empty text still sets the request, so that Enter can answer TYPE A NAME FIRST.
    if (kind == GuiKind::InputBox && event == kEnter)
        gSave.enter = text;
}

// The input box takes only letters, digits and spaces and drops the rest without a word: say why.
void OnKey(const std::string&, int32_t, int32_t key)
{
    TGUI& screen = *gSave.screen;
    // Keys are judged only while the input box is visible and active; Enter, Escape and Backspace
    // are not characters to complain about.
    const bool typing = screen.ActiveObject && screen.ActiveObject == screen.FindVisible("MAININPUT");
    if (!typing || !screen.KeyTyped || key == kEnter || key == kEscape || key == kBackspace)
        return;
    const bool plain = key == ' ' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    if (!plain)
        gSave.message = "LETTERS, DIGITS, SPACES ONLY";
}

void FinishClose()
{
    if (gSave.screen)
        gSave.screen->Stop();
    gSave.prompt.reset();
    SetKeyPolling(true);
    gSave.open = false;
    gSave.closeRequested = false;
    InstallProcedure(gSave.returnTo);
}

void CarryOut()
{
    if (gSave.enter) {
        const std::string text = std::move(*gSave.enter);
        gSave.enter.reset();
        Enter(text);
    }
    // YES writes pendingName, NO only ends the question. Write takes the string by reference, so
    // it is cleared after the call and not before.
    if (gSave.answer) {
        const bool yes = *gSave.answer;
        gSave.answer.reset();
        EndQuestion();
        if (yes && !gSave.pendingName.empty())
            Write(gSave.pendingName);
        gSave.pendingName.clear();
    }
    // Comes last, so a message set by Enter or Write in this pass is shown in the same frame.
    if (!gSave.message.empty()) {
        ShowSaveMessage(*gSave.screen, gSave.message);
        gSave.message.clear();
    }
}

} // namespace

void SetSaveScreen(TGUI* screen)
{
    // Replacing the state of an open screen would lose returnTo and leave SaveFrame installed with
    // nothing to do.
    if (gSave.open)
        FinishClose();
    gSave = SaveState{};
    gSave.screen = screen;
    if (!screen)
        return;
    screen->ClickHandler = OnClick;
    screen->KeyHandler = OnKey;
    screen->ExitHandler = [](TGUI&) { gSave.closeRequested = true; };
    screen->ScrollHandler = nullptr;
}

TGUI* SaveScreen() { return gSave.screen; }

bool SaveScreenOpen() { return gSave.open; }

bool OpenSaveScreen()
{
    TGUI* screen = gSave.screen;
    tworld* world = WorldToSave();
    if (!screen || gSave.open || GuiRunning() || !FindHero() || !world || !world->LevelMap)
        return false;
    if (!StartAtPointer(*screen))
        return false;
    gSave.mask = SaveMaskOf(*screen);
    const auto* empty = screen->FindAs<TString>("EMPTYTEXT");
    gSave.emptyLabel = empty ? empty->Value : "< empty >";
    if (auto* list = screen->FindAs<TTextList>("MAINLIST")) {
        FillSaveList(*list, SaveNames(SaveDir(), gSave.mask));
        // Added after the saves, and each new item goes in front, so the new slot tops the list.
        list->CreateTextBox("EMPTY", gSave.emptyLabel, gSave.emptyLabel);
    }
    if (auto* input = screen->FindAs<TInputBox>("MAININPUT"))
        input->Reset();
    ShowSaveMessage(*screen, {});
    gKeyBuff.ClearKey();
    gMouse.clicked = false;
    // Read before SaveFrame is installed; afterwards the screen would return to itself.
    gSave.returnTo = CurrentProcedure();
    gSave.open = true;
    gSave.closeRequested = false;
    gSave.prompt.reset();
    gSave.pendingName.clear();
    SetKeyPolling(false);
    InstallProcedure(SaveFrame);
    return true;
}

void SaveFrame()
{
    TGUI* screen = gSave.screen;
    // A screen that stopped on its own is closed here too, so the interrupted procedure gets
    // control back.
    if (!gSave.open || !screen || !screen->Running()) {
        if (gSave.open)
            FinishClose();
        return;
    }
    // The pad's presses reach the screen as events of the joystick reader.
    if (gRes.joystick)
        gRes.joystick->PollJoystick();
    screen->Update();
    CarryOut();
    Flip();
    if (gSave.closeRequested)
        FinishClose();
}

} // namespace tarvek
