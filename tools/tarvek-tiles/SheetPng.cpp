/*
 * Converts between PNG files and packed sheet pixels with libpng's simplified API, using 8-bit
 * RGBA as the form in between. Both directions return false with libpng's message in error, and
 * reading also refuses oversized sheets with a message of its own.
 */
#include "SheetPng.h"

#include <png.h>

namespace {

// Sheets larger than this are refused before anything is allocated.
constexpr png_uint_32 kMaxSheetSide = 16384;

} // namespace

bool ReadSheetPng(const std::string& path, TileSheet& out, std::string& error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    // Only the header has been read so far. At the limit the buffer takes 16384 * 16384 * 4 =
    // 1073741824 bytes, which still fits libpng's 32-bit size arithmetic.
    if (image.width > kMaxSheetSide || image.height > kMaxSheetSide) {
        png_image_free(&image);
        error = "sheet of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is too large";
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which works from the format; libpng converts other colour
    // types to it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    TileSheet sheet;
    sheet.width = static_cast<int32_t>(image.width);
    sheet.height = static_cast<int32_t>(image.height);
    sheet.pixels.resize(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height));
    for (size_t i = 0; i < sheet.pixels.size(); ++i)
        sheet.pixels[i] = PackSheetPixel(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
    // out is assigned only here, so a failed read leaves the caller's sheet unchanged.
    out = std::move(sheet);
    return true;
}

// sheet.pixels must hold width * height entries, since libpng takes the amount to read from the
// dimensions.
bool WriteSheetPng(const std::string& path, const TileSheet& sheet, std::string& error)
{
    std::vector<png_byte> rgba(sheet.pixels.size() * 4);
    for (size_t i = 0; i < sheet.pixels.size(); ++i)
        UnpackSheetPixel(sheet.pixels[i], &rgba[i * 4]);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(sheet.width);
    image.height = static_cast<png_uint_32>(sheet.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}
