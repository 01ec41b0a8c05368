/*
 * Runs the level's shop on top of play, with everything held in the one gShop. OpenShop binds the
 * hero and the stock and hands ShopFrame to the base, and ShopFrame closes the shop when the
 * base's Step says so. OnClick swaps the panels on show: a list, then a confirmation, then the
 * list again. The chosen icon ties these steps together: Choose stores it, and Buy or Sell looks
 * its record up again by key. The two mode flags decide what choosing an icon means and which
 * price is shown.
 */
#include "screens/ShopScreen.h"

#include "actors/hero/Player.h"
#include "gui/TActiveList.h"
#include "gui/TButtonList.h"
#include "gui/TGUI.h"
#include "gui/TTextBox.h"
#include "items/ItemDatabase.h"
#include "items/tItemmList.h"
#include "media/Display.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "screens/InventoryLists.h"
#include "screens/PanelScreen.h"
#include "screens/ScreenHooks.h"
#include "screens/StartAtPointer.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace tarvek {

namespace {

// The shop has one screen of its own, kept when it closes.
struct ShopState : PanelScreen {
    ShopState() : PanelScreen("shop") {}
    // Borrowed, like the hero: both must outlive the open shop, and FinishClose lets go of them.
    const tItemmList* stock = nullptr;
    bool buyMode = false;
    bool sellMode = false;
    IconRef chosen;
};

ShopState gShop;

tPlayer* Hero() { return gShop.Hero(); }

template <class T> T* Get(std::string_view name) { return gShop.Get<T>(name); }

void Focus(std::string_view name)
{
    TGUIVisObject* object = gShop.screen ? gShop.screen->FindVisible(name) : nullptr;
    if (!object)
        return;
    // Undoes ParkFocusedList: a list that gets the focus back must hear the pointer again.
    if (auto* list = dynamic_cast<TButtonList*>(object))
        list->Disable = false;
    gShop.screen->ActiveObject = object;
}

void Push(std::initializer_list<std::string_view> names) { gShop.Push(names); }

// The list under a confirmation ignores the pointer until it has the focus again.
void ParkFocusedList()
{
    if (auto* list = gShop.screen ? dynamic_cast<TButtonList*>(gShop.screen->ActiveObject) : nullptr)
        list->Disable = true;
}

void SetText(std::string_view name, std::string text) { gShop.SetText(name, std::move(text)); }

void Message(std::string_view variable) { gShop.Message(variable); }

std::string ParameterOf(std::string_view box)
{
    const auto* text = Get<TTextBox>(box);
    return text ? text->Parameter : std::string();
}

// Rebuilds both icon lists and the gold line from the present state, so it has to run again after
// anything that changes the inventory or the gold.
void FillLists()
{
    tPlayer* hero = Hero();
    if (auto* buy = Get<TButtonList>("BUYICONS"); buy && gShop.stock)
        FillIcons(*buy, ShopIcons(*gShop.stock));
    if (auto* sell = Get<TButtonList>("SELLICONS"); sell && hero)
        FillIcons(*sell, ShopIcons(hero->PlayerResourceList));
    if (hero)
        SetText("PLAYERMONEY", PriceText(ParameterOf("PLAYERMONEY"), hero->Gold));
}

// The record of an icon by its key: the stock's, else the hero's.
std::shared_ptr<TItemRecord> Record(const IconRef& icon, bool stockFirst = true)
{
    tPlayer* hero = Hero();
    std::shared_ptr<TItemRecord> record;
    if (stockFirst && gShop.stock)
        record = gShop.stock->FindKey(icon.name);
    if (!record && hero)
        record = hero->PlayerResourceList.FindKey(icon.name);
    return record;
}

void ShowInfo(const IconRef& icon)
{
    // In sell mode only the hero's own record counts, even when the stock holds the same key.
    // Before BUY or SELL is pressed the stock comes first and the sell price is shown.
    auto record = Record(icon, !gShop.sellMode);
    if (!record)
        return;
    SetText("PRICE", PriceText(ParameterOf("PRICE"), gShop.buyMode ? record->BuyPrice : record->SellPrice));
    SetText("TEXTMESSAGE", ShopInfoLine(*record));
}

void BuyPanel()
{
    gShop.panels->Clear();
    Push({"BUYFRAME", "BUYICONS"});
    Focus("BUYICONS");
}

void SellPanel()
{
    gShop.panels->Clear();
    Push({"SELLFRAME", "SELLICONS"});
    Focus("SELLICONS");
}

// Shows the confirmation for an icon; nothing changes hands before a yes. Sell mode asks straight
// away, buy mode compares the gold first, and with neither mode set the click only stores the
// icon.
void Choose(const IconRef& icon)
{
    gShop.chosen = icon;
    if (gShop.sellMode) {
        gShop.panels->Clear();
        Push({"SELLCONFIRMFRAME", "SELLYESNOBUTTONS"});
        // Parking acts on the active object, so it must come before Focus; the other way round it
        // would disable the yes and no buttons just shown.
        ParkFocusedList();
        Focus("SELLYESNOBUTTONS");
        return;
    }
    if (!gShop.buyMode)
        return;
    gShop.panels->Clear();
    tPlayer* hero = Hero();
    auto record = gShop.stock ? gShop.stock->FindKey(icon.name) : nullptr;
    // Gold equal to the price is enough: at a price of 50, a hero with 50 gets the question and
    // one with 49 the OK panel.
    if (!hero || !record || hero->Gold < record->BuyPrice) {
        Push({"NOTENOUGHMONEY", "OKBUTTON"});
        ParkFocusedList();
        Focus("OKBUTTON");
        return;
    }
    Push({"BUYCONFIRMFRAME", "BUYYESNOBUTTONS"});
    ParkFocusedList();
    Focus("BUYYESNOBUTTONS");
}

void Buy()
{
    tPlayer* hero = Hero();
    // Looked up afresh, so the purchase goes by the stock as it is now. A NotForSale record is
    // passed over without a log line; the line below is for a refusal by BuyItem.
    auto record = gShop.stock ? gShop.stock->FindKey(gShop.chosen.name) : nullptr;
    if (hero && record && !record->NotForSale && !hero->BuyItem(record->Id, record->BuyPrice))
        LogLine("shop: %s was not sold", record->Key.c_str());
    BuyPanel();
    FillLists();
}

void Sell()
{
    gShop.panels->Clear();
    Push({"SELLFRAME", "SELLICONS"});
    tPlayer* hero = Hero();
    auto record = hero ? hero->PlayerResourceList.FindKey(gShop.chosen.name) : nullptr;
    // One of them goes; the last one leaves its slot with its bonus.
    if (hero && record && !record->NotForSale)
        hero->DeleteItem(record->Id, -1, false, true);
    Focus("SELLICONS");
    FillLists();
}

// The order matters: a pending close swallows every event, MAIN asks for the close, and the base's
// Back gets its turn before icons are read. Event 3 only shows information, 1 and 2 both choose an
// icon, and the named buttons answer to 1 alone.
void OnClick(const std::string& name, int32_t event, int32_t kind, const std::string&)
{
    if (gShop.closeRequested || !gShop.screen)
        return;
    if (event == 1 && EqualsIgnoreCase(name, "MAIN")) {
        gShop.closeRequested = true;
        return;
    }
    if (gShop.Back(name, event))
        return;
    const auto icon = kind == GuiKind::GridButton ? ParseIconName(name) : std::nullopt;
    if (event == 3) {
        if (icon)
            ShowInfo(*icon);
        return;
    }
    if ((event == 1 || event == 2) && icon) {
        Choose(*icon);
        return;
    }
    if (event != 1)
        return;
    auto is = [&name](std::string_view n) { return EqualsIgnoreCase(name, n); };
    if (is("BUY")) {
        gShop.panels->Clear();
        Message("BUY_MESSAGE");
        gShop.sellMode = false;
        gShop.buyMode = true;
        Push({"BUYFRAME", "BUYICONS"});
        Focus("BUYICONS");
    } else if (is("SELL")) {
        gShop.panels->Clear();
        Message("SELL_MESSAGE");
        gShop.sellMode = true;
        gShop.buyMode = false;
        Push({"SELLFRAME", "SELLICONS"});
        Focus("SELLICONS");
    } else if (is("SELLNOBUTTON")) {
        SellPanel();
    } else if (is("BUYYESBUTTON")) {
        Buy();
    } else if (is("BUYNOBUTTON") || is("OKBUTTON")) {
        BuyPanel();
    } else if (is("SELLYESBUTTON")) {
        Sell();
    }
}

void FinishClose(bool present = true)
{
    // Close runs while the panels and the hero are still in place. The fresh ShopState then drops
    // them, and only the screen pointer is carried over, so the shop can open again.
    gShop.Close(ShopFrame);
    TGUI* screen = gShop.screen;
    gShop = ShopState{};
    gShop.screen = screen;
    if (present)
        Flip();
}

} // namespace

void SetShopScreen(TGUI* screen)
{
    if (gShop.open)
        FinishClose(false);
    gShop = ShopState{};
    gShop.screen = screen;
    if (!screen)
        return;
    gShop.Prepare(*screen, OnClick);
}

bool ShopOpen() { return gShop.open; }

bool OpenShop(tPlayer& hero, const tItemmList& stock)
{
    TGUI* screen = gShop.screen;
    if (!screen || gShop.open || GuiRunning())
        return false;
    if (!StartAtPointer(*screen))
        return false;
    gShop.hero = &hero;
    gShop.stock = &stock;
    gShop.buyMode = gShop.sellMode = false;
    gShop.panels = std::make_unique<TActiveList>();
    gShop.Opened(ShopFrame);
    Message("MAIN_MESSAGE");
    FillLists();
    return true;
}

void ShopFrame()
{
    if (gShop.Step(true))
        FinishClose();
}

bool ShopScriptPart::OpenShop()
{
    tPlayer* hero = FindHero();
    if (!hero)
        return false;
    // The qualifier is needed: inside the class the plain name means this member. A shop that does
    // not open is logged and still gives true; only a missing hero gives false.
    if (!tarvek::OpenShop(*hero, GameItems().Level()))
        LogLine("executebuysell: the shop could not open");
    return true;
}

} // namespace tarvek
