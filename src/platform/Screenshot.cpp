/*
 * Unpacks 16-bit frames into 8-bit RGB and moves such buffers to and from PNG files through
 * temporary SDL surfaces. Saving a frame converts it first, then takes the same path as ready RGB.
 * Both directions share one layout, rows of width * 3 bytes without padding, so a loaded picture
 * can be saved again as it is.
 */
#include "platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <vector>

namespace tarvek {

std::vector<uint8_t> FrameToRgb(const uint16_t* pixels, int width, int height, int pitchBytes, bool rgb555)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes, not pixels, so the row is found through a byte pointer.
        const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitchBytes);
        for (int x = 0; x < width; ++x) {
            uint16_t p = row[x];
            int r = rgb555 ? (p >> 10) & 31 : (p >> 11) & 31;
            // Five-bit green gets its top bit repeated as a sixth, so both formats share the
            // widening below: 31 becomes 63, 16 becomes 33.
            int g = rgb555 ? ((p >> 5) & 31) << 1 | ((p >> 9) & 1) : (p >> 5) & 63;
            int b = p & 31;
            uint8_t* o = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            // The top bits refill the low ones: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
            o[0] = static_cast<uint8_t>(r << 3 | r >> 2);
            o[1] = static_cast<uint8_t>(g << 2 | g >> 4);
            o[2] = static_cast<uint8_t>(b << 3 | b >> 2);
        }
    }
    return rgb;
}

bool SaveRgbPng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height)
{
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return false;
    // The surface borrows the buffer, so rgb must outlive it and freeing the surface leaves the
    // pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb.data()), width, height, 24, width * 3,
                                                              SDL_PIXELFORMAT_RGB24);
    if (!surface)
        return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool SaveFramePng(const std::string& path, const uint16_t* pixels, int width, int height, int pitchBytes, bool rgb555)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    return SaveRgbPng(path, FrameToRgb(pixels, width, height, pitchBytes, rgb555), width, height);
}

bool LoadRgbPng(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!converted)
        return false;
    // The outputs change only from here on; a failed load or conversion leaves them as they were.
    width = converted->w;
    height = converted->h;
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Surface rows may be padded up to the pitch, so they are copied one by one.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgb[static_cast<size_t>(y) * static_cast<size_t>(width) * 3],
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<ptrdiff_t>(y) * converted->pitch,
                    static_cast<size_t>(width) * 3);
    SDL_FreeSurface(converted);
    return true;
}

} // namespace tarvek
