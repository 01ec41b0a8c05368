/*
 * Reads GUI scripts into screens and checks the widgets, values and messages that come out. The
 * fixture script is loaded and compared field by field, while the smaller cases wrap a few lines
 * in a screen [S] and hand them to ReadGuiScreen. Two outcomes have to stay apart: an error leaves
 * no screen at all, a warning still delivers one. Messages are matched by a piece of their wording
 * and by line, so moving a line in a body changes what is expected.
 */
#include "gui/GuiFixture.h"

#include "gui/TBar.h"
#include "gui/TButtonList.h"
#include "gui/TInputBox.h"
#include "gui/TListBox.h"
#include "gui/TTextBox.h"
#include "gui/TTextList.h"

using namespace tarvek;
using guifixture::GuiTest;

namespace {
std::string Wrap(const std::string& body) { return "[S]\n" + body + "[END]\n"; }
} // namespace

TEST_F(GuiTest, FixtureReadsEveryWidgetAndKey)
{
    auto screen = Load();
    ASSERT_TRUE(screen);
    // The fixture has to read without a single message, so each one fails the test and prints
    // itself.
    for (const GuiMessage& m : messages)
        ADD_FAILURE() << FormatGuiMessage(m);
    EXPECT_EQ(screen->ScreenName, "FIXTURE");
    EXPECT_EQ(screen->ExitKey, 27);
    EXPECT_TRUE(screen->ConstantState);
    EXPECT_FALSE(screen->SaveBackground);
    EXPECT_EQ(screen->Cursor.Count(), 1);
    // Names are found whatever their case: both spellings here must reach a font, as "ok" further
    // down must reach the button OK.
    ASSERT_TRUE(screen->Fonts.FindFont("gamefont"));
    EXPECT_EQ(screen->Fonts.FindFont("GAMEFONT")->Widest(), 4);
    EXPECT_EQ(screen->FindAs<TInteger>("GAP")->Value, 10);
    EXPECT_EQ(screen->FindAs<TString>("TITLE")->Value, "PRESS (I); NOW");

    auto* ok = screen->FindAs<TButton>("ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Top, 20);
    EXPECT_EQ(ok->Left, 10);
    EXPECT_EQ(ok->SelectKey, 'Y');
    EXPECT_EQ(ok->BeforeClick.Count(), 1);
    EXPECT_EQ(ok->Slide.Count(), 1);
    EXPECT_EQ(ok->Click.Count(), 1);
    EXPECT_EQ(ok->Width, 20);

    auto* grid = screen->FindAs<TButtonList>("GRID");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Count(), 3);
    EXPECT_EQ(grid->NColumn, 2);
    // Three buttons in two columns need two rows: indexes 0 and 1 fill the first, and index 2
    // starts the second.
    EXPECT_EQ(grid->nRow(), 2);
    // Laid out after the section, though NCOLUMN, TOP and LEFT came after the buttons.
    EXPECT_EQ(grid->FindNode(2)->Top, 70);
    EXPECT_EQ(grid->FindNode(1)->Left, 30);
    EXPECT_EQ(grid->FindNode(0)->Kind, GuiKind::GridButton);
    // The index is the direction number as ADDFLOWEVENT takes it, from 1 to 4, not a position
    // counted from 0.
    EXPECT_TRUE(grid->FlowEvents[2].set);
    EXPECT_EQ(grid->FlowEvents[2].target, "ICONS");
    ASSERT_EQ(grid->JoyEvents.size(), 1u);
    EXPECT_EQ(grid->JoyEvents[0].target, "INFO");
    EXPECT_EQ(screen->ActiveObject, grid);
    EXPECT_TRUE(screen->FindAs<TButtonList>("ICONS")->Highlight);

    auto* info = screen->FindAs<TTextBox>("INFO");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Text, "HELLO");
    // The trailing blank belongs to the value and takes up width: HELLO and the parameter are 5
    // characters each, which makes the 10 counted below.
    EXPECT_EQ(info->Parameter, "GOLD ");
    EXPECT_EQ(info->Width, 40);
    EXPECT_EQ(info->TextImage.width, 40); // 10 characters of 4 pixels
    EXPECT_EQ(info->Kind, GuiKind::TextBox);

    auto* files = screen->FindAs<TTextList>("FILES");
    ASSERT_TRUE(files);
    EXPECT_EQ(files->Count(), 1);
    EXPECT_EQ(files->MaxOnScreen, 2);
    EXPECT_EQ(files->MaxTextLength, 8);
    EXPECT_EQ(files->MoreDownTrigger, "MORE");

    auto* entry = screen->FindAs<TInputBox>("ENTRY");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->MaxChar, 8);
    EXPECT_EQ(entry->MaxShow, 9);
    EXPECT_EQ(entry->CancelKey, 9);
    EXPECT_EQ(entry->Kind, GuiKind::InputBox);

    auto* lb = screen->FindAs<TListBox>("LB");
    ASSERT_TRUE(lb);
    EXPECT_TRUE(lb->Font);
    auto* bar = screen->FindAs<TBar>("HP");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->CurrentUnit, 3);
    EXPECT_EQ(bar->PatternStep, 5);
    auto* panel = screen->FindAs<TButton>("PANEL");
    EXPECT_EQ(panel->ScriptOnStart, OS_SCROLLLEFT);
    EXPECT_FALSE(panel->StartupEnabled);
    EXPECT_EQ(screen->WidthOf("INFO"), 40);
    // GAP is an integer and not a widget, so its width is 0 rather than a failure.
    EXPECT_EQ(screen->WidthOf("GAP"), 0);
}

TEST_F(GuiTest, ScreensByNameAndEmptyScreen)
{
    auto other = Load(guifixture::kScript, "other");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->ExitKey, 8);
    EXPECT_TRUE(other->Objects().empty());

    const auto lines = SplitLines(std::string_view(guifixture::kScript));
    auto screens = ListGuiScreens(lines);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].name, "OTHER");
    EXPECT_EQ(screens[1].name, "FIXTURE");
    EXPECT_EQ(screens[1].line, 5);

    // An unknown name gives an empty screen, not a null one. Only found tells it apart from a
    // screen that exists but has no widgets, such as OTHER above.
    GuiReadResult missing = ReadGuiScreen(lines, "[NOPE]");
    EXPECT_FALSE(missing.found);
    ASSERT_TRUE(missing.screen);
    EXPECT_TRUE(missing.screen->Objects().empty());
}

TEST_F(GuiTest, RefusalsAndMendsNameTheirLine)
{
    struct Case {
        std::string body; // the lines between "[S]" and "[END]"; "[S]" is line 1
        int line;
        bool error;
        const char* says;
    } cases[] = {
        {"TOP=1/0\n", 2, true, "divides by zero"},
        {"X=5 5\n", 2, true, "operator"},
        {"X=\"S\"\nY=X+1\n", 3, true, "text variable"},
        {"10=5\n", 2, true, "cannot be named"},
        {"EXITKEY=300\n", 2, false, "outside 0 to 255"},
        {"F=MAKEFONTVSP(\"font.vsp\",32)\n", 2, true, "needs 3 arguments"},
        {"F=MAKEFONTVSP(\"nofont.vsp\",32,10)\n", 2, false, "NOFONT.VSP"},
        {"CURSORVSP=\"missing.vsp\"\n", 2, false, "MISSING.VSP"},
        {"[BUTTON]\nNAME=A\n", 1, true, "[S] has no [END]"},
        {"[BUTTON]\n[TEXTBOX]\n[END]\n[END]\n", 3, true, "cannot stand inside [BUTTON]"},
        {"[WIDGET]\n[END]\n", 2, true, "unknown section"},
        {"[]\nTOP=1\n", 2, true, "not closed"},
        {"[BUTTONLIST]\nNAME=L\n[BUTTON]\nENABLED=TRUE\n[END]\nONSTART=OS_BLIT\n[END]\n", 2, false, "NCOLUMN 0"},
        {"[BUTTONLIST]\nNCOLUMN=0\nONSTART=OS_BLIT\n[END]\n", 3, false, "NCOLUMN 0"},
        {"[BUTTONLIST]\nNCOLUMN=1\nADDFLOWEVENT(5,\"X\")\nONSTART=OS_BLIT\n[END]\n", 4, false, "not 1 to 4"},
        {"[BUTTONLIST]\nNCOLUMN=1\nADDJOYEVENT(\"X\",1)\nONSTART=OS_BLIT\n[END]\n", 4, true, "needs 3"},
        {"[BUTTONLIST]\nNCOLUMN=1\n[END]\n", 2, false, "never arrive"},
        {"[TEXTLIST]\nONSTART=OS_BLIT\nMAXONSCREEN=0\n[END]\n", 4, false, "MAXONSCREEN 0"},
        {"[TEXTBOX]\nFONT=NONE\n[END]\n", 3, false, "MAKEFONTVSP"},
        {"[TEXTBOX]\nCOLOUR=3\n[END]\n", 3, false, "unknown key \"COLOUR\""},
        {"[INPUTBOX]\nONSTART=OS_BLIT\n[END]\n", 2, false, "no FONT"},
        {"[BUTTON]\nNAME=A\n[END]\n[BUTTON]\nNAME=a\n[END]\n", 5, false, "used already at line 2"},
        {"DEFAULTACTIVE=\"NOBODY\"\n", 2, false, "no widget"},
        {"JUNK\n", 2, false, "neither a section"},
    };
    for (const Case& c : cases) {
        const auto lines = SplitLines(Wrap(c.body));
        GuiReadResult result = ReadGuiScreen(lines, "S");
        bool seen = false;
        // A body may give further messages, which are passed over here. Each one that holds the
        // expected words must have the right line and severity.
        for (const GuiMessage& m : result.messages)
            if (m.text.find(c.says) != std::string::npos) {
                seen = true;
                EXPECT_EQ(m.line, c.line) << c.body << FormatGuiMessage(m);
                EXPECT_EQ(m.error, c.error) << c.body << FormatGuiMessage(m);
            }
        EXPECT_TRUE(seen) << c.body << " gave " << (result.messages.empty() ? "nothing" : result.messages[0].text);
        // An error has to leave the screen null. After a warning the caller must still get a
        // screen it can use.
        if (c.error)
            EXPECT_FALSE(result.screen) << c.body;
        else
            EXPECT_TRUE(result.screen) << c.body;
    }
}

TEST_F(GuiTest, ForgivingForms)
{
    // These forms must all read without a message. The division by zero sits in a [COMMENT] block
    // and the open bracket between a pair of [] lines, so neither is evaluated. ADDFLOWEVENT with
    // an equals sign works like the plain call. DEFAULTACTIVE names LATER before that button's
    // section, so the name can be resolved only once the widgets below it have been read.
    const std::string body = "exitkey = 27 ;escape\n"
                             "[COMMENT]\nTOP=1/0\n[ENDCOMMENT]\n"
                             "[]\nBROKEN=(\n[]\n"
                             "[BUTTONLIST]\nNAME=\"L\"\nNCOLUMN=1\nONSTART=OS_BLIT\nADDFLOWEVENT=(1,\"R\")\n[END]\n"
                             "[TEXTBOX]\nname=lower\nLEFT=WIDTHOF(L)+1\nTEXT=\"PRESS (I)\"\n[END]\n"
                             "DEFAULTACTIVE=LATER\n"
                             "[BUTTON]\nNAME=LATER\n[END]\n";
    const auto lines = SplitLines(Wrap(body));
    // Asked for as "s" although the header says [S]: screen names ignore case as well.
    GuiReadResult result = ReadGuiScreen(lines, "s");
    ASSERT_TRUE(result.screen);
    for (const GuiMessage& m : result.messages)
        ADD_FAILURE() << FormatGuiMessage(m);
    TGUI& screen = *result.screen;
    EXPECT_EQ(screen.ExitKey, 27);
    auto* list = screen.FindAs<TButtonList>("L");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->FlowEvents[1].target, "R");
    auto* box = screen.FindAs<TTextBox>("LOWER");
    ASSERT_TRUE(box);
    // The list L holds no buttons, so WIDTHOF(L) is 0 and LEFT becomes 0 + 1.
    EXPECT_EQ(box->Left, 1);
    EXPECT_EQ(box->Text, "PRESS (I)");
    EXPECT_EQ(screen.ActiveObject, screen.FindVisible("LATER"));
}

TEST_F(GuiTest, SlideThatNeverArrivesIsShownAtOnce)
{
    // The script sets no ONSTART, so the OS_BLIT checked below can come only from the reader.
    const auto lines = SplitLines(Wrap("[TEXTLIST]\nNAME=T\nMAXONSCREEN=1\n[END]\n"));
    GuiReadResult result = ReadGuiScreen(lines, "S");
    ASSERT_TRUE(result.screen);
    EXPECT_EQ(result.screen->FindVisible("T")->OnStart, OS_BLIT);
}
