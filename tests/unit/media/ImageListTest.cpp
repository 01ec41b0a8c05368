/*
 * Tests a list of pictures that also plays as an animation: adding, deleting, measuring and
 * copying frames, drawing the next frame with DrawFrame, and filling lists from sprite files.
 * Frames are told apart by colour, so Played can read the playback order from one screen pixel.
 * The position belongs to the list and moves on with a draw, so the order of the Played and Delete
 * calls matters to the values expected.
 */
#include "media/ImageList.h"

#include "media/MediaFixtures.h"
#include "media/PixelFormat.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

using fixtures::Solid;
using fixtures::Vsp;

Image Pixel(uint16_t colour, int32_t width = 1, int32_t height = 1)
{
    Image image;
    CreateImage(image, width, height);
    FillImage(image, colour);
    return image;
}

// The colours DrawFrame puts at (0, 0) on successive calls.
std::vector<uint16_t> Played(TImageList& list, int calls)
{
    std::vector<uint16_t> seen;
    for (int i = 0; i < calls; ++i) {
        // A new screen for each call, so a call that draws nothing shows 0xAAAA and not the
        // previous frame. Frames played this way need a colour other than 0, which keyed drawing
        // would skip.
        Image screen = Pixel(0xAAAA);
        list.DrawFrame(screen, 0, 0, true);
        seen.push_back(screen.at(0, 0));
    }
    return seen;
}

TEST(ImageList, DrawFrameShowsTheNextFrameAndWraps)
{
    TImageList list;
    for (uint16_t c : {1, 2, 3})
        list.AddEnd(Pixel(c));
    // An empty optional adds no frame, so the count stays 3.
    list.AddEnd(std::nullopt);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(Played(list, 4), (std::vector<uint16_t>{1, 2, 3, 1}));
    // Four draws showed frames 0, 1, 2 and 0 again, so frame 1 is due next.
    EXPECT_EQ(list.PlaybackIndex(), 1);

    TImageList empty;
    EXPECT_EQ(Played(empty, 2), (std::vector<uint16_t>{0xAAAA, 0xAAAA}));
}

TEST(ImageList, KeyedAndOpaqueDrawing)
{
    TImageList list;
    Image frame = Pixel(5, 2, 1);
    frame.at(1, 0) = 0;
    list.AddEnd(frame);
    Image screen = Pixel(9, 4, 2);
    list.DrawFrame(screen, 1, 1, true);
    EXPECT_EQ(screen.at(1, 1), 5);
    EXPECT_EQ(screen.at(2, 1), 9) << "colour-keyed drawing skips 0";
    list.DrawFrame(screen, 1, 1, false);
    EXPECT_EQ(screen.at(2, 1), 0) << "opaque drawing copies 0";
}

TEST(ImageList, DeletingKeepsPlaybackOnTheFollowingFrame)
{
    TImageList list;
    for (uint16_t c : {1, 2, 3, 4})
        list.AddEnd(Pixel(c));
    EXPECT_EQ(Played(list, 1), std::vector<uint16_t>{1});
    // Frame 3 moves into the freed place and is the one due; playback must not step past it.
    list.Delete(list.Frame(1)); // the frame due next
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(Played(list, 3), (std::vector<uint16_t>{3, 4, 1}));
    // The list is now 1, 3, 4 with 3 due at index 1. Removing frame 1 shifts 3 to index 0, so the
    // playback index has to move back with it or 3 would be skipped.
    list.Delete(list.Frame(0)); // a frame already shown
    EXPECT_EQ(Played(list, 2), (std::vector<uint16_t>{3, 4}));
    Image stranger = Pixel(7);
    // A picture that is not in the list, and a null pointer, must leave the frames alone.
    list.Delete(&stranger);
    list.Delete(nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindEnd()->at(0, 0), 4);
    list.DeleteAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FindEnd(), nullptr);
}

TEST(ImageList, MaximaOverlayAndDuplicate)
{
    TImageList list;
    EXPECT_EQ(list.MaxWidth(), 0);
    EXPECT_EQ(list.MaxHeight(), 0);
    // The greatest width and the greatest height come from different frames, so the two must be
    // measured separately.
    list.AddEnd(Pixel(1, 5, 2));
    list.AddEnd(Pixel(2, 3, 7));
    EXPECT_EQ(list.MaxWidth(), 5);
    EXPECT_EQ(list.MaxHeight(), 7);

    Image overlay = Pixel(0, 2, 1);
    overlay.at(1, 0) = 8;
    // Written into the frames' own pixels with 0 as the colour key: (0, 0) keeps the frame's
    // colour and (1, 0) becomes 8 in both frames.
    list.PutOverLay(overlay);
    EXPECT_EQ(list.Frame(0)->at(0, 0), 1);
    EXPECT_EQ(list.Frame(0)->at(1, 0), 8);
    EXPECT_EQ(list.Frame(1)->at(1, 0), 8);

    TImageList copy = list.Duplicate();
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.Frame(0)->pixels, list.Frame(0)->pixels);
    copy.Frame(1)->at(2, 6) = 99;
    EXPECT_EQ(list.Frame(1)->at(2, 6), 2) << "a duplicate has pixels of its own";
    EXPECT_EQ(copy.Frame(0)->at(1, 0), 8);
}

class ImageListFiles : public fixtures::DataFolderTest {};

TEST_F(ImageListFiles, LoadsWholeFilesOrSplitsOne)
{
    SetDisplayPixelFormat(PixelFormat::Rgb565);
    std::vector<fixtures::VspFrame> frames;
    // Frame c is c pixels wide and has colour c, so the last one gives the maximum width of 5.
    for (uint16_t c = 1; c <= 5; ++c)
        frames.push_back(Solid(c, 1, c));
    fixtures::WriteFile(data() / "Art16" / "Buttons.vsp", Vsp(frames));
    fixtures::WriteFile(data() / "Art16" / "bad.vsp", {'X', 'S', 'P', 0x10});

    TImageList all;
    // The backslash and the lower-case letters must still lead to Art16/Buttons.vsp.
    EXPECT_TRUE(all.LoadVsp16("art16\\buttons.vsp"));
    EXPECT_EQ(all.Count(), 5);
    EXPECT_EQ(all.MaxWidth(), 5);
    EXPECT_FALSE(all.LoadVsp16("Art16\\bad.vsp"));
    EXPECT_FALSE(all.LoadVsp16("Art16\\missing.vsp"));
    EXPECT_EQ(all.Count(), 5) << "a failed load changes nothing";

    std::optional<Vsp16File> file;
    TImageList up, down, rest;
    // The opened file is handed back through the last argument and remembers how far it was read.
    // The five frames are shared out in order: 1 and 2 to up, 3 and 4 to down, 5 to rest.
    EXPECT_TRUE(up.LoadVsp16Start("Art16\\Buttons.vsp", 2, file));
    ASSERT_TRUE(file);
    EXPECT_EQ(down.LoadVsp16Spec(*file, 2), 2);
    // The result is the number of frames really read: asking for 9 yields the one that is left,
    // then 0.
    EXPECT_EQ(rest.LoadVsp16Spec(*file, 9), 1);
    EXPECT_EQ(rest.LoadVsp16Spec(*file, 9), 0);
    EXPECT_EQ(up.Count(), 2);
    EXPECT_EQ(down.Frame(0)->at(0, 0), 3);
    EXPECT_EQ(rest.Frame(0)->at(0, 0), 5);
    EXPECT_FALSE(up.LoadVsp16Start("Art16\\bad.vsp", 2, file));
}

} // namespace

} // namespace tarvek
