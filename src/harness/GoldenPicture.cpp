/*
 * Compares a frame with a stored PNG and, when they differ, either replaces the PNG or writes
 * pictures that show the change. The frame is first turned into RGB bytes, the form the PNG is
 * loaded in. Equality is checked first, then update, a missing file and the size. The pixel walk
 * comes last and relies on those earlier returns, as it uses one width and height for both
 * pictures.
 */
#include "harness/GoldenPicture.h"

#include "platform/Screenshot.h"

#include <algorithm>
#include <vector>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

// FNV-1a over the RGB bytes: the comparison is by hash, the pixel walk only explains a mismatch.
uint64_t Hash(const std::vector<uint8_t>& bytes)
{
    uint64_t h = 14695981039346656037ull;
    // The xor comes before the multiplication, which is what makes this the 1a variant; the
    // product is meant to wrap at 64 bits.
    for (uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

} // namespace

GoldenResult CheckGoldenPicture(const fs::path& golden, const Image& frame, bool rgb555, bool update, const fs::path& outputDir)
{
    GoldenResult result;
    if (frame.empty()) {
        result.message = "no frame has been presented";
        return result;
    }
    std::vector<uint8_t> actual = FrameToRgb(frame.pixels.get(), frame.width, frame.height, frame.pitchBytes, rgb555);
    std::vector<uint8_t> expected;
    int width = 0, height = 0;
    bool have = LoadRgbPng(golden.string(), expected, width, height);
    // The size has to match as well, since 2 x 8 and 4 x 4 pictures have the same number of bytes.
    // Comparing the bytes after the hashes rules out a collision.
    if (have && width == frame.width && height == frame.height && Hash(expected) == Hash(actual) && expected == actual) {
        result.matches = true;
        return result;
    }
    if (update) {
        // A folder that cannot be made does not throw here; it shows up as a failed save below.
        std::error_code ec;
        fs::create_directories(golden.parent_path(), ec);
        result.matches = SaveRgbPng(golden.string(), actual, frame.width, frame.height);
        result.message = result.matches ? "golden picture written: " + golden.string() : "cannot write " + golden.string();
        return result;
    }
    std::string stem = golden.stem().string();
    fs::path actualPath = outputDir / (stem + ".actual.png");
    // Written before the check for a missing golden picture, so that a first run also leaves a
    // frame to look at.
    SaveRgbPng(actualPath.string(), actual, frame.width, frame.height);
    if (!have) {
        result.message = "no golden picture " + golden.string() + " (frame written to " + actualPath.string() +
                         "; run with TARVEK_UPDATE_GOLDEN=1 to keep it)";
        return result;
    }
    if (width != frame.width || height != frame.height) {
        result.message = "golden picture is " + std::to_string(width) + " x " + std::to_string(height) + ", the frame " +
                         std::to_string(frame.width) + " x " + std::to_string(frame.height);
        return result;
    }
    // The difference: changed pixels in red over a dimmed copy of the frame.
    std::vector<uint8_t> diff(actual.size());
    size_t changed = 0;
    // The bounds start inside out, so the first changed pixel sets all four of them.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Three bytes per pixel, row by row: at width 320, x 5 and y 2 give (640 + 5) * 3 =
            // 1935.
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            bool same = std::equal(&actual[i], &actual[i] + 3, &expected[i]);
            if (same) {
                // A quarter of the brightness, 200 becoming 50, lets the red pixels stand out.
                for (int c = 0; c < 3; ++c)
                    diff[i + static_cast<size_t>(c)] = static_cast<uint8_t>(actual[i + static_cast<size_t>(c)] / 4);
                continue;
            }
            diff[i] = 255;
            diff[i + 1] = 0;
            diff[i + 2] = 0;
            ++changed;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    fs::path diffPath = outputDir / (stem + ".diff.png");
    SaveRgbPng(diffPath.string(), diff, width, height);
    result.message = std::to_string(changed) + " pixels differ from " + golden.string() + " within (" + std::to_string(left) +
                     "," + std::to_string(top) + ")-(" + std::to_string(right) + "," + std::to_string(bottom) + "); see " +
                     actualPath.string() + " and " + diffPath.string();
    return result;
}

} // namespace tarvek
