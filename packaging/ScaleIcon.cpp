// Scales the art generator's icon to the sizes a desktop asks for:
//   tarvek-scale-icon IN.png SIZE OUT.png
// Each output pixel averages the input area it covers, colours weighted by their alpha, so
// whole-number enlargements keep the pixels sharp and reductions stay clean at the edges.

#include "Png.h"
#include "ToolArgs.h"
#include "ToolCommand.h"

#include <algorithm>
#include <cstdio>

namespace tarvek {

namespace {

// Resamples a PNG to a square by averaging areas: main checks the arguments, reads the picture,
// has scale() build the new one in memory and writes it, with reading and writing reporting
// through one error string. Width and height scale separately, so an input that is not square
// comes out stretched.
RgbaImage scale(const RgbaImage& in, int size)
{
    RgbaImage out;
    out.width = out.height = size;
    out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    const double sx = static_cast<double>(in.width) / size;
    const double sy = static_cast<double>(in.height) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            // Adding 0.999 before the cut rounds the far edge up. From 3 pixels to 2, output 0
            // covers 0 to 1.5 and takes input 0 with weight 1 and input 1 with weight 0.5.
            for (int iy = static_cast<int>(y0); iy < std::min(in.height, static_cast<int>(y1 + 0.999)); ++iy)
                for (int ix = static_cast<int>(x0); ix < std::min(in.width, static_cast<int>(x1 + 0.999)); ++ix) {
                    const double w = (std::min<double>(x1, ix + 1) - std::max<double>(x0, ix)) *
                                     (std::min<double>(y1, iy + 1) - std::max<double>(y0, iy));
                    if (w <= 0)
                        continue;
                    const uint8_t* p = &in.rgba[(static_cast<size_t>(iy) * in.width + ix) * 4];
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * a * w;
                    sum[3] += a * w;
                    area += w;
                }
            uint8_t* q = out.pixel(x, y);
            // With no alpha underneath, the pixel stays the transparent black it was filled with,
            // and the division by sum[3] below is never by zero.
            if (sum[3] <= 0 || area <= 0)
                continue;
            // Colour is divided by the summed alpha, not the area: half opaque red and half clear
            // gives full red here and alpha 128 below.
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<uint8_t>(std::clamp(sum[c] / sum[3] + 0.5, 0.0, 255.0));
            q[3] = static_cast<uint8_t>(std::clamp(sum[3] / area * 255.0 + 0.5, 0.0, 255.0));
        }
    return out;
}

} // namespace

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    if (AnswerVersion(argc, argv, "tarvek-scale-icon"))
        return 0;
    int size = 0;
    if (argc != 4 || !ParseInt(argv[2], size) || size < 1 || size > 1024) {
        std::fputs("usage: tarvek-scale-icon IN.png SIZE OUT.png\n", stderr);
        return 2;
    }
    std::string error;
    const auto in = ReadPng(argv[1], error);
    if (!in)
        return ToolProblem("tarvek-scale-icon", error);
    if (!WritePng(argv[3], scale(*in, size), error))
        return ToolProblem("tarvek-scale-icon", error);
    return 0;
}
