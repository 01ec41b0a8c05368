/*
 * Draws the effect animations and the bell, mostly as one-row strips, from formulas driven by the
 * frame number. A typical frame collects ellipses in a mask, has PaintPart colour it with three
 * palette shades, then adds smaller parts on top and goes onto a Sheet. None of the drawing
 * functions uses the random generator, so a given palette yields the same picture. AddEffectSheets
 * pairs each function with its cell size, frame count and columns, which have to match the sheet
 * the function builds.
 */
#include "Catalogue.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

constexpr Rgba On{255, 255, 255, 255};
constexpr double Pi = std::numbers::pi;

// Looks up three palette colours as a ramp for PaintPart, which the callers pass in order from
// highlight to shadow.
std::vector<Rgba> R(const Palette& p, const char* a, const char* b, const char* c) { return {p[a], p[b], p[c]}; }

// The machine's explosion: a flash, a ball of fire, then smoke thinning away.
Canvas Explosion(const ArtKit& kit) {
    const Palette& p = kit.palette;
    const int n = 15, w = 64;
    Sheet sheet(w, w, n, n);
    for (int f = 0; f < n; ++f) {
        Canvas c(w, w), m(w, w);
        // Runs from 0 to 1 over the 15 frames and sets radius, colour and height together. The
        // square root makes the ball grow fast at first: the radius is 6 at frame 0, about 17.8 at
        // frame 4 and 28 at frame 14.
        double t = f / double(n - 1);
        double r = 6 + 22 * std::sqrt(t);
        // Seven lobes around the centre give a lumpy edge, and the extra 0.2 radians per frame
        // makes it roll. The t * 6 term lifts the cloud by up to six pixels.
        for (int k = 0; k < 7; ++k) {
            double a = k * 2 * Pi / 7 + f * 0.2;
            m.fillEllipse(32 + std::cos(a) * r * 0.55, 32 + std::sin(a) * r * 0.5 - t * 6, r * 0.5, r * 0.45, On);
        }
        m.fillEllipse(32, 32 - t * 6, r * 0.7, r * 0.65, On);
        // The smoke thins out: fewer pixels every frame of the last third.
        if (t > 0.66)
            for (int y = 0; y < w; ++y)
                for (int x = 0; x < w; ++x)
                    if (DitherPick(x, y, (t - 0.66) * 2.6)) m.set(x, y, Clear);
        // With t = f / 14, frames 0-2 are the flash, 3-8 the fire and 9-14 the smoke. Thinning
        // starts at frame 10, the first above 0.66, so frame 9 is still solid smoke.
        std::vector<Rgba> ramp = t < 0.2 ? R(p, "white", "gold0", "orange0")
                               : t < 0.6 ? R(p, "gold0", "orange0", "red1")
                                         : R(p, "stone1", "stone2", "stone3");
        // The holes are cut into the mask before this call. The last argument becomes false from
        // frame 10, together with the thinning, so the scattered pixels are treated differently
        // from a solid ball.
        PaintPart(c, m, ramp, p["ink"], t <= 0.66);
        // The bright core is limited to the flash and fire frames and follows the same upward
        // drift as the ball.
        if (t < 0.6) {
            Canvas core(w, w);
            core.fillEllipse(32, 32 - t * 6, r * 0.35, r * 0.3, On);
            PaintPart(c, core, R(p, "white", "gold0", "gold0"), p["ink"], false);
        }
        sheet.put(f, c);
    }
    return sheet.canvas();
}

Canvas Rope(const ArtKit& kit) {
    const Palette& p = kit.palette;
    Canvas c(8, 32), m(8, 32);
    m.fillRect(2, 0, 4, 32, On);
    PaintPart(c, m, R(p, "sand0", "sand1", "sand2"), p["ink"]);
    // Short diagonal marks suggest twisted strands. They move sideways by one pixel on every other
    // mark, a pattern 8 rows long, so 32 rows hold four whole repeats and segments join without a
    // break.
    for (int y = 0; y < 32; y += 4) {
        c.set(2 + (y / 4) % 2, y, p["wood1"]);
        c.set(3 + (y / 4) % 2, y + 1, p["wood1"]);
        c.set(4 + (y / 4) % 2, y + 2, p["wood1"]);
    }
    return c;
}

// A coin turning about its upright axis.
Canvas Coin(const ArtKit& kit, const char* a, const char* b, const char* d) {
    const Palette& p = kit.palette;
    const int n = 8;
    Sheet sheet(16, 16, n, n);
    for (int f = 0; f < n; ++f) {
        Canvas c(16, 16), m(16, 16);
        // The cosine is the visible width of a disc turning away. Eight frames cover half a turn,
        // and the absolute value makes the other half look the same, so the strip loops. Frame 0
        // has a half-width of 6.5; frame 4 is edge-on with 1.
        double face = std::abs(std::cos(f * Pi / n));
        m.fillEllipse(8, 8, 1 + 5.5 * face, 6.5, On);
        PaintPart(c, m, R(p, a, b, d), p["ink"]);
        // The mark on the face is drawn in frames 0-2, 6 and 7. In frames 3 to 5 the coin is too
        // narrow to hold it.
        if (face > 0.5) {
            c.set(7, 5, p["white"]);
            c.set(8, 8, p[d]);
            c.set(8, 9, p[d]);
            c.set(8, 7, p[d]);
        }
        sheet.put(f, c);
    }
    return sheet.canvas();
}

Canvas Fireball(const ArtKit& kit) {
    const Palette& p = kit.palette;
    const int n = 11;
    Sheet sheet(32, 32, n, n);
    for (int f = 0; f < n; ++f) {
        Canvas c(32, 32), outer(32, 32), inner(32, 32);
        // Five lobes turn by 0.6 radians a frame while their radii step through 5, 6 and 7, so the
        // outline flickers as well as turns. The ellipse at the centre fills the gap between them.
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * Pi / 5 + f * 0.6;
            outer.fillEllipse(16 + std::cos(a) * 5, 16 + std::sin(a) * 5, 5 + (k + f) % 3, 5 + (k + f) % 3, On);
        }
        outer.fillEllipse(16, 16, 8, 8, On);
        PaintPart(c, outer, R(p, "orange0", "orange1", "red1"), p["ink"]);
        inner.fillEllipse(15, 15, 4.5, 4.5, On);
        PaintPart(c, inner, R(p, "white", "gold0", "gold0"), p["ink"], false);
        sheet.put(f, c);
    }
    return sheet.canvas();
}

// The temple bell on its axle: frames 0-6 turn it (0 and 1 swing one way, 2 hangs upright,
// 6 is tipped over with its mouth up), 7 is tipped and full, 8 and 9 bubble.
Canvas Bell(const ArtKit& kit) {
    const Palette& p = kit.palette;
    const int n = 10, w = 80, h = 80;
    Sheet sheet(w, h, n, n);
    const double cx = 40, cy = 40; // the axle, half-way down the bell
    for (int f = 0; f < n; ++f) {
        // The angles are -30, -15, 0, 45, 90 and 135 degrees for frames 0 to 5, then 180 for the
        // rest, where only the contents change.
        double degrees = f >= 6 ? 180 : f < 2 ? (f - 2) * 15.0 : (f - 2) * 45.0;
        double angle = degrees * Pi / 180;
        Canvas c(w, h), m(w, h), mouth(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Undo the turn: local coordinates of the upright bell, 0 at its crown.
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                // Rotating each pixel back by the opposite angle and testing it against the
                // upright shape leaves no holes, which turning the shape's own pixels could.
                // Adding 26 moves the origin from the axle up to the crown.
                double lx = dx * std::cos(-angle) - dy * std::sin(-angle), ly = dx * std::sin(-angle) + dy * std::cos(-angle) + 26;
                double t = ly / 50.0;
                // The half-width grows with the square of the depth, giving the flare: 13 at ly =
                // 25 and 25 at the rim, ly = 50. The next test rounds off the crown, and the one
                // after marks the opening, 3 pixels inside the rim.
                if (ly >= 2 && ly <= 50 && std::abs(lx) <= 9 + 16 * t * t) m.set(x, y, On);
                if (ly < 8 && ly >= 0 && std::hypot(lx, ly - 6) < 9) m.set(x, y, On);
                if (ly > 46 && ly <= 50 && std::abs(lx) <= 9 + 16 * t * t - 3) mouth.set(x, y, On);
            }
        PaintPart(c, m, R(p, "gold0", "gold1", "gold2"), p["ink"]);
        bool full = f >= 7;
        // Painted after the metal so that the opening shows on top of it: dark while empty, plum
        // from frame 7 on.
        PaintPart(c, mouth, full ? R(p, "plum0", "plum1", "plum2") : R(p, "night0", "night1", "night1"), p["ink"], false);
        if (f >= 8)
            for (int k = 0; k < 5; ++k) {
                Canvas bubble(w, h);
                // Tipped over, the rim lies near y = 16, so bubbles between y = 5 and 14 float
                // just above it. Neighbours sit 5 pixels apart in height: in frame 8 the first two
                // are at 8 and 13, in frame 9 at 11 and 6.
                double bx = 26 + k * 7, by = 14 - ((k * 5 + f * 7) % 10);
                bubble.fillEllipse(bx, by, 2.2, 2.2, On);
                PaintPart(c, bubble, R(p, "plum0", "plum0", "plum1"), p["ink"]);
            }
        sheet.put(f, c);
    }
    return sheet.canvas();
}

// The fire bolt in flight: 4 flickering frames for each facing (down, right, up, left), the
// flame's tail trailing behind it.
Canvas FireBolt(const ArtKit& kit) {
    const Palette& p = kit.palette;
    Sheet sheet(32, 32, 4, 16);
    // Unit steps on the screen with y growing downwards. Their order must follow the sheet's rows:
    // down, right, up, left.
    const double dirs[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 4; ++i) {
            Canvas c(32, 32), outer(32, 32), inner(32, 32);
            double dx = dirs[f][0], dy = dirs[f][1];
            double head = 5 + (i % 2);
            outer.fillEllipse(16 + dx * 4, 16 + dy * 4, head, head, On);
            for (int k = 1; k <= 3; ++k) {
                // The tail sways across the flight direction, using (-dy, dx) as the sideways
                // vector. The sign changes with both the blob and the frame, so the tail is a
                // zigzag that flips every frame.
                double wob = ((i + k) % 2 ? 1.5 : -1.5);
                // The blobs step back 4 pixels at a time from the head and shrink by 1.3 each:
                // with a head of 5 they measure 3.7, 2.4 and 1.1.
                outer.fillEllipse(16 + dx * (4 - k * 4) - dy * wob, 16 + dy * (4 - k * 4) + dx * wob, head - k * 1.3, head - k * 1.3, On);
            }
            PaintPart(c, outer, R(p, "gold0", "orange0", "red1"), p["ink"]);
            inner.fillEllipse(16 + dx * 4, 16 + dy * 4, head * 0.5, head * 0.5, On);
            PaintPart(c, inner, R(p, "white", "gold0", "gold0"), p["ink"], false);
            sheet.put(f * 4 + i, c);
        }
    return sheet.canvas();
}

} // namespace

void AddEffectSheets(std::vector<ArtOutput>& out) {
    out.push_back({"MachineExplosion", 64, 64, 15, 15, "sprite", "explosion: flash, fire, then smoke thinning away", false,
                   [](const ArtKit& k, Rng&) { return Explosion(k); }});
    out.push_back({"BellRope", 8, 32, 1, 1, "sprite", "a rope segment, repeated down", false, [](const ArtKit& k, Rng&) { return Rope(k); }});
    // The three coins share one drawing function and differ in their colours alone.
    out.push_back({"$01", 16, 16, 8, 8, "sprite", "a copper coin turning", false,
                   [](const ArtKit& k, Rng&) { return Coin(k, "orange0", "orange1", "wood1"); }});
    out.push_back({"$02", 16, 16, 8, 8, "sprite", "a silver coin turning", false,
                   [](const ArtKit& k, Rng&) { return Coin(k, "white", "stone0", "stone2"); }});
    out.push_back({"$03", 16, 16, 8, 8, "sprite", "a gold coin turning", false,
                   [](const ArtKit& k, Rng&) { return Coin(k, "gold0", "gold1", "gold2"); }});
    out.push_back({"firebolt", 32, 32, 16, 4, "sprite", "the fire bolt in flight: 4 flickering frames per facing, its tail behind", false,
                   [](const ArtKit& k, Rng&) { return FireBolt(k); }});
    out.push_back({"fireball01", 32, 32, 11, 11, "sprite", "the boss's fireball, a flickering cycle", false,
                   [](const ArtKit& k, Rng&) { return Fireball(k); }});
    out.push_back({"Bell02", 80, 80, 10, 10, "sprite",
                   "the temple bell turning on its axle at (40, 40): 0-6 tilt (2 upright, 6 mouth up), 7 full, 8-9 bubbling", false,
                   [](const ArtKit& k, Rng&) { return Bell(k); }});
}

} // namespace tarvek
