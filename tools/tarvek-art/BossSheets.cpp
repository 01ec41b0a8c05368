/*
 * Paints the boss's sprite sheets and some related effects, and appends them to a list of outputs.
 * Each entry holds a callback that paints its sheet when it is run with an ArtKit. The four boss
 * sets share BossSet, which asks a per-frame painter for seven frames in each of four facings;
 * these painters choose a pose, draw the figure through Vedizaza and, in some sets, alter its
 * pixels or add sparks. The other sheets loop over their own frames. No painter here uses the
 * random generator it is offered.
 */
#include "Catalogue.h"
#include "HeroPoses.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

constexpr int CellW = 48, CellH = 72;
constexpr Rgba On{255, 255, 255, 255};
constexpr double Pi = std::numbers::pi;
// The boss's sets keep their blocks in the order down, left, right, up.
constexpr Facing BossOrder[4] = {Facing::Down, Facing::Left, Facing::Right, Facing::Up};

// A plus sign with arms two pixels long. Canvas::set drops points outside the picture, so a spark
// may hang over an edge.
void Spark(Canvas& c, int x, int y, const Palette& p) {
    c.set(x, y, p["white"]);
    for (int k = 1; k <= 2; ++k) {
        c.set(x + k, y, p["teal0"]);
        c.set(x - k, y, p["teal0"]);
        c.set(x, y + k, p["teal0"]);
        c.set(x, y - k, p["teal0"]);
    }
}

// All the boss's frames are drawn at the same point, (24, 70) in the cell, so he does not jump
// when the game changes from one set to another.
Canvas Vedizaza(const ArtKit& kit, Facing f, const Pose& pose) {
    Canvas c(CellW, CellH);
    DrawFigure(c, CellW / 2.0, CellH - 2, f, FindLook(kit.looks, "vedizaza"), pose, kit.palette);
    return c;
}

Pose Raise(Facing f, int i) {
    Pose p = StandPose();
    // i runs from 0 to 6, so t covers 0 to 1 in even steps and each arm's second value goes from 9
    // to -18. Dividing by 6 and not 7 makes the last frame reach the end of the move.
    double t = i / 6.0;
    bool side = f == Facing::Left || f == Facing::Right;
    p.arm[0] = {side ? 2.0 : 1 + 3 * t, 9 - 27 * t};
    p.arm[1] = {side ? 0.0 : 1 + 3 * t, 9 - 27 * t};
    return p;
}

Pose Thrust(Facing f, int i) {
    Pose p = StandPose();
    bool side = f == Facing::Left || f == Facing::Right;
    double t = i / 6.0;
    p.tool = Tool::Flame;
    p.flame = 2 + 4 * t;
    // Only this arm moves. From the side it goes from (-3, -6) to (9, -2), in the other views from
    // (3, -4) to (-6, 4), while the flame grows from 2 to 6.
    p.arm[0] = side ? Limb{-3 + 12 * t, -6 + 4 * t} : Limb{3 - 9 * t, -4 + 8 * t};
    p.toolBehind = f == Facing::Up;
    return p;
}

// 28 frames: 7 per block, blocks down, left, right, up.
ArtOutput BossSet(std::string name, std::string note, std::function<Canvas(const ArtKit&, Facing, int)> frame, bool figure = true) {
    // The painter is captured by value, because the callback is run after BossSet has returned.
    return {std::move(name), CellW, CellH, 28, 7, "sprite", std::move(note), figure, [frame](const ArtKit& kit, Rng&) {
                Sheet sheet(CellW, CellH, 7, 28);
                // Blocks follow one another in the sheet: the third frame facing left is 1 * 7 + 2
                // = 9.
                for (int b = 0; b < 4; ++b)
                    for (int i = 0; i < 7; ++i) sheet.put(b * 7 + i, frame(kit, BossOrder[b], i));
                return sheet.canvas();
            }};
}

Canvas Attack(const ArtKit& kit, Facing f, int i) {
    Canvas c = Vedizaza(kit, f, Raise(f, i));
    if (i >= 4) {
        // The sparks carry the outline too.
        Canvas sparks(CellW, CellH);
        // Sparks sit at x 14, 24 and 34, and their heights change places from frame to frame: y is
        // 13, 16, 10 in frame 4 and 16, 10, 13 in frame 5.
        for (int k = 0; k < 3; ++k) Spark(sparks, CellW / 2 - 10 + k * 10, 10 + ((i + k) % 3) * 3, kit.palette);
        // Outlined on a canvas of their own, since outlining the finished figure would put a
        // second ring around him.
        sparks.outline(kit.palette["ink"]);
        c.draw(sparks, 0, 0);
    }
    return c;
}

Canvas Fire(const ArtKit& kit, Facing f, int i) { return Vedizaza(kit, f, Thrust(f, i)); }

// Hurt: he reels, and every other frame flashes white.
Canvas Hurt(const ArtKit& kit, Facing f, int i) {
    Pose p = HurtPose(f == Facing::Left ? Facing::Left : f);
    Canvas c = Vedizaza(kit, f, p);
    if (i % 2 == 1)
        for (int y = 0; y < CellH; ++y)
            for (int x = 0; x < CellW; ++x) {
                Rgba px = c.get(x, y);
                // The ink stays, so that the outline and inner lines still show during the flash.
                if (px.opaque() && !(px == kit.palette["ink"])) c.set(x, y, kit.palette["white"]);
            }
    return c;
}

// Vanishing: he thins out into sparks.
Canvas Vanish(const ArtKit& kit, Facing f, int i) {
    Canvas c = Vedizaza(kit, f, StandPose());
    // 0 in the first frame and 1 in the last. The body is thinned before the sparks are drawn, so
    // they are not thinned with it.
    double gone = i / 6.0;
    for (int y = 0; y < CellH; ++y)
        for (int x = 0; x < CellW; ++x)
            if (c.get(x, y).opaque() && DitherPick(x, y, gone)) c.set(x, y, Clear);
    // From 4 sparks in frame 0 to 16 in frame 6. The multipliers scatter them the same way on
    // every run, with x in 8..39 and y in 15..70: spark 2 of frame 1 has x = 8 + 33 % 32 = 9 and y
    // = 70 - 45 % 56 = 25.
    for (int k = 0; k < 4 + i * 2; ++k) {
        int x = 8 + (k * 13 + i * 7) % 32, y = 70 - (k * 17 + i * 11) % 56;
        Spark(c, x, y, kit.palette);
    }
    return c;
}

Canvas Vortex(const ArtKit& kit) {
    const Palette& p = kit.palette;
    const int n = 24, w = 96;
    Sheet sheet(w, w, n, n);
    for (int f = 0; f < n; ++f) {
        Canvas c(w, w);
        // The radius grows from 11.5 to 46, just inside the half width of 48.
        double grow = 10 + 36 * (f + 1) / double(n);
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x) {
                // Stretching dy flattens the disc: at radius 46 it reaches only about 35 rows up
                // and down.
                double dx = x - w / 2.0, dy = (y - w / 2.0) * 1.3;
                double r = std::sqrt(dx * dx + dy * dy);
                if (r > grow) continue;
                // Three arms, bent into spirals by the distance term and turned by 0.7 radians of
                // phase a frame. The factor 3 must stay whole: where atan2 jumps by a full turn
                // the sine then moves by whole periods, and no seam shows.
                double arm = std::sin(std::atan2(dy, dx) * 3 + r * 0.18 - f * 0.7);
                // These pixels stay clear and form the gaps between the arms.
                if (arm < -0.2) continue;
                c.set(x, y, arm > 0.8 ? p["white"] : arm > 0.4 ? p["plum0"] : p["plum1"]);
            }
        sheet.put(f, c);
    }
    return sheet.canvas();
}

// Lightning: two frames for each of eight directions, clockwise from up.
Canvas Lightning(const ArtKit& kit) {
    const Palette& p = kit.palette;
    const int w = 64;
    Sheet sheet(w, w, 16, 16);
    for (int d = 0; d < 8; ++d)
        for (int v = 0; v < 2; ++v) {
            Canvas c(w, w), m(w, w);
            // y grows downwards, so -Pi / 2 points up and adding to it turns clockwise: d = 2
            // gives angle 0, to the right. (nx, ny) is the sideways direction.
            double a = -Pi / 2 + d * Pi / 4;
            double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
            double px = w / 2.0 - ux * 28, py = w / 2.0 - uy * 28;
            for (int k = 1; k <= 8; ++k) {
                // Eight steps of 7 make a bolt 56 long, centred in the cell. The joints jump 4
                // pixels to alternate sides, and v swaps the sides for the second frame. The last
                // step has no jump, so both frames end at the same point.
                double s = k * 7.0, jig = ((k + v) % 2 ? 4.0 : -4.0) * (k < 8);
                double qx = w / 2.0 - ux * 28 + ux * s + nx * jig, qy = w / 2.0 - uy * 28 + uy * s + ny * jig;
                m.fillCapsule(px, py, qx, qy, 1.6, On);
                px = qx;
                py = qy;
            }
            // Painted once all the segments are in the mask, so that the zigzag is treated as one
            // shape.
            PaintPart(c, m, {p["white"], p["teal0"], p["teal1"]}, p["ink"]);
            sheet.put(d * 2 + v, c);
        }
    return sheet.canvas();
}

Canvas Bolt(const ArtKit& kit) {
    const Palette& p = kit.palette;
    Sheet sheet(32, 32, 7, 7);
    for (int f = 0; f < 7; ++f) {
        Canvas c(32, 32), m(32, 32), core(32, 32);
        // Pulses through 5, 6 and 7. The rays reach 5 further plus their thickness, at most 13.2
        // from the centre, which fits the half cell of 16.
        double r = 5 + (f % 3);
        m.fillEllipse(16, 16, r, r, On);
        for (int k = 0; k < 4; ++k) {
            double a = k * Pi / 2 + f * 0.5;
            m.fillCapsule(16, 16, 16 + std::cos(a) * (r + 5), 16 + std::sin(a) * (r + 5), 1.2, On);
        }
        PaintPart(c, m, {p["plum0"], p["plum1"], p["plum2"]}, p["ink"]);
        core.fillEllipse(15, 15, r * 0.45, r * 0.45, On);
        PaintPart(c, core, {p["white"], p["rose0"], p["rose0"]}, p["ink"], false);
        sheet.put(f, c);
    }
    return sheet.canvas();
}

// The princess held in a chain of light that tightens and loosens.
Canvas Chained(const ArtKit& kit) {
    const Palette& p = kit.palette;
    Sheet sheet(CellW, CellH, 4, 4);
    for (int f = 0; f < 4; ++f) {
        Pose held = StandPose();
        held.face = Expression::Hurt;
        held.arm[0] = {-1, 7};
        held.arm[1] = {-1, 7};
        Canvas c(CellW, CellH);
        DrawFigure(c, CellW / 2.0, CellH - 2, Facing::Down, FindLook(kit.looks, "deriz"), held, p);
        for (int k = 0; k < 3; ++k) {
            // Three chain rows 8 apart, at 44, 52 and 60; odd frames move them all down by one.
            int y = 44 + k * 8 + (f % 2);
            for (int x = 12; x < 36; ++x) {
                Rgba under = c.get(x, y);
                // Links on the body only; the outline stays.
                if (!under.opaque() || under == p["ink"] || x % 4 == 3) continue;
                // The pattern repeats every four columns: three shades of gold, then the gap
                // skipped above.
                c.set(x, y, x % 4 == 0 ? p["gold0"] : x % 4 == 1 ? p["gold1"] : p["gold2"]);
            }
        }
        sheet.put(f, c);
    }
    return sheet.canvas();
}

} // namespace

// The cell sizes and frame counts given here equal those in the painters' Sheet calls; change both
// together.
void AddBossSheets(std::vector<ArtOutput>& out) {
    out.push_back(BossSet("vacAttack", "Vedizaza raising his hands, sparks at the end; 7 per block, blocks down, left, right, up", Attack));
    out.push_back(BossSet("vacFire", "Vedizaza throwing fire; 7 per block, blocks down, left, right, up", Fire));
    out.push_back(BossSet("vachurt", "Vedizaza hurt, flashing; 7 per block, blocks down, left, right, up", Hurt));
    out.push_back(BossSet("vacvanish", "Vedizaza thinning away into sparks; 7 per block, blocks down, left, right, up", Vanish, false));
    out.push_back({"vortex01", 96, 96, 24, 24, "sprite", "the vortex growing and turning", false, [](const ArtKit& k, Rng&) { return Vortex(k); }});
    out.push_back({"lightning01", 64, 64, 16, 16, "sprite", "lightning: 2 frames per direction, 8 directions clockwise from up", false,
                   [](const ArtKit& k, Rng&) { return Lightning(k); }});
    out.push_back({"vacbolt", 32, 32, 7, 7, "sprite", "the boss's bolt, pulsing", false, [](const ArtKit& k, Rng&) { return Bolt(k); }});
    out.push_back({"apheachain01", CellW, CellH, 4, 4, "sprite", "the princess in a chain of light", true,
                   [](const ArtKit& k, Rng&) { return Chained(k); }});
}

} // namespace tarvek
