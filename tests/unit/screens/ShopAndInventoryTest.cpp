// The shop's arithmetic and the inventory screen's choices, on a hero in a small world with an
// item database read from item files: buying with gold equal to the price and one coin short,
// selling the last one, selling a worn piece, what is not for sale; the bell's item choice, a
// used potion, the sword equipped and taken off, and the options that change the settings (their
// marks following the main menu's).
#include "actors/HeroFixture.h"

#include "actors/BellChoice.h"
#include "actors/hero/HeroEquipment.h"
#include "gui/GuiAssets.h"
#include "gui/GuiScript.h"
#include "gui/TButtonList.h"
#include "gui/TGUI.h"
#include "gui/TTextBox.h"
#include "items/ItemDatabase.h"
#include "media/Music.h"
#include "media/Settings.h"
#include "media/SoundList.h"
#include "media/TextLines.h"
#include "screens/InventoryScreen.h"
#include "screens/ScreenHooks.h"
#include "screens/ShopScreen.h"

namespace tarvek {

namespace {

using namespace herotest;

// The frame starts disabled, so when a test finds it shown, the screen's own code has enabled it.
std::string Frame(const char* name, const char* kind = "TEXTBOX")
{
    return std::string("[") + kind + "]\nNAME=" + name + "\nFRAMEVSP=\"b.vsp\"\nFONT=F\nTEXTON=TRUE\nNCHARS=40\nENABLED=FALSE\n[END]\n";
}

// Without buttons given, the list starts empty, and any icons counted in it later were put there
// by the screen.
std::string List(const char* name, const char* buttons = "")
{
    return std::string("[BUTTONLIST]\nNAME=") + name + "\nNCOLUMN=4\nDX=24\nDY=24\nSELECTON=FALSE\nHIGHLIGHT=\"b.vsp\"\n"
           "ONSTART=OS_BLIT\nENABLED=FALSE\n" + buttons + "[END]\n";
}

// All three looks share one picture, since the tests report clicks by name and never compare how a
// button is drawn.
std::string Button(const char* name)
{
    return std::string("[BUTTON]\nNAME=") + name +
           "\nBEFORECLICKVSP=\"b.vsp\"\nSLIDEVSP=\"b.vsp\"\nCLICKVSP=\"b.vsp\"\nENABLED=TRUE\n[END]\n";
}

// The parameter is the label in front of the value: with "P", a price of 15 reads "P    15", the
// number set to the right in six characters.
std::string Box(const char* name, const char* parameter)
{
    return std::string("[TEXTBOX]\nNAME=") + name + "\nFONT=F\nTEXTON=TRUE\nNCHARS=20\nPARAMETER=\"" + parameter +
           "\"\nENABLED=TRUE\n[END]\n";
}

// Builds the shop's screen with the object names that the tests look up or click. Only the side
// buttons and the three text boxes start enabled; every frame and icon list waits for the shop to
// show it.
std::string ShopScript()
{
    std::string s = "[BUYSELL]\nF=MAKEFONTVSP(\"f.vsp\",32,64)\nEXITKEY=27\nMAIN_MESSAGE=\"HELLO\"\n";
    s += std::string("[BUTTONLIST]\nNAME=SIDEBUTTONS\nONSTART=OS_BLIT\nENABLED=TRUE\n") + Button("BUY") + Button("SELL") + "[END]\n";
    s += Box("TEXTMESSAGE", "") + Box("PRICE", "P") + Box("PLAYERMONEY", "G");
    for (const char* f : {"BUYFRAME", "SELLFRAME", "BUYCONFIRMFRAME", "SELLCONFIRMFRAME", "NOTENOUGHMONEY"})
        s += Frame(f);
    s += List("BUYICONS") + List("SELLICONS");
    // The yes and no lists hold no buttons here. The tests hand names such as BUYYESBUTTON
    // straight to the click handler instead.
    s += List("BUYYESNOBUTTONS");
    s += List("SELLYESNOBUTTONS");
    s += "[BUTTON]\nNAME=OKBUTTON\nBEFORECLICKVSP=\"b.vsp\"\nSLIDEVSP=\"b.vsp\"\nCLICKVSP=\"b.vsp\"\nENABLED=FALSE\n[END]\n";
    return s + "DEFAULTACTIVE=\"SIDEBUTTONS\"\n[END]\n";
}

// The bell's screen is the smaller one: it keeps the message, the items and the tools, and leaves
// out weapons, status and options.
std::string InventoryScript(bool bell)
{
    std::string s = "[INVENTORY]\nF=MAKEFONTVSP(\"f.vsp\",32,64)\nEXITKEY=27\nMAIN_MESSAGE=\"MAIN\"\nITEM_MESSAGE=\"ITEMS\"\n";
    s += std::string("[BUTTONLIST]\nNAME=SIDEBUTTONS\nONSTART=OS_BLIT\nENABLED=TRUE\n") + Button("EXITBUTTON") + "[END]\n";
    s += Box("TEXTMESSAGE", "");
    s += Frame("ITEMFRAME") + List("ITEMICONS") + List("TOOLICONS");
    if (!bell) {
        s += Frame("WEAPONFRAME") + List("WEAPONICONS") + List("EQUIPEDICONS") + List("EQUIPEDLIST");
        s += Frame("STATUSFRAME") + List("NULLLIST");
        for (const char* b : {"HP", "MP", "LEVEL", "EXPERIENCE", "NEXPERIENCE", "STRENGTH", "DEFENSE", "SWORD", "ARMOR"})
            s += Frame(b);
        // This list stays empty while OPTIONWAVE below gets its on and off buttons, so opening the
        // options page also meets a list that is no such pair.
        s += List("OPTIONMUSIC");
        // The order matters to the tests: node 0 is WAVEON and node 1 is WAVEOFF.
        s += "[BUTTONLIST]\nNAME=OPTIONWAVE\nONSTART=OS_BLIT\nENABLED=FALSE\n" + Button("WAVEON") + Button("WAVEOFF") + "[END]\n";
    }
    return s + "DEFAULTACTIVE=\"SIDEBUTTONS\"\n[END]\n";
}

// Holds the procedure that would run next. It starts as GameProc, which a closing screen must put
// back.
ScreenProcedure gInstalled = nullptr;
void GameProc() {}

// The default prices suit items whose price no test looks at. The buying and selling prices
// differ, so showing the wrong one is noticed.
TItemRecord Item(const std::string& key, int32_t kind, int32_t id, int32_t buy = 10, int32_t sell = 4)
{
    TItemRecord r;
    r.Key = r.Name = key;
    r.Category = kind;
    r.Id = id;
    r.FrameMultiplier = 1;
    r.BuyPrice = buy;
    r.SellPrice = sell;
    r.Icon = "ic";
    return r;
}

class MenuScreens : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        WriteSet("ic", 1, 0x2e00, 20, 20);
        gInstalled = GameProc;
        gScreenHooks().current = [] { return gInstalled; };
        gScreenHooks().install = [](ScreenProcedure proc) { gInstalled = proc; };
        // The screens get their pictures from memory. Names are compared exactly, including the
        // backslash and the capitals in the icon's name, and any other name counts as a missing
        // file.
        files_ = std::make_unique<ScopedGuiFileSource>([](std::string_view name) -> std::optional<std::vector<uint8_t>> {
            if (name == "b.vsp")
                return fixtures::Vsp({fixtures::Solid(20, 20, 0x1234)});
            if (name == "f.vsp") {
                std::vector<fixtures::VspFrame> glyphs(64, fixtures::Solid(8, 8, 0xffff));
                return fixtures::Vsp(glyphs);
            }
            if (name == "art16\\ic.VSP")
                return fixtures::Vsp({fixtures::Solid(20, 20, 0x4321)});
            return std::nullopt;
        });
        shop = Load(ShopScript(), "BUYSELL");
        inventory = Load(InventoryScript(false), "INVENTORY");
        // Both inventory scripts use the section name INVENTORY; they are told apart only by the
        // order in which they are passed to SetInventoryScreens.
        bell = Load(InventoryScript(true), "INVENTORY");
        // The screens are lent as plain pointers while the fixture goes on owning them, which is
        // why TearDown has to take them back.
        SetShopScreen(shop.get());
        SetInventoryScreens(inventory.get(), bell.get());
        PlaceHero(200, 200);
        hero->BaseAttack = 3;
        hero->Strength = 3;
        fs::create_directories(dir_ / "Items");
        TItemRecord letter = Item("letter", kItemQuest, 1492);
        // This flag keeps the letter off both of the shop's lists. The soda is a quest item too
        // but lacks the flag, so the buying list has four entries: potion, mail, sword and soda.
        letter.NotForSale = true;
        TItemRecord mail = Item("mail", kItemArmour, 20, 30, 12);
        mail.Defence = 4;
        TItemRecord sword = Item("sword", kItemSword, 28, 50, 20);
        sword.Power = 5;
        Database({Item("potion", kItemHealing, 22, 15, 7), mail, sword, letter, Item("soda", kItemQuest, kBakingSodaItem)});
    }

    void TearDown() override
    {
        // The pointers are withdrawn before the fixture's members are destroyed; otherwise the
        // shop and inventory code would be left holding screens that are gone.
        SetShopScreen(nullptr);
        SetInventoryScreens(nullptr, nullptr);
        gScreenHooks() = ScreenHooks{};
        GameItems().Clear();
        SetKeyPolling(true);
        files_.reset();
        HeroFixture::TearDown();
    }

    std::unique_ptr<TGUI> Load(const std::string& text, const char* section)
    {
        GuiReadResult read = ReadGuiScreen(SplitLines(text), section);
        // EXPECT does not stop the function, so the check below keeps a script that failed to read
        // from being used, and the caller then gets a null pointer.
        EXPECT_TRUE(read.screen) << section;
        if (read.screen)
            read.screen->SetTarget(ScreenImage());
        return std::move(read.screen);
    }

    // A button as the screen reports it, then one frame of the running screen.
    void Click(TGUI& screen, ScreenProcedure frame, const std::string& name, int32_t kind = GuiKind::Button)
    {
        // The 1 stands for choosing. Tests that only want an item's price or description line call
        // the handler themselves with 3.
        screen.ClickHandler(name, 1, kind, {});
        frame();
    }
    // Icons are addressed by a name made from the item's id and key, so a test can click one
    // without knowing its place in the list.
    static std::string Icon(int32_t id, const char* key) { return TButtonList::IconName(id, 0, key); }
    bool Shown(TGUI& screen, const char* name) const
    {
        // An object that is not on the screen counts as not shown, so a misspelled name would pass
        // an EXPECT_FALSE unnoticed.
        const TGUIVisObject* o = screen.FindVisible(name);
        return o && o->Enabled;
    }
    // The list must exist in the loaded script, since the result of the search is used without a
    // check.
    int32_t Icons(TGUI& screen, const char* list) const { return screen.FindAs<TButtonList>(list)->Count(); }
    std::string Text(TGUI& screen, const char* box) const { return screen.FindAs<TTextBox>(box)->Text; }

    void Buy(const std::string& icon)
    {
        Click(*shop, ShopFrame, "BUY");
        Click(*shop, ShopFrame, icon, GuiKind::GridButton);
    }

    std::unique_ptr<ScopedGuiFileSource> files_;
    std::unique_ptr<TGUI> shop, inventory, bell;
};

TEST_F(MenuScreens, GoldEqualToThePriceBuysAndOneCoinLessIsRefused)
{
    // Exactly the potion's price, so the purchase must leave 0.
    hero->Gold = 15;
    ASSERT_TRUE(OpenShop(*hero, GameItems().Level()));
    EXPECT_EQ(gInstalled, &ShopFrame);
    ShopFrame();
    EXPECT_EQ(Text(*shop, "PLAYERMONEY"), "G    15");
    EXPECT_EQ(Icons(*shop, "BUYICONS"), 4) << "everything of the level's list but the letter";
    EXPECT_EQ(Icons(*shop, "SELLICONS"), 0);
    Click(*shop, ShopFrame, "BUY");
    // The price line changes within the handler itself; no frame has to run before it is read.
    shop->ClickHandler(Icon(22, "potion"), 3, GuiKind::GridButton, {});
    EXPECT_EQ(Text(*shop, "PRICE"), "P    15");
    // Choosing the icon only asks for confirmation. Gold and goods change hands with the yes that
    // follows.
    Click(*shop, ShopFrame, Icon(22, "potion"), GuiKind::GridButton);
    EXPECT_TRUE(Shown(*shop, "BUYCONFIRMFRAME"));
    Click(*shop, ShopFrame, "BUYYESBUTTON");
    EXPECT_EQ(hero->Gold, 0);
    ASSERT_TRUE(hero->PlayerResourceList.FindKey("potion"));
    EXPECT_EQ(hero->PlayerResourceList.FindKey("potion")->Count, 1);
    EXPECT_EQ(Text(*shop, "PLAYERMONEY"), "G     0");
    // The potion just bought can be sold at once, so the selling list has grown from 0 to 1 while
    // the shop stayed open.
    EXPECT_EQ(Icons(*shop, "SELLICONS"), 1);

    // One coin under the price of 15. The shop is still on its buying page, so the icon can be
    // chosen again without another BUY.
    hero->Gold = 14;
    Click(*shop, ShopFrame, Icon(22, "potion"), GuiKind::GridButton);
    EXPECT_TRUE(Shown(*shop, "NOTENOUGHMONEY"));
    EXPECT_FALSE(Shown(*shop, "BUYCONFIRMFRAME"));
    // A yes that comes anyway (a second button, a stale click) sells nothing for too little.
    Click(*shop, ShopFrame, "BUYYESBUTTON");
    EXPECT_EQ(hero->Gold, 14);
    EXPECT_EQ(hero->PlayerResourceList.FindKey("potion")->Count, 1);
    // Dismissing the message leaves the shop open; leaving it takes the exit handler and one more
    // frame.
    Click(*shop, ShopFrame, "OKBUTTON");
    EXPECT_TRUE(ShopOpen());
    shop->ExitHandler(*shop);
    ShopFrame();
    EXPECT_FALSE(ShopOpen());
    EXPECT_EQ(gInstalled, &GameProc);
}

TEST_F(MenuScreens, SellingTheLastOneRemovesItsIconAndPaysItsPrice)
{
    ASSERT_TRUE(hero->GetItem("potion", 2));
    // The first sale would make 65530 + 7 = 65537, past the largest 16-bit value, so the purse
    // stops at 65535 and the second sale adds nothing. Wrapping would have left 1, then 8.
    hero->Gold = 65530;
    ASSERT_TRUE(OpenShop(*hero, GameItems().Level()));
    Click(*shop, ShopFrame, "SELL");
    shop->ClickHandler(Icon(22, "potion"), 3, GuiKind::GridButton, {});
    EXPECT_EQ(Text(*shop, "PRICE"), "P     7") << "the sell price while selling";
    // The first round leaves one potion, so its icon must still be there to click in the second;
    // only then do the item and its icon go.
    for (int i = 0; i < 2; ++i) {
        Click(*shop, ShopFrame, Icon(22, "potion"), GuiKind::GridButton);
        EXPECT_TRUE(Shown(*shop, "SELLCONFIRMFRAME"));
        Click(*shop, ShopFrame, "SELLYESBUTTON");
    }
    EXPECT_FALSE(hero->PlayerResourceList.FindKey("potion"));
    EXPECT_EQ(Icons(*shop, "SELLICONS"), 0);
    EXPECT_EQ(hero->Gold, 65535) << "the purse is full, never wrapped";
    EXPECT_EQ(Text(*shop, "PLAYERMONEY"), "G 65535");
    // No is no sale.
    ASSERT_TRUE(hero->GetItem("potion", 1));
    // The shop has stayed open since the sales above, with its selling list empty until this new
    // potion.
    Click(*shop, ShopFrame, "SELL");
    Click(*shop, ShopFrame, Icon(22, "potion"), GuiKind::GridButton);
    Click(*shop, ShopFrame, "SELLNOBUTTON");
    EXPECT_EQ(hero->PlayerResourceList.FindKey("potion")->Count, 1);
}

TEST_F(MenuScreens, SellingTheWornArmourTakesItOffAndTheLetterIsNeverSold)
{
    ASSERT_TRUE(hero->GetItem("mail", 1));
    ASSERT_TRUE(hero->GetItem("letter", 1));
    hero->EquipItem(20);
    // The armour has to be worn and its bonus counted before the sale, or the zeros expected
    // afterwards would prove nothing.
    ASSERT_EQ(hero->Equipment.ArmorSlot, 20);
    ASSERT_EQ(hero->DefenceBonus, 4);
    ASSERT_TRUE(OpenShop(*hero, GameItems().Level()));
    EXPECT_EQ(Icons(*shop, "SELLICONS"), 1) << "the letter is not offered";
    Click(*shop, ShopFrame, "SELL");
    Click(*shop, ShopFrame, Icon(20, "mail"), GuiKind::GridButton);
    Click(*shop, ShopFrame, "SELLYESBUTTON");
    EXPECT_FALSE(hero->PlayerResourceList.FindKey("mail"));
    EXPECT_EQ(hero->Equipment.ArmorSlot, 0);
    // Selling undoes the bonus along with the slot. A hero who kept the 4 could gain defence by
    // buying, wearing and selling the same mail over and over.
    EXPECT_EQ(hero->DefenceBonus, 0);
    EXPECT_EQ(hero->Gold, 12);
    // Even a made-up icon for the letter sells nothing.
    Click(*shop, ShopFrame, Icon(1492, "letter"), GuiKind::GridButton);
    // The yes is sent although the letter cannot be chosen. The letter must stay and the gold
    // remain at the 12 earned from the mail.
    Click(*shop, ShopFrame, "SELLYESBUTTON");
    EXPECT_TRUE(hero->PlayerResourceList.FindKey("letter"));
    EXPECT_EQ(hero->Gold, 12);
}

TEST_F(MenuScreens, TheInventoryEquipsTheSwordAndUsesAPotionAtOnce)
{
    ASSERT_TRUE(hero->GetItem("sword", 1));
    ASSERT_TRUE(hero->GetItem("potion", 1));
    ASSERT_TRUE(InventoryExists());
    ASSERT_TRUE(OpenInventory(*hero));
    EXPECT_EQ(gInstalled, &InventoryFrame);
    EXPECT_EQ(hero->ButtonCooldown, 4);
    InventoryFrame();
    EXPECT_EQ(Text(*inventory, "TEXTMESSAGE"), "MAIN");
    // The category decides the list: the sword goes to the weapons and the potion to the items.
    EXPECT_EQ(Icons(*inventory, "WEAPONICONS"), 1);
    EXPECT_EQ(Icons(*inventory, "ITEMICONS"), 1);
    Click(*inventory, InventoryFrame, Icon(28, "sword"), GuiKind::GridButton);
    EXPECT_EQ(hero->Equipment.SwordSlot, 28);
    // Strength 3 and the sword's power of 5 make 8.
    EXPECT_EQ(hero->Strength, 8);
    EXPECT_TRUE(InventoryOpen()) << "a sword keeps the screen open";
    // The same click on a piece already worn takes it off again.
    Click(*inventory, InventoryFrame, Icon(28, "sword"), GuiKind::GridButton);
    EXPECT_EQ(hero->Equipment.SwordSlot, 0);
    inventory->ClickHandler(Icon(22, "potion"), 3, GuiKind::GridButton, {});
    EXPECT_EQ(Text(*inventory, "TEXTMESSAGE"), "potion                   x 1");
    // Cleared first, so the 1 found afterwards was set by using the potion.
    AttackKeyLatch = 0;
    Click(*inventory, InventoryFrame, Icon(22, "potion"), GuiKind::GridButton);
    EXPECT_FALSE(InventoryOpen()) << "a potion is used at once";
    EXPECT_EQ(hero->Equipment.ItemSlot, 22);
    // This comparison would also hold if both actions were null, so the next line rules that out.
    EXPECT_EQ(hero->NewAction, hero->ItemAction);
    EXPECT_NE(hero->ItemAction, nullptr);
    EXPECT_EQ(AttackKeyLatch, 1);
    EXPECT_EQ(gInstalled, &GameProc);
}

TEST_F(MenuScreens, TheStatusPageAndTheSoundSwitchOfTheOptions)
{
    hero->Level = 2;
    // Set by hand so that the page has two parts to add: 3 from the hero and 4 from the mail give
    // the 7 shown as DEFENSE, while ARMOR shows the mail's 4 alone.
    hero->BaseDefence = 3;
    ASSERT_TRUE(hero->GetItem("mail", 1));
    hero->EquipItem(20);
    ASSERT_TRUE(OpenInventory(*hero));
    Click(*inventory, InventoryFrame, "STATUSBUTTON");
    EXPECT_EQ(Text(*inventory, "LEVEL"), " 2");
    EXPECT_EQ(Text(*inventory, "DEFENSE"), " 7") << "the level's defence and the armour's";
    EXPECT_EQ(Text(*inventory, "ARMOR"), " 4");
    EXPECT_EQ(Text(*inventory, "SWORD"), "") << "an empty slot shows nothing";
    // The status page has nothing to choose from, so the empty list becomes the active object.
    EXPECT_EQ(inventory->ActiveObject, inventory->FindVisible("NULLLIST"));
    // The options page marks nothing in a list that is not an on/off pair, and the sound switch
    // is the main menu's.
    gSound.available = true;
    gSound.on = true;
    gSettings.effects = true;
    const fs::path saved = gSettingsPath;
    // The switch writes the settings to disk. The path points into the test's own folder meanwhile
    // and is put back below, so the player's real file stays untouched.
    gSettingsPath = dir_ / "settings.ini";
    Click(*inventory, InventoryFrame, "OPTIONBUTTON");
    auto* wave = inventory->FindAs<TButtonList>("OPTIONWAVE");
    EXPECT_TRUE(wave->FindNode(0)->Selected);
    Click(*inventory, InventoryFrame, "WAVEOFF", GuiKind::GridButton);
    EXPECT_FALSE(gSettings.effects);
    EXPECT_FALSE(gSound.on);
    // Reading the file back shows that the choice was written out and not just changed in memory.
    EXPECT_FALSE(LoadSettings(gSettingsPath).settings.effects) << "kept for the next game";
    EXPECT_TRUE(wave->FindNode(1)->Selected);
    EXPECT_FALSE(wave->FindNode(0)->Selected);
    Click(*inventory, InventoryFrame, "WAVEON", GuiKind::GridButton);
    EXPECT_TRUE(gSettings.effects);
    EXPECT_TRUE(gSound.on);
    EXPECT_TRUE(LoadSettings(gSettingsPath).settings.effects);
    gSettingsPath = saved;
    Click(*inventory, InventoryFrame, "EXITBUTTON");
    EXPECT_FALSE(InventoryOpen());
}

// The main menu's Settings change the same switches: the marks follow them when the page opens
// again, the old mark leaves with its look, and without a sound device the player's choice is
// still what is shown.
TEST_F(MenuScreens, TheOptionsMarksFollowTheSettingsChangedInTheMainMenu)
{
    // The device is silent but the player's setting is on. The two disagree on purpose: a mark
    // taken from gSound.on would land on WAVEOFF.
    gSound.available = false;
    gSound.on = false;
    gSettings.effects = true;
    auto* wave = inventory->FindAs<TButtonList>("OPTIONWAVE");
    // An ASSERT inside this lambda leaves only the lambda, not the test, so the checks after a
    // call still run if the screen failed to open.
    auto options = [&] {
        ASSERT_TRUE(OpenInventory(*hero));
        Click(*inventory, InventoryFrame, "OPTIONBUTTON");
        // Some more frames run before the marks are read, so they must hold while the screen is
        // running and not only right after the click.
        for (int frame = 0; frame < 3; ++frame)
            InventoryFrame();
    };
    options();
    EXPECT_EQ(wave->FindNode(0)->QuerySelection(), 1) << "switched on, if silent";
    EXPECT_EQ(wave->FindNode(1)->QuerySelection(), 0);
    Click(*inventory, InventoryFrame, "EXITBUTTON");
    ASSERT_FALSE(InventoryOpen());
    // Changed while the inventory is closed, as the main menu would do it. No inventory button was
    // clicked, so opening the page has to read the setting anew.
    gSettings.effects = false;
    options();
    EXPECT_EQ(wave->FindNode(0)->QuerySelection(), 0) << "the old mark leaves";
    EXPECT_EQ(wave->FindNode(1)->QuerySelection(), 1);
    Click(*inventory, InventoryFrame, "EXITBUTTON");
}

TEST_F(MenuScreens, TheBellsChoiceOpensOnTheItemsAndOffersWhatIsChosen)
{
    world->Vars.Assign("bakingbell = false");
    ASSERT_TRUE(hero->GetItem("soda", 1));
    // Marks the item screen as opened on the bell's behalf. The choice must clear this again, or
    // later picks would still count as offers to the bell.
    hero->ItemScreenOpened = true;
    ASSERT_TRUE(OpenBellItems(*hero));
    EXPECT_FALSE(hero->ItemRequestArmed);
    EXPECT_EQ(Text(*bell, "TEXTMESSAGE"), "ITEMS");
    EXPECT_EQ(bell->ActiveObject, bell->FindVisible("ITEMICONS"));
    InventoryFrame();
    EXPECT_TRUE(Shown(*bell, "ITEMFRAME"));
    // One click on the soda closes the screen, records the item as the bell's choice, sets the
    // world's variable and takes the soda from the inventory.
    Click(*bell, InventoryFrame, Icon(kBakingSodaItem, "soda"), GuiKind::GridButton);
    EXPECT_FALSE(InventoryOpen());
    EXPECT_EQ(gBellChoice.item, kBakingSodaItem);
    EXPECT_TRUE(world->Vars.Test("bakingbell = true"));
    EXPECT_FALSE(hero->PlayerResourceList.FindKey("soda"));
    EXPECT_FALSE(hero->ItemScreenOpened) << "equipping is equipping again";
    // The choice is a global that TearDown does not reset, so it is cleared here for the tests
    // that follow.
    gBellChoice.item = 0;
}

TEST_F(MenuScreens, NoScreenOpensOverAnother)
{
    ASSERT_TRUE(OpenInventory(*hero));
    EXPECT_FALSE(OpenShop(*hero, GameItems().Level()));
    EXPECT_FALSE(OpenBellItems(*hero));
    // The inventory is closed in the regular way before its screens are withdrawn below, so that
    // no open screen is left without its object.
    inventory->ExitHandler(*inventory);
    InventoryFrame();
    EXPECT_FALSE(InventoryOpen());
    SetInventoryScreens(nullptr, nullptr);
    EXPECT_FALSE(InventoryExists());
    hero->ItemScreenOpened = true;
    // Refusing has to clear the flag as well, or the hero would go on waiting for a screen that
    // cannot appear.
    EXPECT_FALSE(OpenBellItems(*hero));
    EXPECT_FALSE(hero->ItemScreenOpened) << "without the screen nothing would ever be offered";
}

} // namespace

} // namespace tarvek
