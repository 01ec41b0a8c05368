// PCX files of another program (ImageMagick) decode to exactly the colours that went in, in each
// form it writes; and the forms it does not write, made by hand, read as ImageMagick reads them.

#include "media/MediaFixtures.h"
#include "media/PcxFixtures.h"
#include "media/Image.h"
#include "media/Pcx.h"
#include "media/PixelFormat.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tarvek {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Eight colours in bands: few enough that a palette holds them exactly.
const Rgb kColours[] = {{255, 0, 0},      {0, 255, 0},     {0, 0, 255},   {255, 255, 255},
                        {40, 80, 120},    {200, 150, 100}, {16, 16, 16},  {250, 250, 0}};

// The bands are 8 pixels wide and shift by one colour after 6 rows, so a row of 64 pixels shows
// the whole palette. At (63, 47) the sum is 7 + 7 = 14, which wraps to entry 6.
Rgb ColourAt(int x, int y) { return kColours[(x / 8 + y / 6) % 8]; }

TEST(ForeignPcx, ImageMagickPaletteFileDecodesPixelForPixel)
{
    // The real ImageMagick, not any stand-in earlier on the PATH.
    const char* convert = "/usr/bin/convert-im6.q16";
    if (access(convert, X_OK) != 0)
        GTEST_SKIP() << "ImageMagick is not installed (Debian imagemagick)";
    // The process id keeps test runs that happen at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("tarvek-foreign-pcx-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const int w = 64, h = 48;
    {
        std::ofstream ppm(dir / "in.ppm", std::ios::binary);
        // A binary PPM has a text header, a single whitespace byte and then three bytes a pixel,
        // so the newline after 255 must be the last byte before the colours.
        ppm << "P6 " << w << " " << h << " 255\n";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb c = ColourAt(x, y);
                ppm.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
            }
    }
    // The PCX: prefix names the output format outright, and -type Palette asks for indexed colours
    // in place of three colour planes.
    std::string command = std::string(convert) + " " + (dir / "in.ppm").string() + " -type Palette PCX:" + (dir / "out.pcx").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The file is read into memory before the folder goes; the decoding below works from these
    // bytes.
    auto bytes = ReadWholeFile(dir / "out.pcx");
    fs::remove_all(dir);
    ASSERT_TRUE(bytes);

    // The same bytes are decoded for both layouts. DecodePcx and PackDisplayColour both follow the
    // display format, so it has to be set before either is called.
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
    // The display format outlives this test, so it goes back to 5-6-5 for those that follow.
    SetDisplayPixelFormat(PixelFormat::Rgb565);
}

// The real ImageMagick, or nothing.
const char* Convert()
{
    const char* convert = "/usr/bin/convert-im6.q16";
    // Null lets the caller skip its test when the program is absent or not executable.
    return access(convert, X_OK) == 0 ? convert : nullptr;
}

// A folder under the system's temporary directory that lasts as long as the object. The destructor
// also runs when an ASSERT leaves the test early, so the files go away then too.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name)
        : path_(fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

// True only when the shell could be started and the command ended with status 0.
bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

// A binary P6 file as written by ImageMagick: header, then red, green, blue per pixel.
struct Ppm {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

std::optional<Ppm> ReadPpm(const fs::path& path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    std::istringstream in(text);
    std::string magic;
    int maxValue = 0;
    Ppm ppm;
    in >> magic >> ppm.width >> ppm.height >> maxValue;
    // A header that is cut short, has a comment among its numbers or uses another maximum value is
    // refused; the pixel count below relies on one byte per component.
    if (magic != "P6" || maxValue != 255 || !in)
        return std::nullopt;
    // The stream stops right behind the maximum value. One whitespace byte separates it from the
    // pixels, hence the + 1; skipping more whitespace could swallow pixels whose value is that of
    // a blank.
    const size_t start = static_cast<size_t>(in.tellg()) + 1;
    const size_t count = static_cast<size_t>(ppm.width) * static_cast<size_t>(ppm.height) * 3;
    // Checked before the copy, which would otherwise read past the end of a short file. Bytes
    // beyond the pixels are ignored.
    if (bytes->size() < start + count)
        return std::nullopt;
    ppm.rgb.assign(bytes->begin() + static_cast<ptrdiff_t>(start), bytes->begin() + static_cast<ptrdiff_t>(start + count));
    return ppm;
}

TEST(ForeignPcx, ImageMagickTrueColourFilesDecodePixelForPixel)
{
    const char* convert = Convert();
    if (!convert)
        GTEST_SKIP() << "ImageMagick is not installed (Debian imagemagick)";
    ScratchFolder dir("tarvek-foreign-pcx24");
    // An odd width, and more colours than any palette holds; a band of transparency for alpha.
    const int w = 63, h = 20;
    // Red reaches 62 * 4 = 248 and green 19 * 12 = 228, so neither wraps and together they give
    // the position: the 63 * 20 = 1260 pixels have 1260 different colours. Blue does wrap, as x *
    // y goes up to 1178.
    const auto colour = [](int x, int y) { return Rgb{uint8_t(x * 4), uint8_t(y * 12), uint8_t((x * y) % 256)}; };
    const auto transparent = [](int x, int) { return x >= 50; };
    {
        std::ofstream pam(dir / "in.pam", std::ios::binary);
        // PAM is used because PPM has no alpha. Its header ends with the ENDHDR line, and four
        // bytes a pixel follow.
        pam << "P7\nWIDTH " << w << "\nHEIGHT " << h << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb c = colour(x, y);
                pam.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
                pam.put(static_cast<char>(transparent(x, y) ? 0 : 255));
            }
    }
    struct Form {
        const char* options;
        uint8_t planes;
        bool alpha;
    };
    // The same input is written as three planes without alpha and as four planes with it.
    for (const Form& form : {Form{"-alpha off -type TrueColor", 3, false}, Form{"-type TrueColorAlpha", 4, true}}) {
        const std::string command = std::string(convert) + " " + (dir / "in.pam").string() + " " + form.options +
                                    " PCX:" + (dir / "out.pcx").string();
        ASSERT_TRUE(RunCommand(command)) << command;
        const auto bytes = ReadWholeFile(dir / "out.pcx");
        ASSERT_TRUE(bytes);
        // Bytes 3 and 65 of a PCX header are the bits per pixel in a plane and the number of
        // planes. The length is checked first so that both can be read, and their values prove
        // that the intended form is being tested.
        ASSERT_GT(bytes->size(), 66u);
        ASSERT_EQ((*bytes)[3], 8) << form.options;
        ASSERT_EQ((*bytes)[65], form.planes) << form.options << ": ImageMagick wrote another form";
        for (PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Rgb555}) {
            SetDisplayPixelFormat(format);
            Image image;
            ASSERT_TRUE(DecodePcx(*bytes, image)) << form.options;
            ASSERT_EQ(image.width, w);
            ASSERT_EQ(image.height, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Where alpha is 0 the decoder must give black, which packs to 0, whatever
                    // colour the pixel holds. With alpha off, the same columns must show their
                    // colours.
                    const Rgb c = form.alpha && transparent(x, y) ? Rgb{0, 0, 0} : colour(x, y);
                    ASSERT_EQ(image.at(x, y), PackDisplayColour(c.r, c.g, c.b)) << form.options << ": " << x << "," << y;
                }
        }
    }
    SetDisplayPixelFormat(PixelFormat::Rgb565);
}

// (ImageMagick reads 1-bit pictures with black and white swapped, unlike other readers, and
// refuses 8-bit pictures without the 256-colour palette; those are left out here.)
TEST(ForeignPcx, HandMadeSixteenColourFilesReadAsImageMagickReadsThem)
{
    using namespace pcxfixtures;
    const char* convert = Convert();
    if (!convert)
        GTEST_SKIP() << "ImageMagick is not installed (Debian imagemagick)";
    ScratchFolder dir("tarvek-foreign-pcx16");
    // Scan lines of 13 pixels, 2 bytes a plane: every index 0..15 somewhere in 3 rows.
    std::vector<uint8_t> planar;
    // Planes follow one another within a row. Pixel x has colour index (x + 5 * row) % 16 and its
    // bit sits at 15 - x, so the leftmost pixel is the highest bit of the first byte. In row 0,
    // plane 0 marks the odd indices and comes out as 0x55, 0x50; the last three bits of a line are
    // padding.
    for (int row = 0; row < 3; ++row)
        for (int plane = 0; plane < 4; ++plane) {
            uint32_t bits = 0;
            for (int x = 0; x < 13; ++x)
                bits |= ((((x + 5 * row) % 16) >> plane) & 1u) << (15 - x);
            planar.push_back(static_cast<uint8_t>(bits >> 8));
            planar.push_back(static_cast<uint8_t>(bits));
        }
    std::vector<uint8_t> packed;
    // Two pixels a byte, the left one in the high half: i = 1 gives 5 and 14, so 0x5E. 13 pixels
    // take 7 bytes a row, so 14 bytes make the two rows, with the last half byte of a row unused.
    for (int i = 0; i < 14; ++i)
        packed.push_back(static_cast<uint8_t>((i * 5 % 16) << 4 | (i * 11 + 3) % 16));
    struct Form {
        const char* what;
        std::vector<uint8_t> file;
    };
    // The four numbers are width, height, bits per pixel in a plane, and planes. At 2 bits, 13
    // pixels need 26 bits, hence four bytes for the single row.
    const Form forms[] = {
        {"4 bits in 4 planes", File({13, 3, 1, 4}, Literal(planar))},
        {"4 bits packed", File({13, 2, 4, 1}, Literal(packed))},
        {"2 bits packed", File({13, 1, 2, 1}, Literal({0x1B, 0xE4, 0x6C, 0x40}))},
    };
    for (const Form& form : forms) {
        fixtures::WriteFile(dir / "in.pcx", form.file);
        // -depth 8 makes the maximum value 255, the one ReadPpm accepts.
        const std::string command = std::string(convert) + " PCX:" + (dir / "in.pcx").string() + " -depth 8 PPM:" +
                                    (dir / "out.ppm").string();
        ASSERT_TRUE(RunCommand(command)) << form.what << ": " << command;
        const auto ppm = ReadPpm(dir / "out.ppm");
        ASSERT_TRUE(ppm) << form.what;
        Image image;
        // Decodes the very bytes that ImageMagick was given, so a difference below lies in how
        // they are read.
        ASSERT_TRUE(DecodePcx(form.file, image)) << form.what;
        ASSERT_EQ(image.width, ppm->width) << form.what;
        ASSERT_EQ(image.height, ppm->height) << form.what;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Pixels are stored row by row, three bytes each: with a width of 13, pixel (2, 1)
                // starts at byte (13 + 2) * 3 = 45.
                const uint8_t* c = ppm->rgb.data() + (static_cast<size_t>(y) * ppm->width + x) * 3;
                ASSERT_EQ(image.at(x, y), PackDisplayColour(c[0], c[1], c[2])) << form.what << ": " << x << "," << y;
            }
    }
}

} // namespace

} // namespace tarvek
