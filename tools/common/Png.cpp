/*
 * Reads PNG files into RGBA pixels and writes RGBA pixels back as PNG, through libpng's simplified
 * interface and with whole files held in memory. Each function is a chain of checks and calls in
 * which the first failure fills error and returns; a failed libpng call is followed by
 * png_image_free. Both directions need two libpng calls in a fixed order: header then pixels when
 * reading, size then bytes when writing.
 */
#include "Png.h"

#include "FileProblem.h"
#include "platform/Files.h"

#include <png.h>

namespace tarvek {

std::optional<RgbaImage> ReadPng(const std::filesystem::path& path, std::string& error)
{
    auto read = ReadWholeFile(path);
    if (!read) {
        error = FileProblem(path, "cannot read the file");
        return std::nullopt;
    }
    // This buffer must live until png_image_finish_read, because the first libpng call reads only
    // the header from it.
    const std::vector<uint8_t>& bytes = *read;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = FileProblem(path, "not a PNG file");
        return std::nullopt;
    }

    // The simplified interface does the expansions (palette, grey, 16-bit, transparency) and
    // keeps libpng's longjmp error handling away from our frames.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = FileProblem(path, std::string("unreadable PNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    if (image.width < 1 || image.height < 1 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
        error = FileProblem(path, "image size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                                   " is outside 1.." + std::to_string(kMaxPngSide));
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    // Art programs store 16-bit channels in the same encoding as 8-bit ones; without this a
    // 16-bit file lacking gamma information would be taken as linear light and brightened.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    RgbaImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE depends on the format, so format has to be set before this line. At the
    // largest accepted size, 8192 x 8192, the buffer takes 268,435,456 bytes.
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        error = FileProblem(path, std::string("damaged PNG data: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

bool WritePng(const std::filesystem::path& path, const RgbaImage& image, std::string& error, PngChannels channels)
{
    if (image.width < 1 || image.height < 1 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = FileProblem(path, "nothing to write: the image is empty or its pixels do not match its size");
        return false;
    }
    const bool rgb = channels == PngChannels::Rgb;
    std::vector<uint8_t> packed;
    if (rgb) {
        packed.reserve(static_cast<size_t>(image.width) * image.height * 3);
        // Alpha is cut off, not blended: a fully transparent pixel keeps its stored red, green and
        // blue. Four pixels shrink from 16 bytes to 12.
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            packed.insert(packed.end(), image.rgba.begin() + static_cast<ptrdiff_t>(i),
                          image.rgba.begin() + static_cast<ptrdiff_t>(i) + 3);
    }

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    const void* pixels = rgb ? packed.data() : image.rgba.data();

    // With no buffer the first call only reports the size needed; the second one delivers the
    // bytes. Both must get the same pixels and options, or the size would not fit.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr)) {
        error = FileProblem(path, std::string("cannot encode PNG: ") + png.message);
        png_image_free(&png);
        return false;
    }
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, pixels, 0, nullptr)) {
        error = FileProblem(path, std::string("cannot encode PNG: ") + png.message);
        png_image_free(&png);
        return false;
    }
    // The second call sets size to the number of bytes it wrote.
    encoded.resize(size);

    if (!WriteFileAtomic(path, encoded)) {
        error = FileProblem(path, "cannot write the file");
        return false;
    }
    return true;
}

} // namespace tarvek
