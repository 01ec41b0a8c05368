#pragma once
// The screen image record: every frame, font character, tile and picture of the game, and the
// screen itself, is one of these. Pixels are 16-bit in the display's format; 0 is the colour key.

#include <cstdint>
#include <memory>
#include <span>

namespace tarvek {

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;      // row pitch in pixels: width rounded up to a multiple of 4
    int32_t pitchBytes = 0; // 2 x pitch
    // Copies of a record share its pixels, as the sprite cache shares frames between users.
    std::shared_ptr<uint16_t[]> pixels;

    bool empty() const { return !pixels; }
    uint16_t* row(int32_t y) { return pixels.get() + static_cast<ptrdiff_t>(y) * pitch; }
    const uint16_t* row(int32_t y) const { return pixels.get() + static_cast<ptrdiff_t>(y) * pitch; }
    uint16_t& at(int32_t x, int32_t y) { return row(y)[x]; }
    uint16_t at(int32_t x, int32_t y) const { return row(y)[x]; }
};

// Blit modes. Any other value draws nothing.
enum BlitMode : int { BlitOpaque = 0, BlitKeyed = 1, BlitTranslucent = 3 };

// Allocates a zeroed image; a width or height of 0 or less gives an empty image.
void CreateImage(Image& image, int32_t width, int32_t height);
// Frees entries 0..lastIndex (clamped to the array) and zeroes their records.
void FreeImages(std::span<Image> images, int32_t lastIndex);
void FillImage(Image& image, uint16_t colour);
void Blit(Image& dest, int32_t x, int32_t y, const Image& source, bool centred, int mode);

// Colour effects in the display's current pixel format.
void Darken(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t amount);
void Lighten(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t amount);
void Tint(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green, int32_t blue);

// The explicit forms behind the dispatching ones above.
void Darken565(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t amount);
void Darken555(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t amount);
void Lighten565(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t amount);
void Lighten555(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t amount);
void Tint565(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green, int32_t blue);
void Tint555(Image& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t red, int32_t green, int32_t blue);

void Convert565To555(Image& image);
uint16_t PackRGB565(int32_t r, int32_t g, int32_t b);
uint16_t PackRGB555(int32_t r, int32_t g, int32_t b);

} // namespace tarvek
