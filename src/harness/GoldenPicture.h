#pragma once
// Golden pictures: a key screen's frame is compared with a kept PNG. When they differ, the frame
// and a picture of the difference are written beside the run so a person can see what changed.

#include "media/Image.h"

#include <filesystem>
#include <string>

namespace tarvek {

struct GoldenResult {
    bool matches = false;
    std::string message; // what differed, and where the pictures were written
};

// Compares the frame with the golden PNG. With update set, a missing or different golden picture
// is (re)written from the frame and counts as a match.
GoldenResult CheckGoldenPicture(const std::filesystem::path& golden, const Image& frame, bool rgb555, bool update,
                                const std::filesystem::path& outputDir);

} // namespace tarvek
