#include "gui/GuiFixture.h"

#include "gui/TButton.h"
#include "gui/TButtonList.h"
#include "gui/TInputBox.h"
#include "gui/TTextBox.h"
#include "gui/TTextList.h"
#include "platform/KeyCodes.h"

using namespace tarvek;
using guifixture::GuiTest;

namespace {
int Count(const std::vector<guifixture::Call>& calls, const std::string& name, int32_t event)
{
    int n = 0;
    for (const auto& c : calls)
        n += c.what == "click" && c.name == name && c.event == event;
    return n;
}
} // namespace

TEST_F(GuiTest, ButtonFiresOnReleaseOverItOnly)
{
    auto screen = Load();
    auto* ok = screen->FindAs<TButton>("OK");
    ASSERT_TRUE(screen->Start());
    const int32_t x = ok->Left + 5, y = ok->Top + 5;

    screen->PointerMovedTo(x, y);
    screen->Update();
    EXPECT_EQ(Count(calls, "OK", 3), 1); // pointer entered
    EXPECT_EQ(ok->State, TButton::Over);

    // Pressed, held for frames, released outside: nothing.
    screen->MouseDown(x, y, 1);
    screen->Update();
    screen->Update();
    EXPECT_EQ(ok->State, TButton::LeftPressed);
    EXPECT_EQ(target.at(x + 4, y), guifixture::kLook3); // beside the pointer
    screen->MouseUp(190, 5);
    screen->Update();
    EXPECT_EQ(Count(calls, "OK", 1), 0);

    // Pressed and released over it: one click, at the release.
    screen->MouseDown(x, y, 1);
    screen->Update();
    screen->Update();
    EXPECT_EQ(Count(calls, "OK", 1), 0);
    screen->MouseUp(x, y);
    screen->Update();
    screen->Update();
    EXPECT_EQ(Count(calls, "OK", 1), 1);

    // A right press is not drawn, and clicks event 2 at the release.
    screen->MouseDown(x, y, 2);
    screen->Update();
    EXPECT_EQ(target.at(x + 4, y), 0);
    screen->MouseUp(x, y);
    screen->Update();
    EXPECT_EQ(Count(calls, "OK", 2), 1);

    // Its key clicks it once and puts the pointer on it.
    screen->PointerMovedTo(190, 5);
    screen->Update();
    calls.clear();
    screen->ActiveObject = ok;
    gKeyBuff.AddKey('Y', true);
    screen->Update();
    screen->Update();
    screen->Update();
    EXPECT_EQ(Count(calls, "OK", 1), 1);
    EXPECT_EQ(screen->MouseX, ok->Left + ok->Width / 2);
    screen->Stop();
}

TEST_F(GuiTest, GridCursorMovesReportsAndFlows)
{
    auto screen = Load();
    auto* grid = screen->FindAs<TButtonList>("GRID");
    auto* icons = screen->FindAs<TButtonList>("ICONS");
    ASSERT_TRUE(screen->Start());
    screen->Update();
    auto press = [&](int32_t key) {
        gKeyBuff.AddKey(key, false);
        screen->Update();
    };
    press(vk::Right); // no cursor yet: the first button
    EXPECT_EQ(grid->CurrentIndex(), 0);
    press(vk::Down);
    EXPECT_EQ(grid->CurrentIndex(), 2);
    EXPECT_EQ(grid->Row, 1);
    press(vk::Down); // runs off the grid: stays
    EXPECT_EQ(grid->CurrentIndex(), 2);
    press(vk::Up);
    press(vk::Right);
    EXPECT_EQ(grid->CurrentIndex(), 1);
    EXPECT_EQ(Count(calls, "G2", 3), 1);
    for (const auto& c : Clicks())
        EXPECT_EQ(c.kind, GuiKind::GridButton);
    // The pointer goes onto the cursor at the next drawing; that warp is the screen's own and
    // does not take the cursor away.
    screen->Update();
    EXPECT_EQ(screen->MouseX, grid->FindNode(1)->Left + 10);
    screen->PointerMovedTo(screen->MouseX, screen->MouseY);
    screen->Update();
    EXPECT_EQ(grid->CurrentIndex(), 1);

    // Right from the last column flows into ICONS only when it holds buttons; into an empty
    // one it keeps the focus and steps on to the next row.
    press(vk::Right);
    EXPECT_EQ(screen->ActiveObject, grid);
    EXPECT_EQ(grid->CurrentIndex(), 2);
    press(vk::Up);
    press(vk::Right);
    ASSERT_EQ(grid->CurrentIndex(), 1);
    std::vector<IconEntry> entries = {{12, "APPLE", "apple", false}, {13, "PEAR", "apple", true}};
    icons->AddIcons(entries, "invselect.wav");
    ASSERT_EQ(icons->Count(), 2);
    EXPECT_EQ(icons->FindNode(0)->Name, "12ID0|APPLE");
    EXPECT_EQ(icons->FindNode(1)->Name, "13ID1|PEAR");
    EXPECT_EQ(icons->FindNode(1)->LeftClickSound, "invselect.wav");
    press(vk::Right);
    EXPECT_EQ(screen->ActiveObject, icons);
    EXPECT_TRUE(grid->Disable);
    EXPECT_EQ(grid->CurrentIndex(), -1);
    EXPECT_EQ(icons->CurrentIndex(), 0);
    // One column: no sideways moves, and no flow is set to the left.
    press(vk::Left);
    EXPECT_EQ(icons->CurrentIndex(), 0);
    gJoyDirections.AddJoy(2); // the pad, down
    screen->Update();
    EXPECT_EQ(icons->CurrentIndex(), 1);
    calls.clear();
    press(vk::Return);
    EXPECT_EQ(Count(calls, "13ID1|PEAR", 1), 1);
    gJoyButtons.AddJoy(1 << 1); // pad button 2
    screen->Update();
    EXPECT_EQ(Count(calls, "13ID1|PEAR", 1), 2);
    press(vk::Back);
    EXPECT_EQ(Count(calls, "ICONS", 4), 1);
    screen->Stop();
}

TEST_F(GuiTest, GridRebuiltByItsHandlerMidWalkIsSafe)
{
    auto screen = Load();
    auto* grid = screen->FindAs<TButtonList>("GRID");
    std::vector<IconEntry> entries = {{1, "A", "apple", false}, {2, "B", "apple", false}};
    int rebuilds = 0;
    onClick = [&](const std::string& name, int32_t event) {
        // Every fresh button under the pointer reports "entered" again; the rebuild each time
        // must neither loop nor touch the buttons it replaced.
        if (event == 3 && name.find("ID") != std::string::npos && rebuilds < 50) {
            ++rebuilds;
            grid->ClearAll();
            grid->AddIcons(entries, {});
        }
    };
    grid->ClearAll();
    grid->AddIcons(entries, {});
    ASSERT_TRUE(screen->Start());
    screen->PointerMovedTo(grid->Left + 3, grid->Top + 3);
    for (int i = 0; i < 5; ++i)
        screen->Update();
    EXPECT_LE(rebuilds, 5);
    EXPECT_EQ(grid->Count(), 2);

    grid->RebuildPending = true;
    int procs = 0;
    grid->RebuildProc = [&](TButtonList& list) {
        ++procs;
        list.ClearAll();
        list.AddIcons(entries, {});
    };
    screen->Update();
    screen->Update();
    EXPECT_EQ(procs, 1);
    screen->Stop();
}

TEST_F(GuiTest, TextListWindowTriggersAndChoice)
{
    auto screen = Load();
    auto* list = screen->FindAs<TTextList>("FILES");
    auto* more = screen->FindVisible("MORE");
    ASSERT_TRUE(screen->Start());
    screen->ActiveObject = list;
    auto press = [&](int32_t key, bool typed = false) {
        gKeyBuff.AddKey(key, typed);
        screen->Update();
    };
    struct Case {
        int items;
        bool moreAtStart;
    } cases[] = {{0, false}, {2, false}, {3, true}, {10, true}};
    for (const Case& c : cases) {
        list->ClearAll();
        std::vector<std::string> names;
        for (int i = 0; i < c.items; ++i)
            names.push_back("F" + std::to_string(i) + ".SAV");
        list->ProcessList(names);
        screen->Update();
        EXPECT_EQ(more->Enabled, c.moreAtStart) << c.items;
        for (int i = 0; i < c.items + 2; ++i)
            press(vk::Down);
        if (c.items > 0) {
            // The last item is reachable; it was added first, so it shows last.
            EXPECT_EQ(list->CurrentItem(), c.items - 1) << c.items;
            EXPECT_EQ(list->QueryText(), "F0") << c.items;
            EXPECT_FALSE(more->Enabled) << c.items;
        }
    }
    list->ClearAll();
    std::vector<std::string> abc = {"A", "B", "C"};
    list->ProcessList(abc);
    EXPECT_EQ(list->Items()[0].box->Text, "C");
    EXPECT_EQ(list->Items()[2].box->Text, "A");

    // Labels are cut, the choice reports the whole name.
    list->ClearAll();
    std::vector<std::string> saves = {"mygame12.SAV", "a.b.SAV"};
    list->ProcessList(saves);
    EXPECT_EQ(list->Items()[0].box->Text, "a.b");
    EXPECT_EQ(list->Items()[1].box->Text, "mygame12");
    calls.clear();
    press(13, true);
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(Clicks()[0].kind, GuiKind::TextListItem);
    EXPECT_EQ(Clicks()[0].param, "a.b.SAV");

    // A click chooses the item under the pointer, once however long it is held.
    screen->Update();
    const int32_t y = list->Items()[1].box->Top + 1;
    const int32_t x = list->Items()[1].box->Left + 1;
    calls.clear();
    screen->MouseDown(x, y, 1);
    screen->Update();
    screen->Update();
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(Clicks()[0].param, "mygame12.SAV");
    EXPECT_EQ(list->CurrentItem(), 1);
    screen->MouseUp(x, y);
    screen->Stop();
}

TEST_F(GuiTest, InputBoxTakesTypedCharactersUpToItsLimit)
{
    auto screen = Load();
    auto* entry = screen->FindAs<TInputBox>("ENTRY");
    ASSERT_TRUE(screen->Start());
    screen->ActiveObject = entry;
    auto press = [&](int32_t key, bool typed) {
        gKeyBuff.AddKey(key, typed);
        screen->Update();
    };
    press(vk::Back, true); // nothing to delete
    EXPECT_EQ(entry->InputText, "");
    press(vk::F1, false);      // 112, 'p' as a number
    press(vk::Numpad0 + 1, false); // 97, 'a' as a number
    press(vk::Tab, true) ;     // its cancel key
    EXPECT_EQ(entry->InputText, "");
    EXPECT_EQ(Count(calls, "ENTRY", 5), 1);
    for (char c : std::string("abcdefghij"))
        press(c, true);
    EXPECT_EQ(entry->InputText, "abcdefgh");
    press(vk::Back, true);
    EXPECT_EQ(entry->InputText, "abcdefg");
    calls.clear();
    press(vk::Return, true);
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(Clicks()[0].event, 13);
    EXPECT_EQ(Clicks()[0].kind, GuiKind::InputBox);
    EXPECT_EQ(Clicks()[0].param, "abcdefg");
    screen->Stop();

    // Without MAXCHAR a save name still fits.
    TInputBox plain;
    EXPECT_GE(plain.MaxChar, 32);
}

TEST_F(GuiTest, TextBoxLayoutWithoutDivisors)
{
    auto screen = Load();
    const TFont* font = screen->Fonts.FindFont("GAMEFONT");
    TTextBox box;
    box.Font = font;
    box.Text = "ABCDEFGHIJ";
    box.NChars = 0; // one line
    box.UpdateText();
    EXPECT_EQ(box.TextImage.width, 40);
    EXPECT_EQ(box.TextImage.height, 6);
    box.FitText = true; // wraps to the frame
    box.Width = 16;
    box.UpdateText();
    EXPECT_EQ(box.TextImage.width, 16);
    EXPECT_EQ(box.TextImage.height, 18);
    box.Width = 2; // narrower than a glyph
    box.UpdateText();
    EXPECT_EQ(box.TextImage.width, 4);
    TFont empty(10); // no glyphs: no font at all
    box.Font = &empty;
    box.UpdateText();
    EXPECT_TRUE(box.TextImage.empty());
}
