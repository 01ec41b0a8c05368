/*
 * Paints four walking creatures as sheets of 16 cells, one row of four steps for each facing.
 * AddCreatureSheets only registers descriptions; the painting happens later, when the stored draw
 * function runs and gives each cell a new canvas and a new CreaturePainter. A creature function
 * then lays down its parts from back to front, with the step number as its only animation input.
 * Shapes are written once for a creature looking right, and the painter mirrors them for the left.
 */
#include "Catalogue.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

constexpr int CellW = 32, CellH = 72;
// Ground line of the cell, at y = 69. Part heights are added to it, so a negative y lies above the
// ground.
constexpr double Feet = CellH - 3;
constexpr Rgba On{255, 255, 255, 255};

// Small helpers over one cell, lit and outlined like the rig's parts.
class CreaturePainter {
public:
    // The canvas and palette are held by reference, so both must outlive the painter. Front and
    // back views keep mirror_ at 1; only the left view flips.
    CreaturePainter(Canvas& c, const Palette& p, Facing f) : c_(c), p_(p), facing_(f) {
        mirror_ = f == Facing::Left ? -1 : 1;
        side_ = f == Facing::Left || f == Facing::Right;
    }
    // Turns a distance from the cell's middle into a canvas column. A part at 5 lands on column 21
    // facing right and on column 11 facing left.
    double X(double lx) const { return CellW / 2.0 + mirror_ * lx; }
    void blob(double x, double y, double rx, double ry, const char* a, const char* b, const char* d) {
        // Each part gets its own mask, so it is shaded as a separate shape and not merged with
        // parts already on the cell.
        Canvas m(c_.width(), c_.height());
        m.fillEllipse(X(x), Feet + y, rx, ry, On);
        PaintPart(c_, m, {p_[a], p_[b], p_[d]}, p_["ink"]);
    }
    void stroke(double x1, double y1, double x2, double y2, double r, const char* a, const char* b, const char* d) {
        Canvas m(c_.width(), c_.height());
        m.fillCapsule(X(x1), Feet + y1, X(x2), Feet + y2, r, On);
        PaintPart(c_, m, {p_[a], p_[b], p_[d]}, p_["ink"]);
    }
    // An eye goes on the body only, never over the outline.
    void eye(double x, double y) {
        // The pixel test below reads what is already painted, so the body must be drawn before its
        // eyes or nothing shows.
        int ix = static_cast<int>(std::floor(X(x))), iy = static_cast<int>(std::floor(Feet + y));
        auto put = [&](int px, int py, Rgba col) {
            Rgba under = c_.get(px, py);
            if (under.opaque() && !(under == p_["ink"])) c_.set(px, py, col);
        };
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) put(ix + i, iy + j, p_["white"]);
        // From the side the pupil moves one pixel towards the facing; from the front it stays in
        // the middle of the 3 by 3 white. It goes on after the white, which would otherwise cover
        // it.
        int pupil = ix + (side_ ? static_cast<int>(mirror_) : 0);
        put(pupil, iy, p_["ink"]);
        put(pupil, iy + 1, p_["ink"]);
    }
    // One eye seen from the side, two from the front, none from behind.
    void eyes(double sideX, double sideY, double frontX, double frontY) {
        if (facing_ == Facing::Up) return;
        if (side_) {
            eye(sideX, sideY);
        } else {
            eye(-frontX, frontY);
            eye(frontX, frontY);
        }
    }
    bool side() const { return side_; }
    Facing facing() const { return facing_; }

private:
    Canvas& c_;
    const Palette& p_;
    Facing facing_;
    double mirror_ = 1;
    bool side_ = false;
};

// Width and height change in opposite directions, so the slime seems to keep its volume. Step 0
// has squash -2: the body is 8.8 by 9.2 in radius, centred at -10. Step 1 has squash 1.5: it is
// 10.9 by 7.1, centred at -6.5. The centre moves along with the height, which keeps the underside
// within a pixel of the ground.
void Slime(CreaturePainter& d, int step) {
    // Squash and stretch, with a little hop on the first step.
    double squash = std::sin(step * std::numbers::pi / 2) * 1.5, hop = std::max(0.0, std::cos(step * std::numbers::pi / 2)) * 2;
    squash -= hop;
    d.blob(0, -8 + squash, 10 + squash * 0.6, 8 - squash * 0.6, "grass0", "grass1", "grass3");
    d.blob(-3.5, -11 + squash, 2.5, 1.6, "white", "grass0", "grass0");
    d.eyes(5, -9 + squash, 3.5, -8 + squash);
}

// Sine and cosine are a quarter cycle apart, so feet are either raised or shifted. Step 0 raises
// the middle feet by 1.5 and step 2 the outer ones; steps 1 and 3 shift the two groups in opposite
// directions with no lift. Legs and head come before the shell, which hides where they join it.
void Beetle(CreaturePainter& d, int step) {
    // Legs in two sets of three, one set lifted while the other pushes.
    double walk = std::sin(step * std::numbers::pi / 2) * 2, lift = std::cos(step * std::numbers::pi / 2) * 1.5;
    for (int k = -1; k <= 1; ++k) {
        // k is -1, 0 or 1 along the body. The middle leg takes the positive half of lift and the
        // outer two the negative half, so the groups are never up together.
        double up = (k == 0) ? std::max(0.0, lift) : std::max(0.0, -lift);
        if (d.side()) {
            d.stroke(k * 5, -6, k * 5 + (k % 2 ? walk : -walk), -1 - up, 1.1, "wood1", "wood2", "ink");
        } else {
            d.stroke(-7, -8 + k * 3, -11, -4 + k * 3 + (k ? walk : -walk) * 0.5 - up, 1.1, "wood1", "wood2", "ink");
            d.stroke(7, -8 + k * 3, 11, -4 + k * 3 - (k ? walk : -walk) * 0.5 - up, 1.1, "wood1", "wood2", "ink");
        }
    }
    if (d.facing() == Facing::Down) d.blob(0, -4, 5, 4, "stone1", "stone2", "stone3");
    if (d.side()) d.blob(9, -7, 4, 3.5, "stone1", "stone2", "stone3");
    d.blob(0, -10, d.side() ? 9.5 : 9, d.side() ? 6.5 : 8, "plum0", "plum1", "plum2");
    if (d.facing() == Facing::Down) {
        d.eye(-2.5, -3);
        d.eye(2.5, -3);
        d.stroke(-3, -2, -5, 0, 0.8, "gold0", "gold1", "gold2");
        d.stroke(3, -2, 5, 0, 0.8, "gold0", "gold1", "gold2");
    } else if (d.side()) {
        d.eye(10, -8);
        d.stroke(11.5, -5, 13.5, -3.5, 0.8, "gold0", "gold1", "gold2");
    } else {
        // From behind there is no head or eye, just a dark line down the shell.
        d.stroke(0, -17, 0, -3, 0.5, "plum2", "plum2", "plum2");
    }
}

// A positive bob lowers the body and widens the water around it: step 1 puts the body's centre at
// -8 with a ring radius of 14, step 3 at -10 with 12. The pale band is painted after the body to
// cover the place where it enters the water.
void Waterling(CreaturePainter& d, int step) {
    double bob = std::sin(step * std::numbers::pi / 2);
    d.blob(0, -2, 13 + bob, 3.5, "teal0", "teal1", "teal2");
    d.blob(0, -9 + bob, 8, 8, "teal0", "teal2", "teal3");
    if (d.side()) d.stroke(-6, -12 + bob, -11, -17 + bob, 1.4, "teal0", "teal1", "teal3");
    else {
        d.stroke(-7, -12 + bob, -11, -17 + bob, 1.4, "teal0", "teal1", "teal3");
        d.stroke(7, -12 + bob, 11, -17 + bob, 1.4, "teal0", "teal1", "teal3");
    }
    d.blob(0, -3, 12 + bob, 2, "white", "teal0", "teal1");
    d.eyes(4, -11 + bob, 3, -11 + bob);
}

// The machine's cutter: a saw blade on a little iron body that hovers and spins.
void Cutter(CreaturePainter& d, int step) {
    double hover = (step % 2) ? -1 : 0;
    // This dark ellipse leaves out hover, so it stays on the ground while the blade moves above
    // it.
    d.blob(0, -1, 8, 2.5, "stone2", "stone3", "night1");
    // A step turns the blade by 22.5 degrees, half the 45 degrees between teeth. Steps 0 and 2
    // therefore show the teeth in the same places, and so do 1 and 3, in time with the hover.
    double turn = step * std::numbers::pi / 8;
    for (int t = 0; t < 8; ++t) {
        double a = turn + t * std::numbers::pi / 4;
        d.stroke(std::cos(a) * 8, -14 + hover + std::sin(a) * 8, std::cos(a) * 11.5, -14 + hover + std::sin(a) * 11.5, 1.3,
                 "white", "stone1", "stone2");
    }
    // The disc's radius of 9 covers the inner ends of the teeth, which start at 8, so it must
    // follow them.
    d.blob(0, -14 + hover, 9, 9, "stone0", "stone1", "stone2");
    d.blob(0, -14 + hover, 3.5, 3.5, "gold0", "gold1", "gold2");
    if (d.facing() != Facing::Up) d.blob(d.side() ? 5 : 0, -9 + hover, 1.8, 1.8, "red0", "red1", "red2");
}

// Wraps one creature function as a sheet entry. The lambda copies the function pointer, because it
// runs after this call has returned. The 16 frames in 4 columns must agree with the Sheet built
// inside, since the entry's numbers are what the sheet is cut by.
ArtOutput CreatureSet(std::string name, std::string note, void (*paint)(CreaturePainter&, int)) {
    return {std::move(name), CellW, CellH, 16, 4, "sprite", std::move(note), true, [paint](const ArtKit& kit, Rng&) {
                Sheet sheet(CellW, CellH, 4, 16);
                for (int f = 0; f < 4; ++f)
                    for (int i = 0; i < 4; ++i) {
                        Canvas c(CellW, CellH);
                        CreaturePainter d(c, kit.palette, AllFacings[f]);
                        paint(d, i);
                        // Facing picks the row and step the column: facing 2, step 1 is frame 9,
                        // placed at x = 32, y = 144.
                        sheet.put(f * 4 + i, c);
                    }
                return sheet.canvas();
            }};
}

} // namespace

void AddCreatureSheets(std::vector<ArtOutput>& out) {
    out.push_back(CreatureSet("slime", "a green slime: 4 squashing steps per facing", Slime));
    out.push_back(CreatureSet("beetle", "a plum beetle: 4 scuttling steps per facing", Beetle));
    out.push_back(CreatureSet("waterling", "a water creature, half under: 4 bobbing steps per facing", Waterling));
    out.push_back(CreatureSet("cutter", "the machine's cutter: a hovering saw, 4 turning steps per facing", Cutter));
}

} // namespace tarvek
