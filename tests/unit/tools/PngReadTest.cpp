/*
 * Builds small one-row PNG files with libpng itself and checks what ReadPng makes of them. A spec
 * carries both the raw samples to write and the RGBA values wanted back, so the reader is tested
 * against an independent encoder. The file passes through a scratch folder: it is written, closed
 * and only then read. One test covers palette, grey and true colour at several depths, and the
 * other checks that a picture one pixel over the side limit is refused with a clear message.
 */
#include "Png.h"
#include "tools/ToolTestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>

namespace tarvek {

namespace {

// Writes a PNG of any colour type and depth through libpng's own row interface, as other
// programs do. Samples are given at the file's depth, one vector entry per sample.
struct PngSpec {
    const char* what;
    int colourType;
    int bitDepth;
    int width;
    // Channels are interleaved, so the entry count is width times channels: two grey and alpha
    // pixels need four entries. Palette pictures store indexes here.
    std::vector<unsigned> samples; // one row
    std::vector<png_color> palette;
    // Alpha by palette index. It may be shorter than the palette, and the entries past its end are
    // opaque: {255, 0} with three colours leaves the third at 255.
    std::vector<png_byte> transparency;
    std::vector<std::array<int, 4>> expected;
};

// Returns false when the file cannot be opened or closed. The height is fixed at 1, so a single
// png_write_row call supplies the whole picture.
bool WriteWithLibpng(const std::filesystem::path& path, const PngSpec& spec)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), 1, spec.bitDepth, spec.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency must be set before png_write_info, which writes their chunks ahead
    // of the image data.
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    if (!spec.transparency.empty())
        png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()), nullptr);
    png_write_info(png, info);
    // Pack the samples big-endian at the file's depth.
    std::vector<png_byte> row((spec.samples.size() * static_cast<size_t>(spec.bitDepth) + 7) / 8 + 1, 0);
    // The bit position runs on across samples, highest bit first. Indexes 0, 1, 2 at 4 bits become
    // the bytes 0x01 0x20, and a 16-bit sample comes out high byte first, as PNG stores it.
    size_t bit = 0;
    for (unsigned sample : spec.samples)
        for (int b = spec.bitDepth - 1; b >= 0; --b, ++bit)
            if ((sample >> b) & 1)
                row[bit / 8] = static_cast<png_byte>(row[bit / 8] | (0x80 >> (bit % 8)));
    png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes reach the disk here, so a failed flush also counts as a failed write.
    return std::fclose(f) == 0;
}

TEST(PngRead, EveryColourTypeArrivesAsRgba8)
{
    // The opaque 16-bit samples repeat one byte, as 0xABAB does. Dropping the low byte and scaling
    // by 255/65535 then both give 0xAB, so the test does not depend on which way the reader
    // reduces them.
    const std::vector<PngSpec> specs = {
        {"palette 4-bit with transparency", PNG_COLOR_TYPE_PALETTE, 4, 3, {0, 1, 2},
         {{10, 20, 30}, {200, 100, 0}, {1, 2, 3}}, {255, 0},
         {{10, 20, 30, 255}, {200, 100, 0, 0}, {1, 2, 3, 255}}},
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, 2, {0, 1}, {}, {}, {{0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, 2, {0, 77}, {}, {}, {{0, 0, 0, 255}, {77, 77, 77, 255}}},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, {90, 255, 90, 0}, {}, {},
         {{90, 90, 90, 255}, {90, 90, 90, 0}}},
        {"rgb 16-bit", PNG_COLOR_TYPE_RGB, 16, 1, {0xABAB, 0x1212, 0xFFFF}, {}, {}, {{0xAB, 0x12, 0xFF, 255}}},
        {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, 2, {0x4040, 0x8080, 0xC0C0, 0xFFFF, 1, 2, 3, 0}, {}, {},
         {{0x40, 0x80, 0xC0, 255}, {0, 0, 0, 0}}},
    };
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    for (const PngSpec& spec : specs) {
        const auto path = dir / "in.png";
        ASSERT_TRUE(WriteWithLibpng(path, spec)) << spec.what;
        std::string error;
        const auto image = ReadPng(path, error);
        ASSERT_TRUE(image) << spec.what << ": " << error;
        ASSERT_EQ(image->width, spec.width) << spec.what;
        ASSERT_EQ(image->height, 1) << spec.what;
        for (int x = 0; x < spec.width; ++x) {
            const auto& want = spec.expected[static_cast<size_t>(x)];
            const uint8_t* got = image->pixel(x, 0);
            EXPECT_EQ(got[3], want[3]) << spec.what << " pixel " << x;
            if (want[3] == 0)
                continue; // colour under full transparency is not kept
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(got[c], want[static_cast<size_t>(c)]) << spec.what << " pixel " << x << " channel " << c;
        }
    }
}

TEST(PngRead, RefusesPicturesWiderThanTheToolsTake)
{
    // One bit per pixel keeps this row to about 1 KB although it is 8193 pixels wide.
    PngSpec wide{"too wide", PNG_COLOR_TYPE_GRAY, 1, kMaxPngSide + 1, {}, {}, {}, {}};
    wide.samples.assign(static_cast<size_t>(kMaxPngSide) + 1, 0);
    ScratchDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(WriteWithLibpng(dir / "wide.png", wide));
    std::string error;
    EXPECT_FALSE(ReadPng(dir / "wide.png", error));
    // Only a fragment is matched, because the text before it depends on the scratch folder. The
    // 8193 is kMaxPngSide + 1, so changing the limit means changing this text.
    EXPECT_NE(error.find("wide.png: image size 8193 x 1 is outside"), std::string::npos) << error;
}

} // namespace

} // namespace tarvek
