// The candle seller's prompt over the game: what Yes costs and gives with enough gold and with
// too little, what No and the exit key do, and that nothing is sold without a candle to sell.
#include "actors/HeroFixture.h"

#include "actors/monsters/tMonster.h"
#include "gui/GuiAssets.h"
#include "gui/GuiScript.h"
#include "gui/TButtonList.h"
#include "gui/TGUI.h"
#include "items/ItemDatabase.h"
#include "items/ItemFile.h"
#include "media/TextLines.h"
#include "screens/ScreenHooks.h"
#include "screens/YesNoPrompt.h"

namespace tarvek {

namespace {

using namespace herotest;

// A small GUI script, parsed in memory, supplies the prompt's panels and buttons, and one stub
// picture serves them all. The fixture replaces the screen hooks with a single variable for the
// installed procedure, so a test sees the prompt take over and hand back. Tests open the prompt,
// call a handler as a click or exit key would, and run YesNoFrame before looking at the outcome.
// That outcome is read from the hero's gold, the world's variables, the seller's talk lines and
// the captured dialogue.
const char* kPrompt = R"([YESNO]
EXITKEY=27
[TEXTBOX]
NAME=BACKFRAME
FRAMEVSP="b.vsp"
ENABLED=FALSE
[END]
[TEXTBOX]
NAME=ENOUGH
FRAMEVSP="b.vsp"
ENABLED=FALSE
[END]
[BUTTONLIST]
NAME=YESNO
NCOLUMN=2
ENABLED=FALSE
[BUTTON]
NAME=YES
BEFORECLICKVSP="b.vsp"
SLIDEVSP="b.vsp"
CLICKVSP="b.vsp"
ENABLED=TRUE
[END]
[BUTTON]
NAME=NO
BEFORECLICKVSP="b.vsp"
SLIDEVSP="b.vsp"
CLICKVSP="b.vsp"
ENABLED=TRUE
[END]
[END]
[BUTTONLIST]
NAME=OKLIST
ENABLED=FALSE
[BUTTON]
NAME=OK
BEFORECLICKVSP="b.vsp"
SLIDEVSP="b.vsp"
CLICKVSP="b.vsp"
ENABLED=TRUE
[END]
[END]
DEFAULTACTIVE="YESNO"
[END]
)";

// The procedure slot behind both screen hooks: what the prompt installs and later restores lands
// here, where a test can compare it.
ScreenProcedure gInstalled = nullptr;
int gGameFrames = 0;
void GameProc() { ++gGameFrames; }

class YesNoPrompt : public HeroFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below use its world.
        HeroFixture::SetUp();
        gInstalled = GameProc;
        gScreenHooks().current = [] { return gInstalled; };
        gScreenHooks().install = [](ScreenProcedure proc) { gInstalled = proc; };
        // This source is a local, so it answers only until SetUp ends. It has to exist before
        // ReadGuiScreen, which looks up the pictures named in the script.
        ScopedGuiFileSource files([](std::string_view name) -> std::optional<std::vector<uint8_t>> {
            if (name == "b.vsp")
                return fixtures::Vsp({fixtures::Solid(20, 10, 0x1234)});
            return std::nullopt;
        });
        GuiReadResult read = ReadGuiScreen(SplitLines(kPrompt), "YESNO");
        ASSERT_TRUE(read.screen);
        screen = std::move(read.screen);
        screen->SetTarget(ScreenImage());
        // The prompt gets a bare pointer while the fixture keeps ownership, which is why TearDown
        // takes it back before the screen is destroyed.
        SetYesNoScreen(screen.get());
        gHeroHooks().showDialogue = [this](std::string_view text) { shown.emplace_back(text); };
        GameItems().Clear();
        world->Vars.Assign("candleman = 0");
        world->Vars.Assign("candle = 0");
        PlaceHero(200, 200);
        tMonsterInfo info;
        info.name = "man0101";
        info.x = 160;
        info.y = 200;
        info.talkFile = "candleman";
        info.canTalk = true;
        info.firstTalkLine = 0;
        // The talk values start where a sale must change them: the last line goes from 1 to 2 and
        // looping goes from true to false.
        info.lastTalkLine = 1;
        info.loopTalk = true;
        auto made = std::make_unique<tMonster>(info, "");
        // The pointer is taken before the move, since the world owns the monster afterwards.
        seller = made.get();
        world->Objects.Add(std::move(made));
    }

    void TearDown() override
    {
        SetYesNoScreen(nullptr);
        gScreenHooks() = ScreenHooks{};
        GameItems().Clear();
        SetKeyPolling(true);
        HeroFixture::TearDown();
    }

    // The item database's last resort, "allresources", with a candle in it.
    void SellCandles()
    {
        TItemRecord candle;
        candle.Key = candle.Name = "candle";
        candle.Id = 77;
        candle.Category = kItemQuest;
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(WriteItemFile(candle, bytes, error)) << error;
        fs::create_directories(dir_ / "Items");
        // The temporary stream closes at the end of the statement, so the whole item is on disk
        // before anything looks for it.
        std::ofstream(dir_ / "Items" / "candle.itm", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir_ / "Items" / "allresources.res") << "candle.itm\r\n";
    }

    // Opens the prompt, lets its panels in, and takes a button the way the screen reports it.
    void Answer(const std::string& button)
    {
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(OpenYesNo(*seller));
        EXPECT_EQ(gInstalled, &YesNoFrame);
        YesNoFrame();
        screen->ClickHandler(button, 1, 1, {});
        YesNoFrame();
    }

    bool Shown(const char* name) const
    {
        // A disabled panel can still be found, so Enabled has to be checked too; an unknown name
        // counts as not shown.
        const TGUIVisObject* o = screen->FindVisible(name);
        return o && o->Enabled;
    }

    std::unique_ptr<TGUI> screen;
    tMonster* seller = nullptr;
    std::vector<std::string> shown;
};

// Fifteen is exactly the price: 15 - 15 leaves 0, so this is the smallest purse that can buy.
TEST_F(YesNoPrompt, YesWithFifteenGoldBuysTheCandle)
{
    SellCandles();
    hero->Gold = 15;
    Answer("YES");
    EXPECT_FALSE(YesNoOpen());
    EXPECT_EQ(gInstalled, &GameProc) << "the game's procedure is back";
    EXPECT_EQ(hero->Gold, 0);
    EXPECT_TRUE(world->Vars.Test("candleman = 1"));
    EXPECT_TRUE(world->Vars.Test("candle = 1"));
    EXPECT_EQ(seller->lastTalkLine, 2);
    EXPECT_EQ(seller->currentTalkLine, 100);
    EXPECT_FALSE(seller->loopTalk);
    EXPECT_EQ(shown, std::vector<std::string>{std::string(kCandleBought)});
}

TEST_F(YesNoPrompt, YesWithTooLittleGoldSaysSoAndOkWalksAway)
{
    // One gold short of the price, with a candle available, so only the purse can stop the sale.
    SellCandles();
    hero->Gold = 14;
    Answer("YES");
    EXPECT_TRUE(YesNoOpen());
    YesNoFrame();
    EXPECT_TRUE(Shown("ENOUGH"));
    EXPECT_TRUE(Shown("OKLIST"));
    EXPECT_EQ(screen->ActiveObject, screen->FindVisible("OKLIST"));
    EXPECT_EQ(hero->Gold, 14);
    EXPECT_TRUE(world->Vars.Test("candleman = 0"));
    // The refusal is spoken when OK is taken, not when the prompt finds too little gold.
    EXPECT_TRUE(shown.empty());
    screen->ClickHandler("OK", 1, 1, {});
    YesNoFrame();
    EXPECT_FALSE(YesNoOpen());
    EXPECT_EQ(shown, std::vector<std::string>{std::string(kCandleRefused)});
    EXPECT_EQ(seller->lastTalkLine, 1);
}

TEST_F(YesNoPrompt, NoAndTheExitKeyKeepTheGold)
{
    SellCandles();
    hero->Gold = 40;
    Answer("NO");
    EXPECT_FALSE(YesNoOpen());
    EXPECT_EQ(shown, std::vector<std::string>{std::string(kCandleRefused)});
    ASSERT_TRUE(OpenYesNo(*seller));
    screen->ExitHandler(*screen);
    YesNoFrame();
    EXPECT_FALSE(YesNoOpen());
    // The one entry is from the No above; the exit key added none.
    EXPECT_EQ(shown.size(), 1u) << "walking away says nothing";
    EXPECT_EQ(hero->Gold, 40);
    EXPECT_TRUE(world->Vars.Test("candleman = 0"));
}

TEST_F(YesNoPrompt, NothingIsSoldWithoutACandleToSell)
{
    // Twice the price and no SellCandles call, so the missing item alone blocks the sale. The
    // prompt closes without a word.
    hero->Gold = 30;
    Answer("YES");
    EXPECT_FALSE(YesNoOpen());
    EXPECT_EQ(hero->Gold, 30);
    EXPECT_TRUE(world->Vars.Test("candleman = 0"));
    EXPECT_TRUE(shown.empty());
}

TEST_F(YesNoPrompt, TheCursorStartsOnNoAndThenOnOk)
{
    SellCandles();
    hero->Gold = 3;
    ASSERT_TRUE(OpenYesNo(*seller));
    YesNoFrame();
    auto* yesNo = screen->FindAs<TButtonList>("YESNO");
    ASSERT_NE(yesNo, nullptr);
    // The script lists YES first and NO second, so index 1 is NO.
    EXPECT_EQ(yesNo->CurrentIndex(), 1);
    screen->ClickHandler("YES", 1, 1, {});
    YesNoFrame();
    auto* ok = screen->FindAs<TButtonList>("OKLIST");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->CurrentIndex(), 0);
    EXPECT_FALSE(Shown("YESNO")) << "the question's panels are gone";
    EXPECT_FALSE(Shown("BACKFRAME"));
}

TEST_F(YesNoPrompt, OnlyOnePromptAtATime)
{
    // No candle was written here: opening the prompt does not depend on having one to sell.
    ASSERT_TRUE(OpenYesNo(*seller));
    EXPECT_FALSE(OpenYesNo(*seller));
    screen->ExitHandler(*screen);
    YesNoFrame();
    EXPECT_FALSE(YesNoOpen());
    SetYesNoScreen(nullptr);
    EXPECT_FALSE(OpenYesNo(*seller)) << "no screen, no prompt";
}

} // namespace

} // namespace tarvek
