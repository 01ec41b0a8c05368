#include "levels/text/AnimationDisplay.h"
#include "levels/text/BookDisplay.h"
#include "levels/text/TalkBox.h"
#include "levels/text/Typewriter.h"
#include "media/MediaFixtures.h"
#include "media/Resources.h"
#include "media/SpriteCache.h"
#include "TextFixtures.h"
#include "world/View.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvek {

namespace {

using namespace textfix;

constexpr Rect kBoxRect{20, 360, 620, 480};
constexpr Rect kTalkArea{20, 380, 620, 480};

class TypewriterTest : public DisplayTest {
protected:
    void Show(const std::string& text) { ShowDialogue(text, 20, 360, font_, box_); }
    std::array<Image, 256> font_ = Font();
    Image box_ = Box();
};

// Three characters a frame: the first frame shows the screen, the next the empty box, then the
// typing; everything shown, a press closes it and the box waits for the key to be let go.
TEST_F(TypewriterTest, TypesThreeCharactersAFrameAndClosesOnAPress)
{
    RecordingPresenter out(kBoxRect);
    ScriptedInput in(out, {{vk::Space, 40, 43}});
    Use(out, in);
    Show(std::string(30, 'a'));
    ASSERT_EQ(out.frames.size(), 43u);
    EXPECT_EQ(out.Chars(0), 0);
    EXPECT_EQ(out.Chars(1), 0);
    for (size_t f = 2; f < 12; ++f)
        EXPECT_EQ(out.Chars(f), static_cast<int32_t>(3 * (f - 1))) << f;
    EXPECT_EQ(out.Chars(39), 30);
    EXPECT_EQ(out.Chars(40), 0) << "closed: the empty box";
    EXPECT_EQ(in.clears, 1);
}

TEST_F(TypewriterTest, ASkipKeyTypesTwentyTwoAFrameFromTheSecondFrameOn)
{
    RecordingPresenter out(kBoxRect);
    ScriptedInput in(out, {{vk::Space, 2, 8}, {vk::Space, 20, 22}});
    Use(out, in);
    Show(std::string(60, 'b'));
    EXPECT_EQ(out.Chars(2), 3);
    EXPECT_EQ(out.Chars(3), 25);
    EXPECT_EQ(out.Chars(4), 47);
    EXPECT_EQ(out.Chars(5), 60);
    // Still held after the typing: that is no press; the one at 20 closes it.
    EXPECT_EQ(out.Chars(19), 60);
    EXPECT_EQ(out.frames.size(), 22u);
}

// Eight lines of two characters, six a page. "^" breaks the lines and is never drawn.
TEST_F(TypewriterTest, ANewPageNeedsTheKeysLetGoAndPressedAgain)
{
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "p" + std::to_string(i) + "^";
    RecordingPresenter out(kBoxRect);
    ScriptedInput in(out, {{vk::Space, 2, 30}, {vk::Space, 35, 37}, {vk::Space, 45, 47}});
    Use(out, in);
    Show(text);
    EXPECT_EQ(out.Chars(7), 12) << "the first page";
    EXPECT_EQ(out.Chars(29), 12) << "held since the typing: no new page";
    EXPECT_EQ(out.Chars(35), 2) << "the second page in the empty box";
    EXPECT_EQ(out.Chars(36), 4);
    EXPECT_EQ(out.Chars(44), 4);
    EXPECT_EQ(out.frames.size(), 47u);
    EXPECT_EQ(out.InkOutside(), 0);
}

TEST_F(TypewriterTest, EachDismissKeyClosesIt)
{
    const struct {
        const char* name;
        int32_t code;
    } keys[] = {{"Space", vk::Space}, {"Return", vk::Return}, {"Ctrl", vk::Control},
                {"Escape", vk::Escape}, {"button 3", kPad3}};
    for (const auto& key : keys) {
        RecordingPresenter out(kBoxRect);
        // A key that is not one of them does nothing.
        ScriptedInput in(out, {{'A', 5, 8}, {kPad1, 5, 8}, {key.code, 10, 12}});
        Use(out, in);
        Show("hi");
        EXPECT_EQ(out.frames.size(), 12u) << key.name;
        EXPECT_EQ(in.clears, 1) << key.name;
    }
}

TEST_F(TypewriterTest, ReturnEndsItWhileTyping)
{
    RecordingPresenter out(kBoxRect);
    ScriptedInput in(out, {{vk::Return, 5, 7}});
    Use(out, in);
    Show(std::string(300, 'c'));
    ASSERT_EQ(out.frames.size(), 7u);
    EXPECT_EQ(out.Chars(4), 9);
    EXPECT_EQ(out.Chars(5), 0);
}

// Long words, many lines and pages, a box partly off the screen: nothing outside the box.
TEST_F(TypewriterTest, TextStaysInsideTheBox)
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += std::string(static_cast<size_t>(20 + 13 * i), static_cast<char>('d' + i)) + " x ^";
    std::vector<Hold> presses;
    for (size_t t = 10; t < 400; t += 12)
        presses.push_back({vk::Space, t, t + 8});
    for (const int32_t boxX : {20, -50}) {
        RecordingPresenter out({std::max(boxX, 0), 360, boxX + kBoxW, 480});
        ScriptedInput in(out, presses);
        Use(out, in);
        ShowDialogue(text, boxX, 360, font_, box_);
        EXPECT_GT(out.frames.size(), 40u);
        EXPECT_EQ(in.clears, 1) << "closed";
        EXPECT_EQ(out.InkOutside(), 0) << boxX;
    }
}

TEST_F(TypewriterTest, ShowsNothingWithoutTextOrBox)
{
    RecordingPresenter out(kBoxRect);
    ScriptedInput in(out);
    Use(out, in);
    Show("");
    ShowDialogue("text", 20, 360, font_, Image{});
    EXPECT_TRUE(out.frames.empty());
}

TEST_F(TypewriterTest, IsRunningUntilItReturnsAlsoWhenTheGameQuits)
{
    RecordingPresenter out(kBoxRect);
    ScriptedInput in(out);
    Use(out, in);
    bool sawRunning = false;
    out.onPresent = [&](size_t frame) {
        sawRunning = sawRunning || TextDisplayRunning();
        if (frame == 4)
            throw QuitRequested{};
    };
    EXPECT_THROW(Show("a text that is being typed when the window closes"), QuitRequested);
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(TextDisplayRunning());
}

class TalkBoxTest : public DisplayTest {
protected:
    void Show(const std::string& text) { ShowTalk(text, 20, 360, font_, box_); }
    std::array<Image, 256> font_ = Font();
    Image box_ = Box();
};

// Opened by Space (as people are spoken to), a text that needs no scrolling closes on the first
// press after a release.
TEST_F(TalkBoxTest, ClosesOnTheFirstPressAfterARelease)
{
    RecordingPresenter out(kTalkArea);
    ScriptedInput in(out, {{vk::Space, 0, 3}, {vk::Space, 10, 12}});
    Use(out, in);
    Show("hello^there");
    EXPECT_EQ(out.Chars(5), 10);
    EXPECT_EQ(out.frames.size(), 13u);
    EXPECT_EQ(in.clears, 1);
}

// Ten lines: five show from the top; Space jumps to the last three, Up back to the top, and a
// press at the bottom after a release closes it. Scrolled-off lines are cut at the text's top.
TEST_F(TalkBoxTest, JumpsToTheBottomAndTopAndClosesAtTheBottom)
{
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += "l" + std::to_string(i) + "^";
    RecordingPresenter out(kTalkArea);
    ScriptedInput in(out, {{vk::Space, 5, 7}, {vk::Up, 10, 12}, {vk::Space, 15, 17}, {vk::Space, 25, 27}});
    Use(out, in);
    Show(text);
    EXPECT_EQ(out.Chars(1), 10);
    EXPECT_EQ(out.Chars(5), 6);
    EXPECT_EQ(out.Chars(10), 10);
    EXPECT_EQ(out.Chars(15), 6);
    EXPECT_EQ(out.frames.size(), 28u);
    EXPECT_EQ(out.InkOutside(), 0);
}

TEST_F(TalkBoxTest, ReturnOrButtonTwoCloseIt)
{
    {
        RecordingPresenter out(kTalkArea);
        ScriptedInput in(out, {{vk::Return, 3, 5}});
        Use(out, in);
        Show("1^2^3^4^5^6");
        EXPECT_EQ(out.frames.size(), 6u);
    }
    {
        RecordingPresenter out(kTalkArea);
        ScriptedInput in(out, {{kPad2, 3, 5}});
        Use(out, in);
        Show("short");
        EXPECT_EQ(out.frames.size(), 6u);
    }
}

TEST_F(TalkBoxTest, QuitLeavesNothingRunning)
{
    RecordingPresenter out(kTalkArea);
    ScriptedInput in(out);
    Use(out, in);
    out.onPresent = [](size_t frame) {
        if (frame == 3)
            throw QuitRequested{};
    };
    EXPECT_THROW(Show("words"), QuitRequested);
}

// Books and animations load their pictures through the sprite cache from Art16.
class PictureDisplayTest : public fixtures::DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        gRes.spriteCache = std::make_unique<titemlist>();
        fixtures::WriteFile(data() / "Art16" / "page.vsp", fixtures::Vsp({fixtures::Solid(100, 50, kInk)}));
        // Frame i is 10 (i + 1) pixels wide and 10 high; frame 0 is 50 high, so drawn it would
        // show below the others.
        std::vector<fixtures::VspFrame> frames{fixtures::Solid(10, 50, kInk)};
        for (int i = 1; i < 4; ++i)
            frames.push_back(fixtures::Solid(10 * (i + 1), 10, kInk));
        fixtures::WriteFile(data() / "Art16" / "anim.vsp", fixtures::Vsp(frames));
        fixtures::WriteFile(data() / "Art16" / "still.vsp", fixtures::Vsp({fixtures::Solid(10, 10, kInk)}));
        savedView_ = gView;
        gView.x = 30;
        gView.y = 20;
    }
    void TearDown() override
    {
        SetPresenter(nullptr);
        SetDisplayInput(nullptr);
        EXPECT_FALSE(TextDisplayRunning());
        gRes.spriteCache.reset();
        gView = savedView_;
        DataFolderTest::TearDown();
    }
    void Use(RecordingPresenter& out, ScriptedInput& in)
    {
        SetPresenter(&out);
        SetDisplayInput(&in);
    }
    View savedView_;
};

TEST_F(PictureDisplayTest, BookOpenedBySpaceClosesOnTheNextPress)
{
    RecordingPresenter out({30, 40, 130, 90});
    ScriptedInput in(out, {{vk::Space, 0, 3}, {vk::Space, 10, 12}});
    Use(out, in);
    ShowBook("text", "page", "", 30, 40, 1, 1);
    ASSERT_EQ(out.frames.size(), 12u);
    EXPECT_EQ(out.frames[9].inkInside, 5000);
    EXPECT_EQ(out.InkOutside(), 0);
    EXPECT_EQ(gRes.spriteCache->UserCount("page"), 0);
    EXPECT_EQ(in.clears, 1);
}

TEST_F(PictureDisplayTest, BookClosesOnEscapeOrButtonThree)
{
    for (const int32_t key : {int32_t{vk::Escape}, kPad3}) {
        RecordingPresenter out;
        ScriptedInput in(out, {{key, 4, 5}});
        Use(out, in);
        ShowBook("", "page", "", 0, 0, 1, 1);
        EXPECT_EQ(out.frames.size(), 5u) << key;
    }
}

TEST_F(PictureDisplayTest, BookWithoutPictureShowsNothingAndAQuitGivesThePictureBack)
{
    RecordingPresenter out;
    ScriptedInput in(out);
    Use(out, in);
    ShowBook("", "nothing", "", 0, 0, 1, 1);
    EXPECT_TRUE(out.frames.empty());
    out.onPresent = [](size_t frame) {
        if (frame == 2)
            throw QuitRequested{};
    };
    EXPECT_THROW(ShowBook("", "page", "", 0, 0, 1, 1), QuitRequested);
    EXPECT_EQ(gRes.spriteCache->UserCount("page"), 0);
}

// Drawn at (100, 100) less the view origin (30, 20), over the screen as it is: frames 1 to 3,
// never frame 0, then it ends by itself.
TEST_F(PictureDisplayTest, AnimationShowsFramesOneToTheLast)
{
    RecordingPresenter out({70, 80, 110, 90});
    ScriptedInput in(out);
    Use(out, in);
    PlayAnimation("anim", 100, 100, 0, false);
    ASSERT_EQ(out.frames.size(), 3u);
    EXPECT_EQ(out.frames[0].inkInside, 200);
    EXPECT_EQ(out.frames[2].inkInside, 400);
    EXPECT_EQ(out.InkOutside(), 0);
    EXPECT_TRUE(out.pauses.empty());
    EXPECT_EQ(gRes.spriteCache->UserCount("anim"), 0);
}

TEST_F(PictureDisplayTest, AnimationDelayPausesHalfASecondAStep)
{
    RecordingPresenter out;
    ScriptedInput in(out);
    Use(out, in);
    PlayAnimation("anim", 100, 100, 1, false);
    EXPECT_EQ(out.frames.size(), 3u);
    EXPECT_EQ(out.pauses, (std::vector<uint32_t>{500, 500, 500, 500}));
}

TEST_F(PictureDisplayTest, LoopingAnimationRunsUntilAPress)
{
    RecordingPresenter out;
    ScriptedInput in(out, {{vk::Space, 7, 8}});
    Use(out, in);
    PlayAnimation("anim", 100, 100, 0, true);
    EXPECT_EQ(out.frames.size(), 8u);
}

TEST_F(PictureDisplayTest, AnimationOfOneFrameOrNoneShowsNothing)
{
    RecordingPresenter out;
    ScriptedInput in(out);
    Use(out, in);
    PlayAnimation("still", 0, 0, 0, true);
    PlayAnimation("missing", 0, 0, 0, true);
    EXPECT_TRUE(out.frames.empty());
}

} // namespace

} // namespace tarvek
