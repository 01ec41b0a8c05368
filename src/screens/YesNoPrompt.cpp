/*
 * Asks whether the hero buys a candle and carries out the answer. OpenYesNo interrupts the current
 * procedure with YesNoFrame; clicks leave their outcome in gYesNo.close, and the frame that finds
 * it set closes the prompt and starts the matching dialogue. Too little gold leaves close unset
 * and swaps in the ENOUGH panel, whose OK counts as a refusal. The seller is kept as a plain
 * pointer, so it is used only after LiveSeller has found it in the level.
 */
#include "screens/YesNoPrompt.h"

#include "actors/WorldAccess.h"
#include "actors/hero/Player.h"
#include "actors/monsters/tMonster.h"
#include "gui/TActiveList.h"
#include "gui/TButtonList.h"
#include "gui/TGUI.h"
#include "items/ItemDatabase.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Input.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "screens/ScreenHooks.h"
#include "screens/StartAtPointer.h"
#include "world/tobjlist.h"

#include <memory>
#include <string>

namespace tarvek {

namespace {

// None keeps the prompt running. Silent ends it without a dialogue, while Bought and Refused each
// lead to their own.
enum class Close { None, Silent, Bought, Refused };

struct YesNoState {
    TGUI* screen = nullptr;
    std::unique_ptr<TActiveList> panels;
    ScreenProcedure returnTo = nullptr;
    tMonster* seller = nullptr;
    bool open = false;
    Close close = Close::None;
};

YesNoState gYesNo;

// The seller, while it is still in the level on screen.
tMonster* LiveSeller()
{
    // The stored pointer is only looked up here, not read through: a monster gone from the level
    // gives null.
    tobjlist* objects = WorldObjects();
    if (!gYesNo.seller || !objects || !objects->Contains(gYesNo.seller))
        return nullptr;
    return gYesNo.seller;
}

// The keyboard's cursor starts on a button of the grid, so Return answers at once.
void PointAt(TGUI& screen, std::string_view list, std::string_view button)
{
    if (auto* grid = screen.FindAs<TButtonList>(list))
        if (TButton* b = grid->FindButton(button))
            grid->SetCurrent(grid->FindPos(b));
}

void ShowNotEnough()
{
    TGUI& screen = *gYesNo.screen;
    gYesNo.panels->Clear();
    gYesNo.panels->AddObject("ENOUGH", screen);
    gYesNo.panels->AddObject("OKLIST", screen);
    if (auto* ok = screen.Find("OKLIST"))
        screen.ActiveObject = ok->AsVisible();
    PointAt(screen, "OKLIST", "OK");
}

// Makes its checks before the first change, so leaving early costs the hero nothing. The world's
// variables, the seller's talk, the gold and the item then change within this one call.
void Buy()
{
    tPlayer* hero = FindHero();
    tworld* world = ActiveWorld();
    if (!hero || !world) {
        gYesNo.close = Close::Silent;
        return;
    }
    if (hero->Gold < kCandlePrice) {
        ShowNotEnough();
        return;
    }
    // Without a candle to hand over nothing is sold: the gold stays with the hero.
    if (!GameItems().FindKnown(kCandleItem)) {
        LogLine("yes/no prompt: no item \"%.*s\" to sell", static_cast<int>(kCandleItem.size()), kCandleItem.data());
        gYesNo.close = Close::Silent;
        return;
    }
    world->Vars.Assign("candleman = 1");
    world->Vars.Assign("candle = 1");
    // The sale goes on without the seller; only the talk lines are then left as they are.
    if (tMonster* seller = LiveSeller()) {
        seller->lastTalkLine = 2;
        seller->loopTalk = false;
        seller->currentTalkLine = 100;
    }
    // The price check above keeps this from wrapping below zero; gold equal to the price leaves 0.
    hero->Gold = static_cast<uint16_t>(hero->Gold - kCandlePrice);
    if (!world->ScriptHostOfWorld().GiveItem(kCandleItem, 1))
        LogLine("yes/no prompt: nobody took the candle for the hero's inventory");
    gYesNo.close = Close::Bought;
}

void OnClick(const std::string& name, int32_t event, int32_t, const std::string&)
{
    // The first outcome stands: once close is set, further clicks are ignored, so one prompt
    // cannot sell twice.
    if ((event != 1 && event != 2) || gYesNo.close != Close::None)
        return;
    if (EqualsIgnoreCase(name, "YES"))
        Buy();
    else if (EqualsIgnoreCase(name, "NO") || EqualsIgnoreCase(name, "OK"))
        gYesNo.close = Close::Refused;
}

// present: show the game's frame at once (not while the game shuts down).
void FinishClose(bool present = true)
{
    TGUI* screen = gYesNo.screen;
    if (gYesNo.panels)
        gYesNo.panels->forceclear();
    if (screen) {
        screen->drawbackground();
        screen->Stop();
    }
    InstallProcedure(gYesNo.returnTo);
    SetKeyPolling(true);
    // The key that gave the answer must not reach the procedure just put back.
    gKeyBuff.ClearKey();
    gYesNo.panels.reset();
    gYesNo.seller = nullptr;
    gYesNo.open = false;
    if (present)
        Flip();
}

} // namespace

void SetYesNoScreen(TGUI* screen)
{
    // returnTo would be lost with the old state, so an open prompt is closed first, without a
    // Flip.
    if (gYesNo.open)
        FinishClose(false);
    gYesNo = YesNoState{};
    gYesNo.screen = screen;
    if (!screen)
        return;
    screen->ClickHandler = OnClick;
    screen->KeyHandler = nullptr;
    screen->ExitHandler = [](TGUI&) {
        // Leaving the screen counts as Silent only when no answer came before it.
        if (gYesNo.close == Close::None)
            gYesNo.close = Close::Silent;
    };
    // A panel that slid away comes home for the next opening.
    screen->ScrollHandler = [](const std::string& name, int32_t, int32_t arrived) {
        if (arrived == 0 && gYesNo.screen)
            if (auto* o = gYesNo.screen->Find(name); o && o->AsVisible())
                o->AsVisible()->Reset();
    };
}

bool YesNoOpen() { return gYesNo.open; }

bool OpenYesNo(tMonster& seller)
{
    TGUI* screen = gYesNo.screen;
    if (!screen || gYesNo.open || GuiRunning())
        return false;
    if (!StartAtPointer(*screen))
        return false;
    // The talk key that led here is still down or in the buffer; it must not answer at once.
    gKeyBuff.ClearKey();
    gMouse.clicked = false;
    gYesNo.seller = &seller;
    gYesNo.panels = std::make_unique<TActiveList>();
    // Read before YesNoFrame is installed, or the prompt would return to itself.
    gYesNo.returnTo = CurrentProcedure();
    gYesNo.open = true;
    gYesNo.close = Close::None;
    SetKeyPolling(false);
    InstallProcedure(YesNoFrame);
    gYesNo.panels->AddObject("YESNO", *screen);
    gYesNo.panels->AddObject("BACKFRAME", *screen);
    // On No: a Return pressed too many does not spend the hero's gold.
    PointAt(*screen, "YESNO", "NO");
    return true;
}

void YesNoFrame()
{
    TGUI* screen = gYesNo.screen;
    if (!gYesNo.open || !screen || !screen->Running() || !gYesNo.panels) {
        if (gYesNo.open)
            FinishClose();
        return;
    }
    // Serves the first panels and the ENOUGH pair alike: new ones wait until nothing is leaving
    // the screen and are then enabled together.
    if (!gYesNo.panels->Enabled() && !screen->AnyLeaving())
        gYesNo.panels->EnableAll(false);
    screen->Update();
    Flip();
    const Close close = gYesNo.close;
    if (close == Close::None)
        return;
    // The prompt is closed before the dialogue begins; the other way round, FinishClose would put
    // returnTo over any procedure the dialogue installs.
    FinishClose();
    if (close == Close::Bought || close == Close::Refused)
        if (const auto& show = gHeroHooks().showDialogue)
            show(close == Close::Bought ? kCandleBought : kCandleRefused);
}

} // namespace tarvek
