#include "gui/GuiFixture.h"

#include "gui/GuiQuery.h"
#include "gui/TActiveList.h"
#include "gui/TButton.h"
#include "gui/TButtonList.h"

using namespace tarvek;
using guifixture::GuiTest;

namespace {

TImageList Frames(int32_t w, int32_t h, uint16_t colour)
{
    Image image;
    CreateImage(image, w, h);
    FillImage(image, colour);
    TImageList list;
    list.AddEnd(image);
    return list;
}

TButton* AddSlider(TGUI& screen, const char* name, int32_t mode, int32_t delta, bool enabled, int32_t left = 50,
                   int32_t top = 40)
{
    auto button = std::make_unique<TButton>();
    button->Name = name;
    button->SetBeforeClick(Frames(20, 10, 0x1234));
    button->Left = left;
    button->Top = top;
    button->OnStart = mode;
    button->Delta = delta;
    button->Enabled = enabled;
    button->CaptureScriptState();
    return static_cast<TButton*>(screen.AddEnd(std::move(button)));
}

} // namespace

TEST_F(GuiTest, SlideInStartsAtTheEdgeAndStopsExactlyAtHome)
{
    struct Case {
        int32_t mode;
        int32_t startLeft, startTop;
    } cases[] = {
        {OS_SCROLLLEFT, 200 - 5, 40},  // W - SP
        {OS_SCROLLRIGHT, 5 - 20, 40},  // SP - w
        {OS_SCROLLTOP, 50, 150 + 5},   // H + SP
        {OS_SCROLLBOTTOM, 50, -10 - 5} // -h - SP
    };
    for (const Case& c : cases) {
        TGUI screen;
        Wire(screen);
        calls.clear();
        TButton* b = AddSlider(screen, "B", c.mode, 60, true);
        b->StartPosition = 5;
        ASSERT_TRUE(screen.Start());
        ASSERT_TRUE(screen.Update());
        // The first frame places it at the start and moves one step.
        int frames = 1;
        while (b->ScrollState != 0 && frames < 20) {
            screen.Update();
            ++frames;
        }
        EXPECT_EQ(b->Left, 50) << c.mode;
        EXPECT_EQ(b->Top, 40) << c.mode;
        ASSERT_EQ(calls.size(), 1u) << c.mode;
        EXPECT_EQ(calls[0].what, "scroll");
        EXPECT_EQ(calls[0].event, 1);
        screen.Stop();
        // The start point: the first frame of a slide only places the object.
        screen.Start();
        b->SlideStep(200, 150);
        EXPECT_EQ(b->Left, c.startLeft) << c.mode;
        EXPECT_EQ(b->Top, c.startTop) << c.mode;
        screen.Stop();
    }
}

TEST_F(GuiTest, StopMidSlideKeepsTheScriptHomeAndMode)
{
    for (bool constant : {true, false}) {
        TGUI screen;
        Wire(screen);
        screen.ConstantState = constant;
        TButton* b = AddSlider(screen, "B", OS_SCROLLLEFT, 7, true);
        TActiveList panels;
        ASSERT_TRUE(screen.Start());
        screen.Update();
        screen.Update();
        EXPECT_NE(b->Left, 50);
        screen.Stop();
        // Mid-leave too: the mode is reversed while it leaves.
        ASSERT_TRUE(screen.Start());
        for (int i = 0; i < 30; ++i)
            screen.Update();
        ASSERT_EQ(b->Left, 50);
        panels.AddActiveObj(*b);
        panels.Clear();
        screen.Update();
        EXPECT_EQ(b->OnStart, OS_SCROLLRIGHT);
        screen.Stop();
        ASSERT_TRUE(screen.Start());
        EXPECT_EQ(b->OnStart, OS_SCROLLLEFT) << constant;
        for (int i = 0; i < 30; ++i)
            screen.Update();
        EXPECT_EQ(b->Left, 50) << constant;
        EXPECT_EQ(b->Top, 40) << constant;
        screen.Stop();
    }
}

TEST_F(GuiTest, PanelStackLeavingCountAlwaysReturnsToZero)
{
    TGUI screen;
    Wire(screen);
    TButton* slider = AddSlider(screen, "SLIDE", OS_SCROLLLEFT, 30, false);
    TButton* blit = AddSlider(screen, "BLIT", OS_BLIT, 1, false);
    AddSlider(screen, "OFF", OS_SCROLLLEFT, 30, false);
    int32_t leaving = 0;
    onScroll = [&](const std::string& name, int32_t arrived) {
        if (arrived == 0) {
            screen.FindVisible(name)->Reset();
            --leaving;
        }
    };
    TActiveList panels;
    ASSERT_TRUE(screen.Start());
    auto frame = [&] {
        if (!panels.Enabled() && leaving <= 0)
            panels.EnableAll(false);
        screen.Update();
    };
    ASSERT_TRUE(panels.AddObject("SLIDE", screen));
    ASSERT_TRUE(panels.AddObject("BLIT", screen));
    EXPECT_FALSE(panels.AddObject("NOBODY", screen));
    for (int i = 0; i < 20; ++i)
        frame();
    ASSERT_TRUE(slider->Enabled);
    ASSERT_TRUE(blit->Enabled);
    ASSERT_EQ(slider->Left, 50);

    // The next panel holds a disabled object; fast clicks clear twice while SLIDE leaves.
    panels.Clear(leaving);
    EXPECT_EQ(leaving, 1); // the OS_BLIT object has reported already
    EXPECT_FALSE(blit->Enabled);
    panels.AddObject("OFF", screen);
    frame();
    panels.Clear(leaving); // OFF was never shown: it counts as left at once
    EXPECT_EQ(leaving, 1);
    panels.AddObject("SLIDE", screen); // pushed again mid-leave: that leave is over
    EXPECT_EQ(leaving, 0);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(leaving, 0);
    EXPECT_TRUE(slider->Enabled);
    EXPECT_EQ(slider->Left, 50);
    EXPECT_FALSE(screen.AnyLeaving());
    panels.Clear(leaving);
    EXPECT_TRUE(screen.AnyLeaving());
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(leaving, 0);
    EXPECT_FALSE(slider->Enabled);
    EXPECT_EQ(slider->Left, 50);
    EXPECT_EQ(slider->OnStart, OS_SCROLLLEFT);
    screen.Stop();
}

TEST_F(GuiTest, HandlerThatStopsTheScreenEndsTheUpdate)
{
    auto screen = Load();
    ASSERT_TRUE(screen);
    auto* ok = screen->FindAs<TButton>("OK");
    int nestedResults = 0;
    onClick = [&](const std::string& name, int32_t event) {
        if (name == "OK" && event == 1) {
            // A yes/no close that runs another frame from inside its handler.
            nestedResults += screen->Update() ? 1 : 0;
            screen->Stop();
        }
    };
    ASSERT_TRUE(screen->Start());
    screen->MouseDown(ok->Left + 2, ok->Top + 2, 1);
    screen->Update();
    screen->MouseUp(ok->Left + 2, ok->Top + 2);
    EXPECT_FALSE(screen->Update());
    EXPECT_FALSE(screen->Running());
    EXPECT_FALSE(GuiRunning());
    EXPECT_EQ(nestedResults, 0);
    int okClicks = 0;
    for (const auto& c : Clicks())
        okClicks += c.name == "OK" && c.event == 1;
    EXPECT_EQ(okClicks, 1);
    // Nothing after the click: no MAIN click, no key, nothing drawn over.
    EXPECT_EQ(Clicks().back().name, "OK");
}

TEST_F(GuiTest, MainClicksExitKeyFocusAndOneScreenAtATime)
{
    auto screen = Load();
    ASSERT_TRUE(screen);
    auto other = Load(guifixture::kScript, "OTHER");
    ASSERT_TRUE(screen->Start());
    EXPECT_EQ(CurrentScreen(), screen.get());
    EXPECT_EQ(RunningGuiScreenName(), "FIXTURE");
    EXPECT_FALSE(other->Start());

    calls.clear();
    screen->MouseDown(195, 5, 1); // over nothing
    screen->Update();
    ASSERT_FALSE(Clicks().empty());
    EXPECT_EQ(Clicks()[0].name, "MAIN");
    EXPECT_EQ(Clicks()[0].event, 1);
    EXPECT_EQ(Clicks()[0].kind, GuiKind::Screen);
    screen->MouseUp(195, 5);

    // A click in the gap of the focused grid belongs to the grid.
    calls.clear();
    auto* grid = screen->FindAs<TButtonList>("GRID");
    screen->MouseDown(grid->Left + 30, grid->Top + 15, 1); // below the second column: no button
    screen->Update();
    for (const auto& c : Clicks())
        EXPECT_NE(c.name, "MAIN");
    screen->MouseUp(grid->Left + 30, grid->Top + 15);

    // Focus moves, and comes back after Stop.
    screen->ActiveObject = screen->FindVisible("ENTRY");
    calls.clear();
    gKeyBuff.AddKey('Q', true);
    screen->Update();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().what, "key");
    EXPECT_EQ(calls.back().event, 'Q');
    gKeyBuff.AddKey(27, true);
    EXPECT_FALSE(screen->Update());
    EXPECT_EQ(calls.back().what, "exit");
    // A click left over from the screen must not reach the game as the inventory click.
    gMouse.clicked = true;
    screen->Stop();
    EXPECT_FALSE(gMouse.clicked);
    EXPECT_EQ(screen->ActiveObject, grid);
    EXPECT_EQ(RunningGuiScreenName(), "");
    EXPECT_TRUE(other->Start());
    other->Stop();
}

TEST_F(GuiTest, HeldPadButtonOneRegistersOnce)
{
    auto screen = Load();
    ASSERT_TRUE(screen->Start());
    gJoyButtons.AddJoy(1);
    screen->Update();
    EXPECT_EQ(screen->JoyButton, 1);
    gJoyButtons.AddJoy(1);
    screen->Update();
    EXPECT_EQ(screen->JoyButton, 0);
    screen->Stop();
}

TEST_F(GuiTest, QueriesFindWidgetsOnTheRunningScreen)
{
    auto screen = Load();
    EXPECT_FALSE(RunningWidgetRect("OK"));
    ASSERT_TRUE(screen->Start());
    screen->Update();
    auto rect = RunningWidgetRect("ok");
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->left, 10);
    EXPECT_EQ(rect->top, 20);
    EXPECT_EQ(rect->width, 20);
    auto g2 = RunningWidgetRect("G2");
    ASSERT_TRUE(g2);
    EXPECT_EQ(g2->left, 30);
    auto info = RunningWidgetState("INFO");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text, "HELLO");
    EXPECT_TRUE(info->visible);
    auto panel = RunningWidgetState("PANEL");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->visible);
    auto grid = RunningWidgetState("GRID");
    EXPECT_TRUE(grid->focused);
    EXPECT_EQ(grid->selection, -1);
    EXPECT_FALSE(RunningWidgetState("NOBODY"));
    screen->Stop();
}

TEST_F(GuiTest, DrawsBackgroundWidgetsAndCursor)
{
    auto screen = Load();
    FillImage(target, 0x0F0F);
    ASSERT_TRUE(screen->Start());
    screen->PointerMovedTo(190, 140);
    screen->Update();
    // No background and no saved one: cleared to 0 where nothing is drawn.
    EXPECT_EQ(target.at(195, 2), 0);
    EXPECT_EQ(target.at(12, 22), guifixture::kLook1); // OK, normal look
    EXPECT_EQ(target.at(101, 1), guifixture::kFrame); // INFO's frame
    EXPECT_EQ(target.at(103, 4), guifixture::kGlyph); // INFO's text at the offsets
    EXPECT_EQ(target.at(191, 141), guifixture::kCursor);
    // The bar's frame sits at (LEFT, TOP).
    EXPECT_EQ(target.at(150 + 39, 140 + 6), guifixture::kFrame);
    screen->Stop();
}
