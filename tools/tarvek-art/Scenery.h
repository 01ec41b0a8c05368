#pragma once
// The pieces the full-screen pictures are composed from: skies, hills, water, buildings, the
// burning machine, the bridge, and characters from the rig enlarged by whole pixels, so the
// pictures keep the sprites' outline and light.

#include "Canvas.h"
#include "GridBook.h"
#include "Palette.h"
#include "Random.h"
#include "Rig.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvek {

struct SkyStop {
    double at;   // 0 top of the sky .. 1 horizon
    Rgba colour;
};

class Scenery {
public:
    Scenery(Canvas& canvas, const Palette& palette, Rng& rng) : c_(canvas), p_(palette), rng_(rng) {}

    void sky(int horizon, const std::vector<SkyStop>& stops);
    void stars(int count, int maxY);
    void orb(double cx, double cy, double r, const char* light, const char* mid, const char* dark, bool glow);
    void clouds(int count, int y0, int y1, const char* light, const char* dark);
    // A ridge of hills; `outlined` gives the near ones the ink edge.
    void hills(int baseY, double amplitude, double roughness, const char* light, const char* mid, const char* dark,
               bool outlined, uint64_t shape);
    void ground(int y0, int y1, const char* light, const char* mid, const char* dark);
    void water(int y0, int y1, int frame, bool rapids);
    void house(int x, int baseY, int w, int h, const char* roof, bool lit);
    void tree(int x, int baseY, double size, bool pine);
    void temple(int cx, int baseY, double s, double bellTilt = 0);
    void bell(double cx, double cy, double s, double tilt);
    // A cold machine has no fire or smoke, and moss grows on it.
    void machine(int cx, int baseY, double s, int frame, bool cold = false);
    void flame(double cx, double baseY, double w, double h, int frame);
    void smoke(double cx, double baseY, int puffs, int frame);
    void bridge(int x0, int x1, int deckY, double broken);
    void rocks(int count, int y0, int y1, double size);
    void figure(const Look& look, Facing facing, const Pose& pose, int cx, int baseY, int scale);
    void cat(Facing facing, int cx, int baseY, int scale, bool lapping);
    void swirl(const char* a, const char* b, const char* c, const char* d, double squash);
    void fireplace(int x, int baseY, int frame);
    void thought(int cx, int cy, int rx, int ry);
    void table(int x0, int x1, int topY);
    // Darkens the band where the story lines are printed, so they read on any picture.
    void captionBand(int y0);
    void vignette(double strength);
    void panel(int x, int y, int w, int h);
    void title(const PixelFont& font, int cx, int y, const std::string& text, int scale, const char* top, const char* bottom);
    void lettering(const PixelFont& font, int cx, int y, const std::string& text, int scale, const char* colour);

    Canvas& canvas() { return c_; }
    Rgba operator[](const char* name) const { return p_[name]; }

private:
    void paint(const Canvas& mask, const char* light, const char* mid, const char* dark, bool ring = true);
    Canvas mask() const { return Canvas(c_.width(), c_.height()); }
    Canvas& c_;
    const Palette& p_;
    Rng& rng_;
};

} // namespace tarvek
