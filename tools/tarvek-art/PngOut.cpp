/*
 * Copies a canvas into an RGBA image and has it written to disk. A failed write becomes an
 * exception carrying the writer's message.
 */
#include "PngOut.h"

#include "Png.h"

#include <stdexcept>

namespace tarvek {

void SavePng(const std::string& path, const Canvas& canvas) {
    RgbaImage image;
    image.width = canvas.width();
    image.height = canvas.height();
    // Widened first, so the byte count is multiplied in size_t.
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Rgba c = canvas.get(x, y);
            if (!c.opaque()) c = Clear;
            uint8_t* p = image.pixel(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    std::string error;
    if (!WritePng(path, image, error)) throw std::runtime_error(error);
}

} // namespace tarvek
