/*
 * Runs screen transitions into a recording output and checks single pixels of the frames it kept.
 * The first tests hand RunTransition two one-colour pictures, so the colour at a point tells which
 * screen shows there. The WorldTest cases go through LoadLevel and SwitchLevel instead, where the
 * world adds frames of its own. Pauses are measured on the virtual clock, so they can be compared
 * to the millisecond.
 */
#include "levels/WorldFixture.h"

#include "media/PixelFormat.h"
#include "media/Resources.h"

namespace tarvek {

namespace {

Image Filled(uint16_t colour)
{
    Image image;
    CreateImage(image, 640, 480);
    FillImage(image, colour);
    return image;
}

// The two colours differ from each other and from black, so an old, a new and a blanked point
// cannot be confused.
constexpr uint16_t kOld = 0x1234;
constexpr uint16_t kNew = 0x4321;

TEST(Transitions, FramesAndPauseOfEachKind)
{
    // The slides need as many frames as steps of 72 fit before the edge: offsets 0 to 576 give 9
    // across 640 pixels, 0 to 432 give 7 down 480. Kinds 5 and 8 present nothing.
    const struct {
        uint8_t kind;
        size_t frames;
        uint32_t pausedMs;
    } cases[] = {{0, 1, 0}, {1, 9, 0}, {2, 9, 0}, {3, 7, 0}, {4, 7, 0}, {5, 0, 0}, {6, 12, 0}, {7, 15, 1500}, {8, 0, 0}};
    const Image oldScreen = Filled(kOld);
    const Image newScreen = Filled(kNew);
    UseVirtualClock(true);
    for (const auto& c : cases) {
        RecordingOutput out;
        const uint32_t start = TickCount();
        RunTransition(c.kind, oldScreen, newScreen, out);
        EXPECT_EQ(out.frames.size(), c.frames) << "kind " << int(c.kind);
        EXPECT_EQ(TickCount() - start, c.pausedMs) << "kind " << int(c.kind);
    }
    // The clock setting is global and would otherwise carry over into later tests.
    UseVirtualClock(false);
}

// Where the boundary between the two screens lies in each frame, and which side shows which.
TEST(Transitions, SlidesMoveSeventyTwoPixelsAFrame)
{
    const Image oldScreen = Filled(kOld);
    const Image newScreen = Filled(kNew);
    const struct {
        uint8_t kind;
        bool horizontal;
        int32_t first, step;
        uint16_t before, after; // colours before and at the boundary
    } cases[] = {
        {1, true, 0, 72, kNew, kOld},
        {2, true, 639, -72, kOld, kNew},
        {3, false, 0, 72, kNew, kOld},
        {4, false, 479, -72, kOld, kNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        RecordingOutput out;
        RunTransition(c.kind, oldScreen, newScreen, out);
        for (size_t f = 0; f < out.frames.size(); ++f) {
            const int32_t i = c.first + c.step * static_cast<int32_t>(f);
            const Image& frame = out.frames[f];
            auto at = [&](int32_t p) { return c.horizontal ? frame.at(p, 240) : frame.at(320, p); };
            // Kinds 1 and 3 start with the boundary at 0, where no pixel lies before it to read.
            if (i > 0) {
                EXPECT_EQ(at(i - 1), c.before) << "frame " << f;
            }
            EXPECT_EQ(at(i), c.after) << "frame " << f;
        }
    }
}

// The boundary of kind 2 starts at 639 and has moved 8 * 72 = 576 in the ninth frame, so columns 0
// to 62 still show the old picture when the slide ends.
TEST(Transitions, TheSlideFromTheRightStopsAtSixtyThree)
{
    RecordingOutput out;
    RunTransition(2, Filled(kOld), Filled(kNew), out);
    ASSERT_EQ(out.frames.size(), 9u);
    EXPECT_EQ(out.frames[8].at(62, 0), kOld);
    EXPECT_EQ(out.frames[8].at(63, 0), kNew);
}

TEST(Transitions, FadesDarkenFromThePictureAtEachLevel)
{
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    const uint16_t grey = PackRGB565(248, 252, 248); // every channel at its top
    RecordingOutput out;
    const Image picture = Filled(grey);
    RunTransition(6, picture, picture, out);
    ASSERT_EQ(out.frames.size(), 12u);
    // Six levels darken and six come back. Level 3 leaves 31 - 3 = 28 of red and blue and 63 - 6 =
    // 57 of green; the darkest, 29, leaves 2 and 5.
    const int32_t levels[] = {3, 8, 13, 18, 23, 28, 29, 24, 19, 14, 9, 4};
    for (size_t f = 0; f < 12; ++f) {
        const int32_t l = levels[f];
        EXPECT_EQ(out.frames[f].at(100, 100), PackRGB565((31 - l) << 3, std::max(63 - 2 * l, 0) << 2, (31 - l) << 3))
            << "frame " << f;
    }
}

TEST(Transitions, TheFlashWhitensHoldsWhiteAndComesBack)
{
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    RecordingOutput out;
    UseVirtualClock(true);
    // Starting from black, a pixel shows just what the flash adds: 3, 6, 3 in the first frame and
    // 4, 8, 4 in the last.
    RunTransition(7, Filled(0), Filled(0), out);
    UseVirtualClock(false);
    ASSERT_EQ(out.frames.size(), 15u);
    const uint16_t white = PackRGB565(255, 255, 255);
    EXPECT_EQ(out.frames[0].at(5, 5), PackRGB565(3 << 3, 6 << 2, 3 << 3));
    for (size_t f = 6; f < 9; ++f)
        EXPECT_EQ(out.frames[f].at(5, 5), white);
    EXPECT_EQ(out.frames[14].at(5, 5), PackRGB565(4 << 3, 8 << 2, 4 << 3));
    // The pause lies between the white frames and the way back.
    EXPECT_EQ(out.presentTimes[9] - out.presentTimes[8], 1500u);
    ASSERT_EQ(out.pauses.size(), 1u);
}

// At the switch the world adds a black frame first, except for the flash, which starts from the
// picture of the old level.
TEST_F(WorldTest, EachTransitionOfASwitchPresentsItsFrames)
{
    const struct {
        uint8_t kind;
        size_t frames;
        uint32_t pausedMs;
    } cases[] = {{0, 2, 0}, {1, 10, 0}, {2, 10, 0}, {3, 8, 0}, {4, 8, 0}, {5, 1, 0}, {6, 13, 0}, {7, 15, 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // Each kind needs a fresh world, since the previous round ended on level b.
        ForgetWorld();
        tworld& w = WorldOnA();
        // Painted after level a was drawn, so the flash has a known picture that is not black to
        // start from.
        FillImage(output_.screen, kOld);
        ASSERT_TRUE(w.LoadLevel("b", 0, 0, c.kind, nullptr, false));
        const uint32_t start = TickCount();
        w.SwitchLevel();
        EXPECT_EQ(output_.frames.size(), c.frames);
        EXPECT_EQ(TickCount() - start, c.pausedMs);
        ASSERT_FALSE(output_.frames.empty());
        // The flash starts from the old picture, whitened; the others from black.
        EXPECT_EQ(output_.frames[0].at(5, 5) != 0, c.kind == 7);
    }
}

TEST_F(WorldTest, TheFirstLevelOfAWorldShowsOneBlackFrame)
{
    tworld& w = World();
    ASSERT_TRUE(w.LoadLevel("a", 0, 0, 0, nullptr, false));
    w.SwitchLevel();
    ASSERT_EQ(output_.frames.size(), 1u);
    EXPECT_EQ(output_.frames[0].at(300, 300), 0);
}

TEST_F(WorldTest, TheNewScreenOfATransitionIsTheNewMap)
{
    tworld& w = WorldOnA();
    ASSERT_TRUE(w.LoadLevel("b", 0, 0, 5, nullptr, false));
    w.SwitchLevel();
    // Kind 5 leaves the drawn new level on the screen without presenting it.
    EXPECT_EQ(output_.screen.at(10, 10), 0x1111);
    // The drawn map is kept in spare2 as well; 0x1111 is the colour of tile 1, which covers the
    // whole of b.
    EXPECT_EQ(gRes.spare2.at(10, 10), 0x1111);
}

} // namespace

} // namespace tarvek
