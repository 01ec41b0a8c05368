/*
 * Draws the large pieces of a full-screen picture straight onto one shared canvas, so a later call
 * covers an earlier one and the caller works from back to front. Most solid shapes are first
 * filled as opaque pixels on an empty mask as big as the canvas, then turned into a shaded part by
 * PaintPart; skies, ground and other washes are set pixel by pixel. Colours are looked up in the
 * palette by name. Stars, clouds, water, rocks and the moss of a cold machine take numbers from
 * the shared generator, so adding, dropping or reordering those calls changes the random pieces
 * after them.
 */
#include "Scenery.h"

#include "Cat.h"
#include "Noise.h"
#include "Panel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvek {

namespace {
// The fill for masks. PaintPart looks for opaque pixels and colours them from the ramp, so this
// white is not meant to reach the picture.
constexpr Rgba On{255, 255, 255, 255};
}

// Shapes added to one mask before this call share a single ink ring; shapes painted by separate
// calls each get a ring of their own, which then shows where they overlap.
void Scenery::paint(const Canvas& m, const char* light, const char* mid, const char* dark, bool ring) {
    PaintPart(c_, m, {p_[light], p_[mid], p_[dark]}, p_["ink"], ring);
}

// Needs at least two stops in ascending order, because each row is mixed from a stop and the one
// after it.
void Scenery::sky(int horizon, const std::vector<SkyStop>& stops) {
    for (int y = 0; y < std::min(horizon, c_.height()); ++y) {
        // Dividing by horizon - 1 makes the last sky row exactly 1, so the final colour is
        // reached. The max keeps a sky of one row from dividing by zero.
        double t = static_cast<double>(y) / std::max(1, horizon - 1);
        // k stops at the last but one stop, so k + 1 stays a valid index. With stops at 0, 0.6 and
        // 1, a row at t = 0.7 moves on to k = 1 and gets u = 0.1 / 0.4 = 0.25.
        size_t k = 0;
        while (k + 2 < stops.size() && t > stops[k + 1].at) ++k;
        // Two stops at the same height make a hard edge: the span is zero, and u falls back to 0
        // instead of dividing by it.
        double span = stops[k + 1].at - stops[k].at;
        double u = span > 0 ? std::clamp((t - stops[k].at) / span, 0.0, 1.0) : 0.0;
        for (int x = 0; x < c_.width(); ++x) c_.set(x, y, Mix(stops[k].colour, stops[k + 1].colour, x, y, u));
    }
}

void Scenery::stars(int count, int maxY) {
    for (int i = 0; i < count; ++i) {
        // A maxY of zero or less makes below return 0, which puts the stars on the top row.
        int x = rng_.below(c_.width()), y = rng_.below(maxY);
        Rgba s = rng_.chance(0.3) ? p_["gold0"] : p_["white"];
        c_.set(x, y, s);
        // About one star in seven gets four teal arms. The chance is drawn for plain stars too, so
        // the numbers taken do not depend on how the stars turn out.
        if (rng_.chance(0.15)) {
            c_.set(x + 1, y, p_["teal0"]);
            c_.set(x - 1, y, p_["teal0"]);
            c_.set(x, y + 1, p_["teal0"]);
            c_.set(x, y - 1, p_["teal0"]);
        }
    }
}

// The halo goes down first and reaches twice the radius; the disc then covers its middle. The disc
// is painted without a ring, which would cut it off from its glow.
void Scenery::orb(double cx, double cy, double r, const char* light, const char* mid, const char* dark, bool glow) {
    if (glow)
        for (int y = static_cast<int>(cy - r * 2); y < cy + r * 2; ++y)
            for (int x = static_cast<int>(cx - r * 2); x < cx + r * 2; ++x) {
                // d is 0 at the centre and 1 at the halo's rim. The disc's edge lies at d = 0.5,
                // so the visible glow starts at a density of 0.5 * 0.45 = 0.225 and thins to
                // nothing.
                double d = std::hypot(x - cx, y - cy) / (r * 2);
                if (d < 1 && DitherPick(x, y, (1 - d) * 0.45)) c_.set(x, y, p_[light]);
            }
    Canvas m = mask();
    m.fillEllipse(cx, cy, r, r, On);
    PaintPart(c_, m, {p_[light], p_[mid], p_[dark]}, p_[dark], false);
}

void Scenery::clouds(int count, int y0, int y1, const char* light, const char* dark) {
    for (int i = 0; i < count; ++i) {
        double cx = rng_.range(0, c_.width()), cy = rng_.range(y0, y1), w = rng_.range(40, 110);
        Canvas m = mask();
        // Five overlapping puffs stand w / 5 apart. The sine lifts the middle one by about 6
        // pixels and leaves the outer two almost level, which gives the cloud its arched top.
        for (int k = 0; k < 5; ++k) m.fillEllipse(cx + (k - 2) * w / 5, cy - std::sin(k * 0.8) * 6, w / 4, w / 8 + 3, On);
        // The slab fills the hollows between the puffs along the base, so the mask is one solid
        // shape.
        m.fillRect(static_cast<int>(cx - w / 2), static_cast<int>(cy), static_cast<int>(w), static_cast<int>(w / 10) + 2, On);
        // Light stands in for mid as well, so a cloud has two tones and a shaded underside.
        PaintPart(c_, m, {p_[light], p_[light], p_[dark]}, p_[dark], false);
    }
}

// The ridge comes from `shape` and not from the shared generator, so it looks the same wherever it
// is called and shifts no other random piece. The fill runs down to the canvas bottom, so far
// ranges must be drawn before near ones.
void Scenery::hills(int baseY, double amplitude, double roughness, const char* light, const char* mid, const char* dark,
                    bool outlined, uint64_t shape) {
    TileFractal n(shape, c_.width(), std::max(2, static_cast<int>(roughness)), 3);
    for (int x = 0; x < c_.width(); ++x) {
        // Reading the noise along one fixed row turns it into a height profile. With baseY 200,
        // amplitude 40 and a noise value of 0.5, the ridge stands at row 180.
        int top = static_cast<int>(baseY - amplitude * n.at(x, 7));
        // A ridge above the canvas starts at row 0, but depth still counts from its true top, so
        // the shading does not jump.
        for (int y = std::max(top, 0); y < c_.height(); ++y) {
            int depth = y - top;
            // Three light rows mark the crest. Below them the mix moves from mid towards dark and
            // is fully dark 90 rows down; at depth 45 it is half and half.
            Rgba col = depth < 3 ? p_[light] : Mix(p_[mid], p_[dark], x, y, std::min(1.0, depth / 90.0));
            if (outlined && depth == 0) col = p_["ink"];
            c_.set(x, y, col);
        }
    }
}

void Scenery::ground(int y0, int y1, const char* light, const char* mid, const char* dark) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < c_.width(); ++x) {
            double t = static_cast<double>(y - y0) / std::max(1, y1 - y0);
            // The two halves meet at mid: t = 0.25 is halfway from light to mid, t = 0.75 halfway
            // from mid to dark.
            c_.set(x, y, t < 0.5 ? Mix(p_[light], p_[mid], x, y, t * 2) : Mix(p_[mid], p_[dark], x, y, (t - 0.5) * 2));
        }
}

void Scenery::water(int y0, int y1, int frame, bool rapids) {
    // One number is taken here to seed the noise. For `frame` to move the same water along, the
    // generator must be in the same state at this call in each frame; otherwise the pattern itself
    // changes.
    TileFractal n(rng_.next() ^ 0x5eed, c_.width(), 20, 2);
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < c_.width(); ++x) {
            double t = static_cast<double>(y - y0) / std::max(1, y1 - y0);
            double stretch = rapids ? 3.0 : 5.0;
            // Dividing x stretches the noise into flat streaks. The frame slides the sample point,
            // so streaks run left by 9 * 3 = 27 pixels a frame in rapids and 3 * 5 = 15 in calm
            // water.
            double v = n.at(x / stretch + frame * (rapids ? 9.0 : 3.0), y * (rapids ? 1.5 : 3.0));
            Rgba col = Mix(p_["teal1"], p_["teal2"], x, y, t);
            // The tests run from low to high, so the last match wins: in calm water 0.75 stays
            // teal0, while 0.85 passes both and ends white. Rapids have lower limits and so more
            // foam.
            if (v > (rapids ? 0.6 : 0.7)) col = p_["teal0"];
            if (v > (rapids ? 0.7 : 0.82)) col = p_["white"];
            if (v < 0.3) col = p_["teal3"];
            c_.set(x, y, col);
        }
}

// baseY is the ground line and h the height of the wall alone; the roof adds two thirds of h above
// it. The chimney is painted first so that the roof hides its foot.
void Scenery::house(int x, int baseY, int w, int h, const char* roof, bool lit) {
    Canvas body = mask(), top = mask(), chimney = mask();
    int roofH = h * 2 / 3;
    chimney.fillRect(x + w * 2 / 3, baseY - h - roofH + 4, w / 8 + 2, roofH / 2 + 4, On);
    paint(chimney, "stone1", "stone2", "stone3");
    body.fillRect(x, baseY - h, w, h, On);
    paint(body, "cream", "sand0", "sand1");
    for (int k = 0; k < roofH; ++k) {
        // The inset shrinks row by row towards the eaves and ends below zero, which makes the
        // overhang. For w = 80 and h = 60 the roof has 40 rows, from 20 pixels wide at the ridge
        // to 98 at the bottom, 9 past the wall on each side.
        int inset = (roofH - k) * w / (2 * roofH) - 4;
        top.fillRect(x - 6 + inset, baseY - h - roofH + k, w + 12 - 2 * inset, 1, On);
    }
    // `roof` is the stem of a colour name: "red" uses red0, red1 and red2, so the palette must
    // hold all three.
    std::string r(roof);
    paint(top, (r + "0").c_str(), (r + "1").c_str(), (r + "2").c_str());
    // Rows of tiles. Testing two pixels to each side in the roof mask ends the lines short of the
    // slopes, so they do not run into the outline.
    for (int k = 4; k < roofH; k += 6)
        for (int i = 0; i < c_.width(); ++i) {
            int y = baseY - h - roofH + k;
            if (top.get(i, y).opaque() && top.get(i - 2, y).opaque() && top.get(i + 2, y).opaque())
                c_.set(i, y, p_[(r + "2").c_str()]);
        }
    int windows = std::max(1, w / 40);
    for (int k = 0; k < windows; ++k) {
        Canvas win = mask();
        // Windows divide the wall evenly, and the 6 centres a pane of 12. For w = 80 there are
        // two, starting at x + 20 and x + 47.
        int wx = x + (k + 1) * w / (windows + 1) - 6;
        win.fillRect(wx, baseY - h + h / 4, 12, 12, On);
        if (lit) paint(win, "gold0", "gold0", "gold1");
        else paint(win, "blue1", "blue2", "blue3");
        // The glazing bars go straight onto the canvas after the pane, because a painted part
        // would get an ink ring of its own.
        c_.fillRect(wx + 5, baseY - h + h / 4, 2, 12, p_["wood2"]);
        c_.fillRect(wx, baseY - h + h / 4 + 5, 12, 2, p_["wood2"]);
    }
    Canvas door = mask();
    // A single window sits in the middle, right above a centred door, so the door moves a quarter
    // of the width to the right. For w = 60 the window starts at x + 24 and the door at x + 39.
    door.fillRect(x + w / 2 - 6 + (windows == 1 ? w / 4 : 0), baseY - 22, 12, 22, On);
    paint(door, "wood0", "wood1", "wood2");
}

// The trunk is painted before the crown, whose lower edge hangs below the trunk's top and hides
// the join.
void Scenery::tree(int x, int baseY, double s, bool pine) {
    Canvas trunk = mask(), crown = mask();
    trunk.fillRect(static_cast<int>(x - 4 * s), static_cast<int>(baseY - 26 * s), static_cast<int>(8 * s), static_cast<int>(26 * s), On);
    paint(trunk, "wood0", "wood1", "wood2");
    if (pine) {
        for (int tier = 0; tier < 3; ++tier)
            for (int y = 0; y < 22 * s; ++y) {
                // Each tier is a triangle 22 * s high that widens downwards. The tiers start 14 *
                // s apart, so each overlaps the one above by 8 * s, and the shared mask gives the
                // crown one outline.
                double w = (10 + tier * 6) * s * y / (22 * s);
                crown.fillRect(static_cast<int>(x - w), static_cast<int>(baseY - (70 - tier * 14) * s + y), static_cast<int>(2 * w) + 1, 1, On);
            }
        paint(crown, "grass1", "grass3", "grass4");
    } else {
        crown.fillEllipse(x, baseY - 40 * s, 20 * s, 17 * s, On);
        crown.fillEllipse(x - 12 * s, baseY - 32 * s, 12 * s, 10 * s, On);
        crown.fillEllipse(x + 12 * s, baseY - 32 * s, 12 * s, 10 * s, On);
        paint(crown, "grass0", "grass2", "grass3");
    }
}

// cy is the top, where the bell hangs; its body reaches 30 * s below that.
void Scenery::bell(double cx, double cy, double s, double tilt) {
    Canvas m = mask();
    for (int y = 0; y < 30 * s; ++y) {
        double t = y / (30 * s);
        // Squaring t keeps the shoulders narrow and flares the rim: at s = 1 the half width is 6
        // at the top, 8.5 halfway down and close to 16 at the bottom.
        double half = (6 + 10 * t * t) * s;
        // The tilt is a shear, not a rotation: each row slides further sideways the lower it is,
        // while the top stays put. The clapper below uses the same slope, so it follows the rim.
        double shift = tilt * y;
        m.fillRect(static_cast<int>(cx - half + shift), static_cast<int>(cy + y), static_cast<int>(2 * half), 1, On);
    }
    m.fillEllipse(cx, cy + 1, 6 * s, 4 * s, On);
    paint(m, "gold0", "gold1", "gold2");
    Canvas clapper = mask();
    clapper.fillEllipse(cx + tilt * 30 * s, cy + 31 * s, 3 * s, 3 * s, On);
    paint(clapper, "stone1", "stone2", "stone3");
}

void Scenery::temple(int cx, int baseY, double s, double bellTilt) {
    // Rounds to whole pixels, so parts that use the same measure meet without gaps at any scale.
    auto S = [s](double v) { return static_cast<int>(std::lround(v * s)); };
    for (int step = 0; step < 3; ++step) {
        Canvas m = mask();
        // Each step is 8 units narrower on both sides than the one beneath, 220, 204 and 188 wide.
        // Together they are 24 units high, which is where floorY comes from.
        m.fillRect(cx - S(110 - step * 8), baseY - S(8 * (step + 1)), S(220 - step * 16), S(8), On);
        paint(m, "stone0", "stone1", "stone2");
    }
    int floorY = baseY - S(24);
    for (int k = 0; k < 6; ++k) {
        Canvas col = mask();
        // The spacing is rounded once and then multiplied, so the gaps between the six columns
        // stay equal.
        int x = cx - S(85) + k * S(34);
        col.fillRect(x - S(6), floorY - S(70), S(12), S(70), On);
        col.fillRect(x - S(9), floorY - S(76), S(18), S(6), On);
        paint(col, "white", "stone0", "stone1");
    }
    Canvas beam = mask(), roof = mask();
    beam.fillRect(cx - S(100), floorY - S(88), S(200), S(12), On);
    paint(beam, "stone0", "stone1", "stone2");
    for (int y = 0; y < S(36); ++y) {
        int half = S(104) - y * S(104) / std::max(1, S(36));
        roof.fillRect(cx - half, floorY - S(88) - y, 2 * half, 1, On);
    }
    paint(roof, "red0", "red1", "red2");
    // The bell tower rising behind the roof.
    Canvas tower = mask(), cap = mask(), opening = mask();
    // The tower's foot is 110 units above the floor and the roof's peak about 124, so the two
    // overlap and no sky shows between them.
    tower.fillRect(cx - S(22), floorY - S(170), S(44), S(60), On);
    paint(tower, "stone0", "stone1", "stone2");
    opening.fillRect(cx - S(14), floorY - S(160), S(28), S(38), On);
    opening.fillEllipse(cx, floorY - S(160), S(14), S(10), On);
    paint(opening, "night0", "night0", "night1");
    // The bell is painted after the dark opening, so it hangs in front of it. At 0.75 of the scale
    // its rim is 24 units wide in an opening of 28.
    bell(cx, floorY - S(158), s * 0.75, bellTilt);
    for (int y = 0; y < S(24); ++y) {
        int half = S(30) - y * S(30) / std::max(1, S(24));
        cap.fillRect(cx - half, floorY - S(170) - y, 2 * half, 1, On);
    }
    paint(cap, "red0", "red1", "red2");
    // A dark doorway between the middle columns.
    Canvas door = mask();
    door.fillRect(cx - S(13), floorY - S(50), S(26), S(50), On);
    door.fillEllipse(cx, floorY - S(50), S(13), S(10), On);
    paint(door, "night0", "night0", "night1");
}

// The shape follows from `frame` alone, with no random numbers, so a fire can be added without
// disturbing other pieces.
void Scenery::flame(double cx, double baseY, double w, double h, int frame) {
    Canvas outer = mask(), mid = mask(), core = mask();
    for (int k = 0; k < 5; ++k) {
        double sway = std::sin(frame * 1.3 + k * 1.7) * w * 0.15;
        // Each tongue has its own phase through k, so they do not rise together. A height lies
        // between 0.55 * h and h, and the outer ellipse puts its tip exactly that far above baseY,
        // with a tenth of it below.
        double fx = cx + (k - 2) * w * 0.18 + sway, fh = h * (0.55 + 0.45 * std::abs(std::sin(frame * 0.9 + k * 2.1)));
        outer.fillEllipse(fx, baseY - fh * 0.45, w * 0.22, fh * 0.55, On);
        mid.fillEllipse(fx, baseY - fh * 0.35, w * 0.14, fh * 0.4, On);
        core.fillEllipse(fx, baseY - fh * 0.25, w * 0.07, fh * 0.25, On);
    }
    paint(outer, "orange0", "orange1", "red1");
    // The inner layers have no ring, since ink lines inside the fire would split it. They reach
    // about three quarters and half of the tongue's height.
    paint(mid, "gold0", "orange0", "orange0", false);
    paint(core, "white", "gold0", "gold0", false);
}

void Scenery::smoke(double cx, double baseY, int puffs, int frame) {
    // The highest puff is drawn first, so the fresher smoke below overlaps it.
    for (int k = puffs - 1; k >= 0; --k) {
        // Eight frames of 3.25 make 26, the distance between puffs, so when the count wraps each
        // puff's height and size carry on where the next one up began.
        double rise = k * 26 + (frame % 8) * 3.25;
        double r = 10 + rise * 0.22;
        Canvas m = mask();
        m.fillEllipse(cx + std::sin(rise * 0.04 + k) * 14 + rise * 0.35, baseY - rise, r, r * 0.8, On);
        PaintPart(c_, m, {p_["stone1"], p_["stone2"], p_["stone3"]}, p_["stone3"], false);
    }
}

// This S keeps fractions, unlike the one in temple; values are cut to whole pixels only where
// fillRect needs them.
void Scenery::machine(int cx, int baseY, double s, int frame, bool cold) {
    auto S = [s](double v) { return v * s; };
    // Chimneys with their fire and smoke behind the body.
    for (int k = 0; k < 2; ++k) {
        double x = cx + (k ? S(70) : -S(60));
        // Smoke goes behind its stack and the flame in front of it. Different frame offsets keep
        // the two chimneys from moving in step.
        if (!cold) smoke(x, baseY - S(200), 5, frame + k * 3);
        Canvas stack = mask();
        stack.fillRect(static_cast<int>(x - S(12)), static_cast<int>(baseY - S(200)), static_cast<int>(S(24)), static_cast<int>(S(90)), On);
        paint(stack, "stone2", "stone3", "night1");
        if (!cold) flame(x, baseY - S(198), S(30), S(40), frame + k * 5);
    }
    Canvas body = mask();
    // The body comes after the chimneys, because it has to cover their lower ends.
    body.fillRect(static_cast<int>(cx - S(120)), static_cast<int>(baseY - S(120)), static_cast<int>(S(240)), static_cast<int>(S(120)), On);
    body.fillEllipse(cx, baseY - S(120), S(120), S(30), On);
    paint(body, "stone2", "stone3", "night1");
    for (int k = 0; k < 11; ++k) {
        int x = static_cast<int>(cx - S(110) + k * S(22));
        c_.set(x, static_cast<int>(baseY - S(100)), p_["gold1"]);
        c_.set(x, static_cast<int>(baseY - S(14)), p_["gold1"]);
    }
    // Gears turning on the flank.
    for (int g = 0; g < 2; ++g) {
        double gx = cx + (g ? S(80) : -S(85)), gy = baseY - S(70), r = S(g ? 22 : 28);
        Canvas gear = mask();
        gear.fillEllipse(gx, gy, r, r, On);
        for (int t = 0; t < 10; ++t) {
            // Ten teeth stand pi / 5 apart and the two gears turn opposite ways. At 0.15 radians a
            // frame, a tooth reaches its neighbour's place in a little over four frames.
            double a = t * std::numbers::pi / 5 + frame * 0.15 * (g ? -1 : 1);
            gear.fillEllipse(gx + std::cos(a) * r, gy + std::sin(a) * r, S(5), S(5), On);
        }
        paint(gear, "gold0", "gold1", "gold2");
        Canvas hub = mask();
        hub.fillEllipse(gx, gy, r * 0.35, r * 0.35, On);
        paint(hub, "stone1", "stone2", "stone3");
    }
    // The furnace mouth, where the fire shows.
    Canvas mouth = mask();
    mouth.fillRect(static_cast<int>(cx - S(34)), static_cast<int>(baseY - S(70)), static_cast<int>(S(68)), static_cast<int>(S(70)), On);
    mouth.fillEllipse(cx, baseY - S(70), S(34), S(20), On);
    if (cold) {
        paint(mouth, "night0", "night1", "night1");
    } else {
        paint(mouth, "red1", "red2", "red2");
        flame(cx, baseY - 2, S(60), S(70), frame);
    }
    Canvas pipe = mask();
    // The two capsules share an end point, which rounds the elbow, and one mask, which leaves no
    // seam there.
    pipe.fillCapsule(cx - S(120), baseY - S(40), cx - S(170), baseY - S(40), S(7), On);
    pipe.fillCapsule(cx - S(170), baseY - S(40), cx - S(170), baseY - 2, S(7), On);
    paint(pipe, "stone1", "stone2", "stone3");
    if (cold) {
        // Moss and creepers over the cold iron.
        for (int k = 0; k < 900; ++k) {
            // Multiplying two random numbers crowds the moss towards the top: the average depth is
            // a quarter of the 60 units, not half.
            int x = static_cast<int>(cx + rng_.range(-S(125), S(125))), y = static_cast<int>(baseY - S(150) + rng_.range(0, S(60)) * rng_.unit());
            // Ink is left alone so the outlines stay readable. A skipped try draws no colour
            // chance, so the count of random numbers taken here depends on what is already on the
            // canvas.
            if (c_.get(x, y) == p_["ink"] || !c_.get(x, y).opaque()) continue;
            c_.set(x, y, rng_.chance(0.5) ? p_["grass2"] : p_["grass3"]);
        }
    }
}

void Scenery::bridge(int x0, int x1, int deckY, double broken) {
    // `broken` runs from 0 to 1 and opens up to two fifths of the span. From 100 to 300, a value
    // of 1 puts the gap between 160 and 240; at 0 both ends meet, so the later tests ask for
    // broken > 0 first.
    int gapA = static_cast<int>(x0 + (x1 - x0) * (0.5 - broken * 0.2)), gapB = static_cast<int>(x0 + (x1 - x0) * (0.5 + broken * 0.2));
    for (int side = 0; side < 2; ++side) {
        Canvas post = mask();
        int px = side ? x1 - 10 : x0;
        post.fillRect(px, deckY - 40, 10, 70, On);
        paint(post, "wood0", "wood1", "wood2");
    }
    Canvas deck = mask();
    for (int x = x0; x < x1; ++x) {
        if (broken > 0 && x > gapA && x < gapB) continue;
        // Half a sine wave: no sag at the posts and 12 pixels in the middle.
        int sag = static_cast<int>(std::sin((x - x0) * std::numbers::pi / (x1 - x0)) * 12);
        // Within 40 pixels of the gap the deck bends down, more the nearer it gets, and hangs 20
        // pixels lower at the broken edge.
        int drop = broken > 0 && (x > gapA - 40 && x <= gapA) ? (x - gapA + 40) / 2 : broken > 0 && (x >= gapB && x < gapB + 40) ? (gapB + 40 - x) / 2 : 0;
        deck.fillRect(x, deckY + sag + drop, 1, 9, On);
    }
    paint(deck, "wood0", "wood1", "wood2");
    // Plank joints are placed by testing the deck mask, so they follow sag and drop and leave the
    // gap empty without working either out again.
    for (int x = x0; x < x1; x += 9)
        for (int y = deckY; y < deckY + 40; ++y)
            if (deck.get(x, y).opaque()) c_.set(x, y, p_["wood2"]);
    // The hand rope sags more than the deck, 20 against 12, so it comes down from 30 pixels above
    // the deck at the posts to 22 in the middle. It also ends 10 pixels further back from the gap.
    for (int x = x0; x < x1; ++x) {
        if (broken > 0 && x > gapA - 10 && x < gapB + 10) continue;
        int sag = static_cast<int>(std::sin((x - x0) * std::numbers::pi / (x1 - x0)) * 20);
        c_.set(x, deckY - 30 + sag, p_["wood2"]);
        c_.set(x, deckY - 29 + sag, p_["ink"]);
    }
}

void Scenery::rocks(int count, int y0, int y1, double size) {
    for (int i = 0; i < count; ++i) {
        Canvas m = mask();
        double x = rng_.range(0, c_.width()), y = rng_.range(y0, y1), r = rng_.range(size * 0.5, size);
        m.fillEllipse(x, y, r, r * 0.6, On);
        paint(m, "stone0", "stone1", "stone2");
    }
}

void Scenery::figure(const Look& look, Facing facing, const Pose& pose, int cx, int baseY, int scale) {
    // The feet stand on row 70 of the cell, so lifting the enlarged cell by 71 rows puts the
    // bottom of that row just above baseY. At scale 3 the feet fill the three rows above it.
    Canvas cell(40, 72);
    DrawFigure(cell, 20, 70, facing, look, pose, p_);
    Canvas big = cell.scaled(scale);
    c_.draw(big, cx - 20 * scale, baseY - 71 * scale);
}

// The band under a caption is mostly dark, so the white text reads over a light floor too.
void Scenery::captionBand(int y0) {
    for (int y = y0; y < c_.height(); ++y)
        for (int x = 0; x < c_.width(); ++x) {
            // The darkening grows from 0.35 to 0.85 over ten rows, so the band fades in and some
            // of the picture still shows through.
            double t = std::min(1.0, (y - y0) / 10.0);
            if (DitherPick(x, y, 0.35 + 0.5 * t)) c_.set(x, y, p_["night1"]);
        }
    for (int x = 0; x < c_.width(); ++x) c_.set(x, y0, p_["gold2"]);
}

void Scenery::vignette(double strength) {
    for (int y = 0; y < c_.height(); ++y)
        for (int x = 0; x < c_.width(); ++x) {
            double dx = (x - c_.width() / 2.0) / (c_.width() / 2.0), dy = (y - c_.height() / 2.0) / (c_.height() / 2.0);
            // The distance is 1 at the middle of each edge and about 1.41 in the corners, and
            // darkening starts at 0.75. With strength 1 the edges reach 0.25 and the corners about
            // 0.66. It overwrites pixels, so text belongs after it.
            double d = std::sqrt(dx * dx + dy * dy) - 0.75;
            if (d > 0 && DitherPick(x, y, std::min(1.0, d * strength))) c_.set(x, y, p_["night1"]);
        }
}

void Scenery::panel(int x, int y, int w, int h) { DrawPanel(c_, x, y, w, h, p_, 3); }

void Scenery::title(const PixelFont& font, int cx, int y, const std::string& text, int scale, const char* top, const char* bottom) {
    int w = font.measure(text, scale);
    // The 8 pixel margin on each side leaves room for the two outline passes below.
    Canvas layer(w + 16, font.height(scale) + 16);
    font.draw(layer, 8, 8, text, scale, p_["white"]);
    for (int j = 0; j < layer.height(); ++j)
        for (int i = 0; i < layer.width(); ++i)
            if (layer.get(i, j).opaque()) {
                double t = static_cast<double>(j - 8) / font.height(scale);
                // The stretch holds the pure top and bottom colours for about a ninth of the
                // height at each end, so both are seen even in small text.
                Rgba col = Mix(p_[top], p_[bottom], i, j, std::clamp(t * 1.3 - 0.15, 0.0, 1.0));
                // Together the two tests hold at j = 8 alone, the first row of the text, which
                // becomes a white highlight.
                if ((j - 8) % scale == 0 && (j - 8) / scale == 0) col = p_["white"];
                layer.set(i, j, col);
            }
    // Outlining has to wait until the colours are in, because the loop above repaints each opaque
    // pixel and would colour the ink too. The second pass thickens the line.
    layer.outline(p_["ink"]);
    layer.outline(p_["ink"]);
    // The shadow is cut from the outlined layer, so it has the full width of the letters, and is
    // drawn first so that the title covers it.
    Canvas shadow(layer.width(), layer.height());
    for (int j = 0; j < layer.height(); ++j)
        for (int i = 0; i < layer.width(); ++i)
            if (layer.get(i, j).opaque()) shadow.set(i, j, p_["night1"]);
    c_.draw(shadow, cx - layer.width() / 2 + scale, y - 8 + scale);
    c_.draw(layer, cx - layer.width() / 2, y - 8);
}

void Scenery::lettering(const PixelFont& font, int cx, int y, const std::string& text, int scale, const char* colour) {
    font.drawCentred(c_, cx, y, text, scale, p_[colour], p_["ink"]);
}

void Scenery::cat(Facing facing, int cx, int baseY, int scale, bool lapping) {
    Canvas cell(48, 40);
    // Placed as in figure: the paws are on row 38, so the shift of 39 rows sets them just above
    // baseY.
    DrawCat(cell, 24, 38, facing, 0, p_, 1.0, lapping);
    Canvas big = cell.scaled(scale);
    c_.draw(big, cx - 24 * scale, baseY - 39 * scale);
}

void Scenery::swirl(const char* a, const char* b, const char* c, const char* d, double squash) {
    for (int y = 0; y < c_.height(); ++y)
        for (int x = 0; x < c_.width(); ++x) {
            double dx = x - c_.width() / 2.0, dy = (y - c_.height() / 2.0) * squash;
            double r = std::sqrt(dx * dx + dy * dy), ang = std::atan2(dy, dx);
            // Three arms wind outwards, one turn of the wave for about 140 pixels of radius. The
            // factor on the angle must stay whole, or a seam would show to the left of the centre
            // where atan2 jumps.
            double arm = std::sin(ang * 3 + r * 0.045);
            Rgba col = arm > 0.75 ? p_[a] : arm > 0.3 ? p_[b] : arm > -0.4 ? p_[c] : p_[d];
            // A flat disc hides the centre, where the arms would pinch together.
            if (r < 30) col = p_[d];
            c_.set(x, y, col);
        }
}

void Scenery::fireplace(int x, int baseY, int frame) {
    Canvas stones = mask(), mouth = mask(), mantel = mask();
    stones.fillRect(x, baseY - 150, 160, 150, On);
    paint(stones, "stone0", "stone1", "stone2");
    for (int y = baseY - 150; y < baseY; y += 12)
        for (int k = x + ((y / 12) % 2) * 12; k < x + 160; k += 24) c_.fillRect(k, y, 1, 12, p_["stone2"]);
    for (int y = baseY - 150; y < baseY; y += 12) c_.fillRect(x + 1, y, 158, 1, p_["stone2"]);
    // The mouth is painted after the joints to cover them, then the flame, and the mantel last
    // over the top edge.
    mouth.fillRect(x + 30, baseY - 80, 100, 80, On);
    mouth.fillEllipse(x + 80, baseY - 80, 50, 28, On);
    paint(mouth, "night0", "night1", "night1");
    flame(x + 80, baseY - 4, 70, 64, frame);
    mantel.fillRect(x - 10, baseY - 160, 180, 12, On);
    paint(mantel, "wood0", "wood1", "wood2");
}

void Scenery::thought(int cx, int cy, int rx, int ry) {
    Canvas m = mask();
    for (int k = 0; k < 8; ++k) {
        double a = k * std::numbers::pi / 4;
        // Eight bumps around an oval make the cloudy edge. They reach 1.2 * rx sideways and 1.15 *
        // ry up and down, so leave room beyond the given radii.
        m.fillEllipse(cx + std::cos(a) * rx * 0.75, cy + std::sin(a) * ry * 0.7, rx * 0.45, ry * 0.45, On);
    }
    m.fillEllipse(cx, cy, rx * 0.8, ry * 0.8, On);
    paint(m, "white", "white", "cream");
}

void Scenery::table(int x0, int x1, int topY) {
    Canvas top = mask(), legs = mask();
    // The legs start 4 pixels above the lower edge of the table top, which is painted later and
    // hides their ends.
    legs.fillRect(x0 + 10, topY + 8, 10, 40, On);
    legs.fillRect(x1 - 20, topY + 8, 10, 40, On);
    paint(legs, "wood0", "wood1", "wood2");
    top.fillRect(x0, topY, x1 - x0, 12, On);
    paint(top, "wood0", "wood1", "wood2");
    // A white cloth with food on it.
    c_.fillRect(x0 + 4, topY + 1, x1 - x0 - 8, 4, p_["white"]);
    for (int x = x0 + 16; x < x1 - 16; x += 34) {
        Canvas dish = mask(), food = mask();
        dish.fillEllipse(x, topY - 2, 12, 4, On);
        paint(dish, "white", "stone0", "stone1");
        food.fillEllipse(x, topY - 7, 8, 6, On);
        static const char* foods[][3] = {{"red0", "red1", "red2"}, {"gold0", "gold1", "gold2"}, {"grass0", "grass1", "grass3"}, {"orange0", "orange1", "wood1"}};
        // Dishes stand 34 pixels apart, so the index moves on by one each time and the four foods
        // take turns. With x0 = 40 the first dish is at 56 and gets the gold one. The table must
        // not start far left of the canvas, or the index turns negative.
        const auto& f = foods[(x / 34) % 4];
        paint(food, f[0], f[1], f[2]);
    }
}

} // namespace tarvek
