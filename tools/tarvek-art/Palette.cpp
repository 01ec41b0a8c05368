/*
 * Reads named colours from a text file and serves them singly, as numbered ramps or mixed by an
 * ordered dither; bad lines and unknown names throw.
 */
#include "Palette.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tarvek {

Palette Palette::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read palette " + path);
    Palette p;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        int r = -1, g = -1, b = -1;
        // Starting at -1 and testing the range rejects 256 or -1 before the narrowing casts could
        // wrap it.
        if (!(fields >> name >> r >> g >> b) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected 'name r g b'");
        p.colours_[name] = Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
    }
    return p;
}

Rgba Palette::operator[](std::string_view name) const {
    auto it = colours_.find(name);
    if (it == colours_.end()) throw std::runtime_error("palette has no colour " + std::string(name));
    return it->second;
}

std::vector<Rgba> Palette::ramp(std::string_view prefix) const {
    std::vector<Rgba> out;
    // Stops at the first missing number, so gold0, gold1 and gold3 give a ramp of two.
    for (int i = 0;; ++i) {
        auto it = colours_.find(std::string(prefix) + std::to_string(i));
        if (it == colours_.end()) break;
        out.push_back(it->second);
    }
    if (out.empty()) throw std::runtime_error("palette has no ramp " + std::string(prefix));
    return out;
}

bool DitherPick(int x, int y, double amount) {
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step makes the ends exact: 0 picks no cell, 1 picks all 16, and 0.5 picks the eight
    // cells holding 0 to 7.
    return amount * 16.0 > bayer[y & 3][x & 3] + 0.5;
}

Rgba Mix(Rgba a, Rgba b, int x, int y, double amount) { return DitherPick(x, y, amount) ? b : a; }

} // namespace tarvek
