/*
 * Runs the hero's inventory and the bell's item screen on one shared state, gInv.
 * SetInventoryScreens registers both screens with the same click handler; Open then records the
 * screen and the hero, fills the lists and starts it. From there InventoryFrame steps the screen
 * and OnClick switches panels, changes settings or equips items. A click that ends the screen only
 * sets closeRequested, and FinishClose runs from the frame once Step reports that it is time. Each
 * panel function clears the shown panels, refills the lists and pushes its own set of named
 * objects.
 */
#include "screens/InventoryScreen.h"

#include "actors/WorldAccess.h"
#include "actors/hero/HeroEquipment.h"
#include "actors/hero/Player.h"
#include "gui/GuiAssets.h"
#include "gui/TActiveList.h"
#include "gui/TButtonList.h"
#include "gui/TGUI.h"
#include "gui/TTextBox.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Music.h"
#include "media/Settings.h"
#include "media/SoundList.h"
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

// The running screen is the inventory or the bell's item screen.
struct InventoryState : PanelScreen {
    InventoryState() : PanelScreen("inventory") {}
    // Both are kept as raw pointers, so they must live until SetInventoryScreens replaces them;
    // the base's screen is whichever of the two is open and null between runs.
    TGUI* inventory = nullptr;
    TGUI* bell = nullptr;
    // Read by ShowInfo, which leaves the numbers out of the message line while the magic panel is
    // in use.
    bool magicPanel = false;
};

InventoryState gInv;

tPlayer* Hero() { return gInv.Hero(); }

template <class T> T* Get(std::string_view name) { return gInv.Get<T>(name); }

void Focus(std::string_view name)
{
    if (TGUIVisObject* object = gInv.screen ? gInv.screen->FindVisible(name) : nullptr)
        gInv.screen->ActiveObject = object;
}

void Push(std::initializer_list<std::string_view> names) { gInv.Push(names); }

void ClearPanels() { gInv.panels->Clear(); }

void SetBoxText(std::string_view name, std::string text) { gInv.SetText(name, std::move(text)); }

void Message(std::string_view variable) { gInv.Message(variable); }

void FillList(std::string_view name, const std::vector<IconEntry>& icons)
{
    // A list the running screen lacks is skipped, which lets both screens use the same panel code.
    if (auto* list = Get<TButtonList>(name))
        FillIcons(*list, icons);
}

void FillLists()
{
    tPlayer* hero = Hero();
    if (!hero)
        return;
    const tItemmList& items = hero->PlayerResourceList;
    const TEquipment& e = hero->Equipment;
    // All six lists are filled whichever panel shows, so an equip made in one panel is marked in
    // the others too.
    FillList("ITEMICONS", IconsOfKinds(items, kItemIconKinds, e));
    FillList("TOOLICONS", IconsOfKinds(items, kToolIconKinds, e));
    FillList("MAGICICONS", IconsOfKinds(items, kMagicIconKinds, e));
    FillList("WEAPONICONS", IconsOfKinds(items, kWeaponIconKinds, e));
    FillList("EQUIPEDICONS", EquippedIcons(items, e));
    FillList("EQUIPEDLIST", EquippedIcons(items, e));
}

// The switch's button of an on/off list is marked: the first for on, the second for off.
void MarkPair(std::string_view name, bool on)
{
    auto* list = Get<TButtonList>(name);
    if (!list)
        return;
    if (list->Count() != 2) {
        LogLine("inventory: \"%.*s\" needs two buttons, on and off", static_cast<int>(name.size()), name.data());
        return;
    }
    // A button drawn in its selected look counts as selected until its look is reset too, so a
    // mark taken away must reset it, or the old switch would stay marked beside the new one.
    auto mark = [](TButton* button, bool selected) {
        button->Selected = selected;
        if (!selected && button->State == TButton::SelectedState)
            button->State = TButton::Normal;
    };
    // The two calls get opposite values, so exactly one of the pair is marked.
    mark(list->FindNode(0), on);
    mark(list->FindNode(1), !on);
}

// The marks show the player's settings, as the main menu's Settings does: the two screens
// change the same switches (without a sound device the effects stay silent, switched on or not).
void MarkOptions()
{
    MarkPair("OPTIONMUSIC", gSettings.music);
    MarkPair("OPTIONWAVE", gSettings.effects);
}

bool HasIcons(std::string_view name)
{
    auto* list = Get<TButtonList>(name);
    return list && list->Count() > 0;
}

void ItemsPanel()
{
    gInv.magicPanel = false;
    ClearPanels();
    Message("ITEM_MESSAGE");
    FillLists();
    Push({"ITEMFRAME", "ITEMICONS", "TOOLICONS"});
    // Comes after FillLists because it counts buttons: with no items but some tools the tools get
    // the focus, with both empty the items do.
    Focus(HasIcons("ITEMICONS") || !HasIcons("TOOLICONS") ? "ITEMICONS" : "TOOLICONS");
}

void MagicPanel()
{
    ClearPanels();
    gInv.magicPanel = true;
    Message("MAGIC_MESSAGE");
    FillLists();
    Push({"MAGICFRAME", "NOSHARE", "MAGICICONS"});
    Focus("MAGICICONS");
}

void WeaponPanel()
{
    gInv.magicPanel = false;
    ClearPanels();
    Message("WEAPON_MESSAGE");
    FillLists();
    Push({"WEAPONFRAME", "WEAPONICONS", "EQUIPEDICONS"});
    Focus(HasIcons("WEAPONICONS") || !HasIcons("EQUIPEDICONS") ? "WEAPONICONS" : "EQUIPEDICONS");
}

// An equipment box shows the piece's icon and value, or nothing for an empty slot.
void PieceBox(const tPlayer& hero, std::string_view name, uint16_t slot, bool power)
{
    auto* box = Get<TTextBox>(name);
    if (!box)
        return;
    // Blanked first, so that an empty slot, or a number the inventory does not hold, shows no
    // earlier piece.
    box->SetFrame(nullptr);
    box->SetText("");
    if (auto item = slot ? hero.PlayerResourceList.FindItemNumber(slot) : nullptr) {
        if (auto frames = LoadGuiFrames("art16\\" + item->Icon + ".VSP"))
            box->SetFrame(std::make_shared<TImageList>(std::move(*frames)));
        box->SetText(PieceText(box->Parameter, power ? item->Power : item->Defence));
    }
    box->UpdateText();
}

void StatusPanel()
{
    tPlayer* hero = Hero();
    ClearPanels();
    Message("STATUS_MESSAGE");
    if (hero) {
        StatusNumbers n;
        n.level = hero->Level;
        n.hitPoints = hero->HitPoints;
        n.maxHitPoints = hero->MaxHitPoints;
        n.magicPoints = hero->MagicPoints;
        n.maxMagicPoints = hero->MaxMagicPoints;
        n.experience = hero->Experience;
        n.nextExperience = hero->NextExperience;
        n.strength = hero->Strength;
        n.defence = hero->DefenceBonus + hero->BaseDefence;
        // The suffix comes from the box itself; a screen without the box gives an empty one.
        auto parameter = [](std::string_view box) {
            const auto* text = Get<TTextBox>(box);
            return text ? text->Parameter : std::string();
        };
        StatusTexts t = MakeStatusTexts(n, parameter("HP"), parameter("MP"));
        SetBoxText("LEVEL", std::move(t.level));
        SetBoxText("HP", std::move(t.hp));
        SetBoxText("MP", std::move(t.mp));
        SetBoxText("EXPERIENCE", std::move(t.experience));
        SetBoxText("NEXPERIENCE", std::move(t.nextExperience));
        SetBoxText("STRENGTH", std::move(t.strength));
        SetBoxText("DEFENSE", std::move(t.defence));
        PieceBox(*hero, "SWORD", hero->Equipment.SwordSlot, true);
        PieceBox(*hero, "ARMOR", hero->Equipment.ArmorSlot, false);
        PieceBox(*hero, "SHIELD", hero->Equipment.ShieldSlot, false);
        PieceBox(*hero, "HELMET", hero->Equipment.HelmetSlot, false);
    }
    FillLists();
    Push({"STATUSFRAME", "HP", "MP", "LEVEL", "EXPERIENCE", "NEXPERIENCE", "STRENGTH", "DEFENSE", "EQUIPEDLIST", "SWORD",
          "ARMOR", "SHIELD", "HELMET"});
    if (auto* list = Get<TButtonList>("EQUIPEDLIST"))
        list->Disable = true;
    Push({"NULLLIST"});
    // The focus goes to NULLLIST, as the equipped list above is disabled on this page.
    Focus("NULLLIST");
}

void OptionPanel()
{
    ClearPanels();
    Message("OPTION_MESSAGE");
    Push({"OPTIONFRAME", "OPTIONTEXT", "OPTIONMUSIC", "OPTIONWAVE", "CONTROLCONFIG", "SAVEBUTTON"});
    Focus("OPTIONMUSIC");
    MarkOptions();
    FillLists();
}

// The same switches as the main menu's settings, kept in the settings file.
void SetMusic(bool on)
{
    // The setting records the choice even when MusicAvailable is false; gMusicOn is then left as
    // it was.
    gSettings.music = on;
    if (!on) {
        gMusicOn = false;
        StopMusic();
    } else if (MusicAvailable()) {
        gMusicOn = true;
        // Starts the track named in the world's Info again; without a world or a track nothing is
        // played.
        if (tworld* world = ActiveWorld(); world && !world->Info.Music.empty()) {
            world->MusicName = world->Info.Music;
            PlayMusic(MusicFileName(world->MusicName));
        }
    }
    if (!KeepSettings())
        LogLine("inventory: the settings file could not be written");
    MarkOptions();
}

void SetEffects(bool on)
{
    gSettings.effects = on;
    // Only the live switch depends on a sound device, so the saved setting survives a run without
    // one.
    gSound.on = on && gSound.available;
    if (!KeepSettings())
        LogLine("inventory: the settings file could not be written");
    MarkOptions();
}

// An item used from the screen starts its action at once and the screen closes.
void UseAndClose(tPlayer& hero, int32_t id)
{
    // The slot test checks that EquipItem really put this item in the ready slot. The action is
    // skipped when the attack key is latched or ItemScreenOpened is set, but the latch and the
    // close below follow in every case.
    if (!AttackKeyLatch && !hero.ItemScreenOpened && hero.ItemAction && hero.Equipment.ItemSlot == id)
        hero.changeaction(hero.ItemAction);
    AttackKeyLatch = 1;
    gInv.closeRequested = true;
}

void ChooseIcon(const IconRef& icon)
{
    tPlayer* hero = Hero();
    if (!hero) {
        gInv.closeRequested = true;
        return;
    }
    auto item = hero->PlayerResourceList.FindItemNumber(icon.id);
    const int32_t kind = item ? item->Category : 0;
    // Worked out before EquipItem, so whatever equipping does to the inventory or to
    // ItemScreenOpened cannot change the decision.
    const bool useNow = kind == kItemText || kind == kItemHealing || kind == kItemMagic || kind == kItemBook ||
                        kind == kItemAmmunition || icon.id == kCiderItem || hero->ItemScreenOpened;
    hero->EquipItem(icon.id);
    if (useNow) {
        UseAndClose(*hero, icon.id);
        return;
    }
    // Every list shows the new marks; the one in use is rebuilt at its next input, so its
    // cursor stays where it was.
    if (auto* focused = gInv.screen ? dynamic_cast<TButtonList*>(gInv.screen->ActiveObject) : nullptr) {
        focused->RebuildPending = true;
        // The callback ignores the list it is handed and refills all six, since an equip can
        // change marks in several.
        focused->RebuildProc = [](TButtonList&) { FillLists(); };
    } else {
        FillLists();
    }
}

void ShowInfo(const IconRef& icon)
{
    tPlayer* hero = Hero();
    auto* line = Get<TTextBox>("TEXTMESSAGE");
    if (!hero || !line)
        return;
    auto item = hero->PlayerResourceList.FindItemNumber(icon.id);
    // An item not found in the inventory falls back on the name read from its button.
    line->SetText(item ? InventoryInfoLine(*item, gInv.magicPanel) : icon.name);
    line->UpdateText();
}

void OnClick(const std::string& name, int32_t event, int32_t kind, const std::string&)
{
    // Once a close is asked for, later events are dropped, so a second click cannot equip another
    // item.
    if (gInv.closeRequested || !gInv.screen)
        return;
    if (gInv.Back(name, event))
        return;
    // Only grid buttons are parsed, so an ordinary button with an icon-like name is never taken
    // for an item.
    const auto icon = kind == GuiKind::GridButton ? ParseIconName(name) : std::nullopt;
    // Event 3 is the pointer entering a button; returning here for all names keeps mere pointing
    // from switching a panel.
    if (event == 3) {
        if (icon)
            ShowInfo(*icon);
        return;
    }
    if (event == 1 && EqualsIgnoreCase(name, "MAIN")) {
        gInv.closeRequested = true;
        return;
    }
    // Icons answer to events 1 and 2 alike, the named buttons below to 1 alone.
    if ((event == 1 || event == 2) && icon) {
        ChooseIcon(*icon);
        return;
    }
    if (event != 1)
        return;
    auto is = [&name](std::string_view n) { return EqualsIgnoreCase(name, n); };
    if (is("ITEMBUTTON") || is("ENOUGHNO"))
        ItemsPanel();
    else if (is("MAGICBUTTON"))
        MagicPanel();
    else if (is("WEAPONBUTTON"))
        WeaponPanel();
    else if (is("STATUSBUTTON"))
        StatusPanel();
    else if (is("OPTIONBUTTON"))
        OptionPanel();
    else if (is("MUSICON") || is("MUSICOFF"))
        SetMusic(is("MUSICON"));
    else if (is("WAVEON") || is("WAVEOFF"))
        SetEffects(is("WAVEON"));
    else if (is("EXITBUTTON"))
        gInv.closeRequested = true;
    else if (is("ENOUGHYES")) {
        // The id passed is the ready slot's own, so the slot test in UseAndClose holds and its
        // other conditions decide.
        if (tPlayer* hero = Hero())
            UseAndClose(*hero, hero->Equipment.ItemSlot);
        else
            gInv.closeRequested = true;
    }
}

void Prepare(TGUI* screen)
{
    if (screen)
        gInv.Prepare(*screen, OnClick);
}

// present: show the game's frame at once (not while the game shuts down).
void FinishClose(bool present = true)
{
    // Cleared on each close, because ChooseIcon treats any choice as one to use at once while it
    // is set.
    if (tPlayer* hero = Hero())
        hero->ItemScreenOpened = false;
    gInv.Close(InventoryFrame);
    gInv.screen = nullptr;
    if (present)
        Flip();
}

bool Open(TGUI* screen, tPlayer& hero)
{
    if (!screen || gInv.open || GuiRunning())
        return false;
    // The press that opened the screen is no click on it.
    PlacePointer(*screen);
    // These fields come before MarkOptions and FillLists, which reach the lists and the hero
    // through gInv.
    gInv.screen = screen;
    gInv.hero = &hero;
    gInv.panels = std::make_unique<TActiveList>();
    gInv.magicPanel = false;
    gInv.closeRequested = false;
    MarkOptions();
    FillLists();
    if (!screen->Start()) {
        // A failed start takes back what was recorded, so no stale hero or screen remains in the
        // state.
        gInv.panels.reset();
        gInv.screen = nullptr;
        gInv.hero = nullptr;
        return false;
    }
    gInv.Opened(InventoryFrame);
    return true;
}

} // namespace

void SetInventoryScreens(TGUI* inventory, TGUI* bell)
{
    // An open screen is closed while the old state still describes it, before the reset below
    // wipes that state.
    if (gInv.open)
        FinishClose(false);
    gInv = InventoryState{};
    gInv.inventory = inventory;
    gInv.bell = bell;
    Prepare(inventory);
    Prepare(bell);
}

bool InventoryExists() { return gInv.inventory != nullptr; }
bool InventoryOpen() { return gInv.open; }

bool OpenInventory(tPlayer& hero)
{
    if (!Open(gInv.inventory, hero))
        return false;
    hero.ButtonCooldown = 4;
    Message("MAIN_MESSAGE");
    return true;
}

bool OpenBellItems(tPlayer& hero)
{
    if (!Open(gInv.bell, hero)) {
        // Without the screen nothing would ever be offered: equipping stays equipping.
        hero.ItemScreenOpened = false;
        return false;
    }
    // The request is used up only once the screen has opened.
    hero.ItemRequestArmed = false;
    ItemsPanel();
    return true;
}

void InventoryFrame()
{
    // The close waits until Step has returned, so the panels are not torn down inside it.
    if (gInv.Step(false))
        FinishClose();
}

} // namespace tarvek
