// A PCX written by another program (ImageMagick) decodes to exactly the colours that went in.

#include "media/Image.h"
#include "media/Pcx.h"
#include "media/PixelFormat.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace tarvek {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Eight colours in bands: few enough that a palette holds them exactly.
const Rgb kColours[] = {{255, 0, 0},      {0, 255, 0},     {0, 0, 255},   {255, 255, 255},
                        {40, 80, 120},    {200, 150, 100}, {16, 16, 16},  {250, 250, 0}};

Rgb ColourAt(int x, int y) { return kColours[(x / 8 + y / 6) % 8]; }

TEST(ForeignPcx, ImageMagickPaletteFileDecodesPixelForPixel)
{
    // The real ImageMagick, not any stand-in earlier on the PATH.
    const char* convert = "/usr/bin/convert-im6.q16";
    if (access(convert, X_OK) != 0)
        GTEST_SKIP() << "ImageMagick is not installed (Debian imagemagick)";
    fs::path dir = fs::temp_directory_path() / ("tarvek-foreign-pcx-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const int w = 64, h = 48;
    {
        std::ofstream ppm(dir / "in.ppm", std::ios::binary);
        ppm << "P6 " << w << " " << h << " 255\n";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb c = ColourAt(x, y);
                ppm.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
            }
    }
    std::string command = std::string(convert) + " " + (dir / "in.ppm").string() + " -type Palette PCX:" + (dir / "out.pcx").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto bytes = ReadWholeFile(dir / "out.pcx");
    fs::remove_all(dir);
    ASSERT_TRUE(bytes);

    for (PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Rgb555}) {
        SetDisplayPixelFormat(format);
        Image image;
        ASSERT_TRUE(DecodePcx(*bytes, image));
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb c = ColourAt(x, y);
                ASSERT_EQ(image.at(x, y), PackDisplayColour(c.r, c.g, c.b)) << x << "," << y;
            }
    }
    SetDisplayPixelFormat(PixelFormat::Rgb565);
}

} // namespace

} // namespace tarvek
