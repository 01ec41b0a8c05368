/*
 * Creates, fills, copies, shades, tints and converts 16-bit images. Blit clips once and then hands
 * each row to the copy routine chosen by its mode; the keyed and translucent modes treat pixel
 * value 0 as transparent, while shading and tinting treat it as an ordinary colour. The effects
 * work eight pixels at a time and finish each row with a scalar loop, so both forms of a formula
 * must agree. Darken, Lighten and Tint follow the display's pixel format, which has to be set
 * first. Copies of an Image share their pixels, so a change through one shows in the others.
 */
#include "media/Image.h"

#include "media/PixelFormat.h"

#include <algorithm>
#include <cstring>

namespace tarvek {

void CreateImage(Image& image, int32_t width, int32_t height)
{
    // Lets go of the old pixels first; other images that share them keep them. A size of 0 or less
    // leaves the image empty.
    image = Image{};
    if (width <= 0 || height <= 0)
        return;
    image.width = width;
    image.height = height;
    // Rounds the row length up to a multiple of 4 pixels: width 5 gives a pitch of 8 pixels, or 16
    // bytes.
    image.pitch = (width + 3) & ~3;
    image.pitchBytes = image.pitch * 2;
    // The new pixels start as 0, so a fresh image is wholly transparent to a keyed copy.
    image.pixels = std::make_shared<uint16_t[]>(static_cast<size_t>(image.pitch) * static_cast<size_t>(height));
}

void FreeImages(std::span<Image> images, int32_t lastIndex)
{
    // lastIndex is inclusive and held to the span: 3 clears four images, and -1 clears none.
    int32_t last = std::min<int32_t>(lastIndex, static_cast<int32_t>(images.size()) - 1);
    for (int32_t i = 0; i <= last; ++i)
        images[static_cast<size_t>(i)] = Image{};
}

void FillImage(Image& image, uint16_t colour)
{
    if (image.empty())
        return;
    // Even widths fit two pixels per step; the pitch, a multiple of 4, keeps the extra one inside.
    int32_t count = (image.width + 1) & ~1;
    for (int32_t y = 0; y < image.height; ++y)
        std::fill_n(image.row(y), count, colour);
}

namespace {

void CopyOpaque(uint16_t* d, const uint16_t* s, int32_t n) { std::memcpy(d, s, static_cast<size_t>(n) * 2); }

// Eight pixels per step in a vector register (SSE2 or NEON); both compilers accept these types.
using Pixels8 = uint16_t __attribute__((vector_size(16)));

// Copying through memcpy allows any pixel address; a clipped row rarely starts on a 16-byte
// boundary.
inline Pixels8 Load8(const uint16_t* p)
{
    Pixels8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store8(uint16_t* p, Pixels8 v) { std::memcpy(p, &v, sizeof v); }

void CopyKeyed(uint16_t* d, const uint16_t* s, int32_t n)
{
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Pixels8 src = Load8(s + i);
        Pixels8 keep = reinterpret_cast<Pixels8>(src == 0); // all ones where the source is the key
        // Where the source is 0, keep lets the old pixel through; elsewhere keep is 0 and the
        // source stands alone.
        Store8(d + i, (Load8(d + i) & keep) | src);
    }
    for (; i < n; ++i)
        d[i] = s[i] ? s[i] : d[i];
}

// Averages source and target by adding their halves. Mask clears the bit that each channel's shift
// pushes into the top of the channel below: for 565, 0x7BEF clears bits 15, 10 and 4. The halves
// lose their lowest bit, so 31 over 31 gives 15 + 15 = 30.
template <uint16_t Mask> void CopyTranslucent(uint16_t* d, const uint16_t* s, int32_t n)
{
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Pixels8 src = Load8(s + i);
        Pixels8 dst = Load8(d + i);
        Pixels8 keep = reinterpret_cast<Pixels8>(src == 0);
        Pixels8 blended = ((src >> 1) & Mask) + ((dst >> 1) & Mask);
        Store8(d + i, (dst & keep) | (blended & ~keep));
    }
    for (; i < n; ++i) {
        uint16_t p = s[i];
        uint16_t blended = static_cast<uint16_t>(((p >> 1) & Mask) + ((d[i] >> 1) & Mask));
        d[i] = p ? blended : d[i];
    }
}

} // namespace

void Blit(Image& dest, int32_t x, int32_t y, const Image& source, bool centred, int mode)
{
    if (source.empty() || dest.empty())
        return;
    if (centred) {
        x -= static_cast<int32_t>(static_cast<uint32_t>(source.width) / 2);
        y -= static_cast<int32_t>(static_cast<uint32_t>(source.height) / 2);
    }
    if (x >= dest.width || x + source.width <= 0 || y >= dest.height || y + source.height <= 0)
        return;

    // The right and bottom cuts must come before the left and top ones, because they use the full
    // source size with the unclipped position. A source 55 wide at x = -10 on a 50 wide target
    // ends at 45, so nothing is cut on the right and the left step leaves 45. In the other order x
    // would already be 0, and 50 pixels would be copied where only 45 remain.
    int32_t copyWidth = source.width;
    int32_t copyHeight = source.height;
    int32_t sx = 0;
    int32_t sy = 0;
    if (x + source.width >= dest.width)
        copyWidth = dest.width - x;
    if (x < 0) {
        sx = -x;
        copyWidth += x;
        x = 0;
    }
    if (y + source.height >= dest.height)
        copyHeight = dest.height - y;
    if (y < 0) {
        sy = -y;
        copyHeight += y;
        y = 0;
    }
    if (copyWidth <= 0 || copyHeight <= 0)
        return;

    void (*copyRow)(uint16_t*, const uint16_t*, int32_t) = nullptr;
    switch (mode) {
    case BlitOpaque: copyRow = CopyOpaque; break;
    case BlitKeyed: copyRow = CopyKeyed; break;
    case BlitTranslucent: copyRow = DisplayIs555() ? CopyTranslucent<0x3DEF> : CopyTranslucent<0x7BEF>; break;
    // An unknown mode draws nothing.
    default: return;
    }
    // Needs a copy as wide as the pitch, so an image whose width is not a multiple of 4 takes the
    // row loop, which leaves the padding alone.
    if (mode == BlitOpaque && x == 0 && sx == 0 && copyWidth == dest.pitch && dest.pitch == source.pitch) {
        // Whole rows of equal pitch are one block: a full-screen copy is a single memcpy.
        std::memcpy(dest.row(y), source.row(sy), static_cast<size_t>(copyHeight) * static_cast<size_t>(dest.pitchBytes));
        return;
    }
    for (int32_t row = 0; row < copyHeight; ++row)
        copyRow(dest.row(y + row) + x, source.row(sy + row) + sx, copyWidth);
}

namespace {

// Orders and clamps the rectangle of Darken and Lighten; false when nothing is to be done.
bool EffectRect(const Image& image, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2)
{
    if (image.empty())
        return false;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Corners are inclusive. A rectangle that ends at column or row 4 or before is skipped too, so
    // 0 to 4 changes nothing.
    if (x1 >= image.width || y1 >= image.height || x2 <= 4 || y2 <= 4)
        return false;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image.width - 1);
    y2 = std::min(y2, image.height - 1);
    return true;
}

// Where each channel sits in a pixel; blue is the low five bits in both formats. gScale makes up
// for the 6-bit green of 565: an amount of 3 moves red and blue by 3 but green by 6 of its finer
// steps.
struct Channels {
    int32_t rShift, gShift, gMax, gScale;
};
constexpr Channels k565{11, 5, 63, 2};
constexpr Channels k555{10, 5, 31, 1};

// Saturating per-channel steps, eight pixels at a time: a negative intermediate is cut to 0 by
// its sign bit, one past the top is cut to the channel's maximum the same way.
using Lanes8 = int16_t __attribute__((vector_size(16)));

// One bound is enough for each direction as long as amount is not negative, which Shade ensures.
// Going down, 5 - 8 = -3 has its sign bit set and becomes 0. Going up, 28 + 8 = 36 makes 31 - 36
// negative, so the lane takes 31.
template <int Sign> inline Lanes8 Step(Lanes8 v, int16_t amount, int16_t maximum)
{
    Lanes8 r = Sign < 0 ? v - amount : v + amount;
    if (Sign < 0)
        return r & ~(r >> 15);
    Lanes8 over = (maximum - r) >> 15;
    return (r & ~over) | (maximum & over);
}

// The single-pixel form of Step for the end of a row; it has to give the same colours, or the last
// columns would stand out.
template <const Channels& C, int Sign> inline uint16_t ShadeOne(uint16_t p, int32_t amount)
{
    int32_t r = std::clamp(((p >> C.rShift) & 31) + Sign * amount, 0, 31);
    int32_t g = std::clamp(((p >> C.gShift) & C.gMax) + Sign * C.gScale * amount, 0, C.gMax);
    int32_t b = std::clamp((p & 31) + Sign * amount, 0, 31);
    return static_cast<uint16_t>((r << C.rShift) | (g << C.gShift) | b);
}

template <const Channels& C, int Sign>
void Shade(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t amount)
{
    if (!EffectRect(image, x1, y1, x2, y2))
        return;
    // Amounts past a channel's range act like its range; keeping them small keeps the lanes exact.
    int32_t a = std::clamp(amount, -64, 64);
    // A negative amount turns into the opposite effect, so darkening by -5 lightens by 5. The
    // amount passed on is positive, so this recurses only once.
    if (a < 0) {
        Shade<C, -Sign>(image, x1, y1, x2, y2, -a);
        return;
    }
    const auto amt = static_cast<int16_t>(a);
    const auto gAmt = static_cast<int16_t>(a * C.gScale);
    for (int32_t y = y1; y <= y2; ++y) {
        uint16_t* p = image.row(y);
        int32_t x = x1;
        // x2 is inclusive, hence the + 1: columns 0 to 9 take one step of eight, and the scalar
        // loop does 8 and 9.
        for (; x + 8 <= x2 + 1; x += 8) {
            Lanes8 v;
            std::memcpy(&v, p + x, sizeof v);
            // Shifts of the unsigned bit pattern: the top channel must not drag the sign along.
            Lanes8 r = Step<Sign>(reinterpret_cast<Lanes8>(reinterpret_cast<Pixels8>(v) >> C.rShift) & 31, amt, 31);
            // The signed shift may fill the top bits with copies of the sign, but the mask keeps
            // only bits that came from the green field.
            Lanes8 g = Step<Sign>((v >> C.gShift) & static_cast<int16_t>(C.gMax), gAmt, static_cast<int16_t>(C.gMax));
            Lanes8 b = Step<Sign>(v & 31, amt, 31);
            Lanes8 out = (r << C.rShift) | (g << C.gShift) | b;
            std::memcpy(p + x, &out, sizeof out);
        }
        for (; x <= x2; ++x)
            p[x] = ShadeOne<C, Sign>(p[x], a);
    }
}

// Brings the channel to an 8-bit scale, averages it with the component and cuts the mean back to
// the channel's size. Red 0 with component 255 gives 255 >> 4 = 15, and red 31 gives (248 + 255)
// >> 4 = 31. The masks make a result outside the channel wrap instead of saturating.
template <const Channels& C> inline uint16_t TintOne(uint16_t p, int32_t red, int32_t green, int32_t blue)
{
    int32_t r = ((((p >> C.rShift) & 31) * 8 + red) >> 4) & 31;
    int32_t g = C.gMax == 63 ? (((((p >> C.gShift) & 63) * 4 + green) >> 3) & 63)
                             : (((((p >> C.gShift) & 31) * 8 + green) >> 4) & 31);
    int32_t b = (((p & 31) * 8 + blue) >> 4) & 31;
    return static_cast<uint16_t>((r << C.rShift) | (g << C.gShift) | b);
}

template <const Channels& C>
void TintImpl(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green, int32_t blue)
{
    // Kept inside the image: a hero effect near the screen edge must not write past it.
    if (image.empty())
        return;
    // The corners are clamped but not put in order, so a rectangle with x1 > x2 or y1 > y2 changes
    // nothing.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image.width - 1);
    y2 = std::min(y2, image.height - 1);
    // The results keep only bits 4 to 8 (3 to 8 for 6-bit green) of each sum, which depend on
    // nothing above bit 15: 16-bit lanes give the same answer for any component value.
    const auto r16 = static_cast<uint16_t>(red);
    const auto g16 = static_cast<uint16_t>(green);
    const auto b16 = static_cast<uint16_t>(blue);
    // These shifts match the scalar form: 6-bit green goes up by 2 (times 4) and down by 3, 5-bit
    // green up by 3 and down by 4.
    constexpr int gUp = C.gMax == 63 ? 2 : 3;
    constexpr int gDown = C.gMax == 63 ? 3 : 4;
    constexpr auto gMask = static_cast<uint16_t>(C.gMax);
    for (int32_t y = y1; y <= y2; ++y) {
        uint16_t* p = image.row(y);
        int32_t x = x1;
        for (; x + 8 <= x2 + 1; x += 8) {
            Pixels8 v = Load8(p + x);
            Pixels8 r = ((((v >> C.rShift) & 31) << 3) + r16) >> 4 & 31;
            Pixels8 g = ((((v >> C.gShift) & gMask) << gUp) + g16) >> gDown & gMask;
            Pixels8 b = (((v & 31) << 3) + b16) >> 4 & 31;
            Store8(p + x, (r << C.rShift) | (g << C.gShift) | b);
        }
        for (; x <= x2; ++x)
            p[x] = TintOne<C>(p[x], red, green, blue);
    }
}

} // namespace

void Darken565(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a) { Shade<k565, -1>(i, x1, y1, x2, y2, a); }
void Darken555(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a) { Shade<k555, -1>(i, x1, y1, x2, y2, a); }
void Lighten565(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a) { Shade<k565, 1>(i, x1, y1, x2, y2, a); }
void Lighten555(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a) { Shade<k555, 1>(i, x1, y1, x2, y2, a); }

void Tint565(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r, int32_t g, int32_t b)
{
    TintImpl<k565>(i, x1, y1, x2, y2, r, g, b);
}
void Tint555(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r, int32_t g, int32_t b)
{
    TintImpl<k555>(i, x1, y1, x2, y2, r, g, b);
}

// Goes by the display's format and not by anything stored in the image, so the pixels must already
// be in that format.
void Darken(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a)
{
    DisplayIs555() ? Darken555(i, x1, y1, x2, y2, a) : Darken565(i, x1, y1, x2, y2, a);
}
void Lighten(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a)
{
    DisplayIs555() ? Lighten555(i, x1, y1, x2, y2, a) : Lighten565(i, x1, y1, x2, y2, a);
}
void Tint(Image& i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r, int32_t g, int32_t b)
{
    DisplayIs555() ? Tint555(i, x1, y1, x2, y2, r, g, b) : Tint565(i, x1, y1, x2, y2, r, g, b);
}

// Converts in place, padding included. Red and green move down one bit and green loses its lowest:
// 0xFFFF becomes 0x7FFF, and pure green 0x07E0 becomes 0x03E0. Nothing marks the image as
// converted, and a second call would shift the channels again.
void Convert565To555(Image& image)
{
    if (image.empty())
        return;
    uint16_t* p = image.pixels.get();
    size_t count = static_cast<size_t>(image.pitch) * static_cast<size_t>(image.height);
    for (size_t i = 0; i < count; ++i)
        p[i] = static_cast<uint16_t>((((p[i] >> 6) << 5) & 0x7FFF) | (p[i] & 0x1F));
}

// Only the low 8 bits of each component count, so 256 acts as 0. The colour (255, 128, 0) packs to
// 0xF800 | 0x0400 = 0xFC00.
uint16_t PackRGB565(int32_t r, int32_t g, int32_t b)
{
    return static_cast<uint16_t>((((r & 255) >> 3) << 11) | (((g & 255) >> 2) << 5) | ((b & 255) >> 3));
}

// Green keeps five bits here and red sits one bit lower, so (255, 128, 0) packs to 0x7C00 | 0x0200
// = 0x7E00.
uint16_t PackRGB555(int32_t r, int32_t g, int32_t b)
{
    return static_cast<uint16_t>((((r & 255) >> 3) << 10) | (((g & 255) >> 3) << 5) | ((b & 255) >> 3));
}

} // namespace tarvek
