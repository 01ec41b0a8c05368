#pragma once
// The shared colours, read from the palette recipe. Looking up a name that the recipe lacks is a
// fault of the generator, so it throws rather than painting a wrong colour.

#include "Canvas.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class Palette {
public:
    static Palette load(const std::string& path);
    Rgba operator[](std::string_view name) const;
    // The colours named prefix0, prefix1, ... in order (light to dark).
    std::vector<Rgba> ramp(std::string_view prefix) const;
    size_t size() const { return colours_.size(); }

private:
    std::map<std::string, Rgba, std::less<>> colours_;
};

// Ordered 4x4 dither: true where a mix of `amount` (0..1) of the second colour shows.
bool DitherPick(int x, int y, double amount);
Rgba Mix(Rgba a, Rgba b, int x, int y, double amount);

} // namespace tarvek
