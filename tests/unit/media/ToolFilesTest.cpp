// Files written by the content tools read back pixel for pixel through the game's own loaders.
#include "PcxWriter.h"
#include "Vsp16Writer.h"
#include "media/Pcx.h"
#include "media/PixelFormat.h"
#include "media/SpriteCache.h"
#include "media/Vsp16.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvek {

namespace {

// Each test runs once per format in the Formats suite, so packing that is right in only one of
// them fails.
class ToolFiles : public ::testing::TestWithParam<PixelFormat> {
protected:
    void SetUp() override { SetDisplayPixelFormat(GetParam()); }
    // The display format outlives a test, so Rgb565 is put back; tests after an Rgb555 round would
    // otherwise start in that format.
    void TearDown() override { SetDisplayPixelFormat(PixelFormat::Rgb565); }
};

TEST_P(ToolFiles, PcxPicturesDecodeToEveryIndex)
{
    IndexedImage picture;
    picture.width = 67; // odd: the writer pads a column
    // PCX marks a run by the two top bits of a byte, so even a single value of 192 or more must be
    // written as a run. Rows 3 to 6 hold 268 pixels, so the index passes 255 and wraps: the last,
    // 267, is stored as 11.
    picture.height = 10;
    // Rows of one run byte value, then every index from 0 to 255 in turn, then long runs of 255.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.indices.push_back(static_cast<uint8_t>(y < 3 ? 192 + y : y < 7 ? (y - 3) * 67 + x : (x < 50 ? 255 : x)));
    // The three channels run differently so that a swap shows: index 100 gives 100, 44 (300
    // wrapped to a byte) and 155.
    for (int i = 0; i < 256; ++i) {
        picture.palette[3 * i] = static_cast<uint8_t>(i);
        picture.palette[3 * i + 1] = static_cast<uint8_t>(i * 3);
        picture.palette[3 * i + 2] = static_cast<uint8_t>(255 - i);
    }
    Image image;
    ASSERT_TRUE(DecodePcx(EncodePcx(picture, false), image));
    ASSERT_EQ(image.width, 68);
    ASSERT_EQ(image.height, 10);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int i = picture.indices[static_cast<size_t>(y * picture.width + x)];
            ASSERT_EQ(image.at(x, y), PackDisplayColour(picture.palette[3 * i], picture.palette[3 * i + 1],
                                                        picture.palette[3 * i + 2]))
                << x << "," << y;
        }
}

TEST_P(ToolFiles, Vsp16SetsKeepEveryFrameAndGap)
{
    std::vector<Vsp16Frame> frames(5);
    frames[0] = {3, 2, {0xF800, 0x07E0, 0x001F, 0, kNudgedBlack, 0xFFFF}};
    frames[2] = {1, 1, {0x1234}};
    frames[4] = {2, 1, {0x8410, 0x0001}};
    Vsp16File file(EncodeVsp16(frames));
    std::array<Image, 5> records;
    // The gaps at 1 and 3 count towards the 5 and must stay empty records, so later frames keep
    // their index.
    ASSERT_EQ(LoadFramesInto(file, records, 4), 5);
    for (size_t f = 0; f < frames.size(); ++f) {
        ASSERT_EQ(records[f].empty(), frames[f].empty()) << f;
        for (int32_t y = 0; y < frames[f].height; ++y)
            for (int32_t x = 0; x < frames[f].width; ++x) {
                // The expected colour goes through ToDisplayFormat in a one-pixel image, so the
                // comparison holds in either format.
                Image expected;
                CreateImage(expected, 1, 1);
                expected.at(0, 0) = frames[f].pixels[static_cast<size_t>(y * frames[f].width + x)];
                ToDisplayFormat(expected);
                EXPECT_EQ(records[f].at(x, y), expected.at(0, 0)) << f << ": " << x << "," << y;
            }
    }
    EXPECT_NE(records[0].at(1, 1), 0) << "nudged black stays visible";
}

INSTANTIATE_TEST_SUITE_P(Formats, ToolFiles, ::testing::Values(PixelFormat::Rgb565, PixelFormat::Rgb555));

} // namespace

} // namespace tarvek
