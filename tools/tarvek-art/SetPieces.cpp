/*
 * Draws the burning machine and the rope bridge as separate sprites and adds them to the list of
 * art outputs. The machine comes in layers that share a centre: the chimneys and pipes behind, the
 * body with its fiery hatch, and two doors over that hatch, so their sizes and offsets must change
 * together. Animated pieces are drawn frame by frame into a sheet. Nothing here uses the random
 * generator: cracks, fire and breaking planks follow from the frame number and the damage, so a
 * frame comes out the same each time.
 */
#include "Catalogue.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

constexpr Rgba On{255, 255, 255, 255};
constexpr int MW = 192, MH = 128;           // the machine's body: its object size
constexpr int HeadW = 208, HeadH = 192;     // drawn behind it, centred on the same point
constexpr int DoorW = 32, DoorH = 64;       // each door, centred half a door out from the middle
constexpr int BW = 96, BH = 320;            // the bridge, north to south

// The order is fixed: PaintPart expects light, mid, dark.
std::vector<Rgba> R(const Palette& p, const char* a, const char* b, const char* c) { return {p[a], p[b], p[c]}; }

void Rivets(Canvas& c, const Palette& p, int x0, int y0, int x1, int y1, int step) {
    // The last column is included, so a width that is a multiple of the step gets a rivet at both
    // ends: 12 to 180 by 14 gives 13.
    for (int x = x0; x <= x1; x += step) {
        c.set(x, y0, p["gold1"]);
        c.set(x, y1, p["gold1"]);
    }
}

// The body of the burning machine; `damage` 0..1 cracks it, `glow` lights the furnace behind
// the doors. The hatch in the middle (where the doors close) shows the fire.
Canvas MachineBody(const ArtKit& kit, double damage, int frame, bool flash) {
    const Palette& p = kit.palette;
    Canvas c(MW, MH), body(MW, MH), hatch(MW, MH);
    // The inset of 4 pixels leaves room inside the canvas for the ink ring.
    body.fillRect(4, 16, MW - 8, MH - 20, On);
    body.fillEllipse(MW / 2.0, 18, MW / 2.0 - 4, 14, On);
    // The flash recolours the body plate alone; gears, hatch and damage are painted over it in
    // their usual colours.
    PaintPart(c, body, flash ? R(p, "white", "rose0", "rose1") : R(p, "stone2", "stone3", "night1"), p["ink"]);
    Rivets(c, p, 12, 24, MW - 12, MH - 10, 14);
    // Gears on both flanks.
    for (int g = 0; g < 2; ++g) {
        double gx = g ? MW - 34 : 34, gy = 64, r = 18;
        Canvas gear(MW, MH), hub(MW, MH);
        gear.fillEllipse(gx, gy, r, r, On);
        for (int t = 0; t < 10; ++t) {
            // The gears turn in opposite directions, by 0.3 radians a frame.
            double a = t * std::numbers::pi / 5 + frame * 0.3 * (g ? -1 : 1);
            gear.fillEllipse(gx + std::cos(a) * r, gy + std::sin(a) * r, 4, 4, On);
        }
        PaintPart(c, gear, R(p, "gold0", "gold1", "gold2"), p["ink"]);
        hub.fillEllipse(gx, gy, 6, 6, On);
        PaintPart(c, hub, R(p, "stone1", "stone2", "stone3"), p["ink"]);
    }
    // At 60 by 62 the hatch is slightly smaller than the 64 by 64 pixels that the two closed doors
    // cover.
    hatch.fillRect(MW / 2 - 30, MH / 2 - 30, 60, 62, On);
    PaintPart(c, hatch, R(p, "gold0", "orange0", "red1"), p["ink"]);
    for (int y = MH / 2 - 28; y < MH / 2 + 30; ++y)
        for (int x = MW / 2 - 28; x < MW / 2 + 28; ++x) {
            // Two waves drift at different speeds, and their sum lies between -2 and 2. High spots
            // turn white and low ones red; in between the hatch's own ramp stays, and a two pixel
            // border is left untouched.
            double wave = std::sin(x * 0.4 + frame) + std::sin(y * 0.3 - frame * 1.3);
            if (wave > 0.8) c.set(x, y, p["white"]);
            else if (wave < -0.9) c.set(x, y, p["red1"]);
        }
    // Damage: cracks, then smoke stains and sparks.
    int cracks = static_cast<int>(damage * 12);
    for (int k = 0; k < cracks; ++k) {
        // The place depends on k alone, so the cracks of one frame are still there in the next and
        // new ones are added. For k = 1 this gives x = 67 and y = 55; that is too near the hatch,
        // so the crack starts at 137 instead.
        int x = 14 + (k * 53) % (MW - 28), y = 26 + (k * 29) % (MH - 40);
        if (std::abs(x - MW / 2) < 34) x += 70;
        // The square modulo 3 makes the line jagged while s / 2 carries it down: the offsets are
        // 0, 1, 2, 1, 3, 3, 3.
        for (int s = 0; s < 7; ++s) c.set(x + s, y + (s * s) % 3 + s / 2, p["ink"]);
        if (k % 3 == 0) c.set(x + 3, y - 1, p["gold0"]);
    }
    // Stains begin at half damage and reach a density of 0.25 at full damage. Ink and the hatch
    // columns are spared, so the outline and the fire stay clear.
    if (damage > 0.5)
        for (int y = 20; y < MH - 8; ++y)
            for (int x = 8; x < MW - 8; ++x)
                if (c.get(x, y).opaque() && !(c.get(x, y) == p["ink"]) && DitherPick(x, y, (damage - 0.5) * 0.5) &&
                    std::abs(x - MW / 2) > 32)
                    c.set(x, y, p["night1"]);
    return c;
}

Canvas Sequence(const ArtKit& kit, int n, bool flash) {
    Sheet sheet(MW, MH, n, n);
    // Without the flash, damage runs evenly from 0 in the first frame to 1 in the last, so n must
    // be at least 2. With it, damage stays at 1 and the odd frames flash.
    for (int f = 0; f < n; ++f) sheet.put(f, MachineBody(kit, flash ? 1.0 : f / double(n - 1), f, flash && f % 2));
    return sheet.canvas();
}

// The chimneys and the pipes behind the body.
Canvas Head(const ArtKit& kit) {
    const Palette& p = kit.palette;
    Canvas c(HeadW, HeadH);
    for (int k = 0; k < 2; ++k) {
        Canvas stack(HeadW, HeadH), rim(HeadW, HeadH);
        int x = k ? HeadW - 56 : 40;
        stack.fillRect(x, 4, 22, 110, On);
        PaintPart(c, stack, R(p, "stone2", "stone3", "night1"), p["ink"]);
        // The rim is wider than the stack by 4 pixels on each side and is painted after it, so it
        // sits over the top end.
        rim.fillRect(x - 4, 2, 30, 8, On);
        PaintPart(c, rim, R(p, "stone1", "stone2", "stone3"), p["ink"]);
    }
    Canvas pipe(HeadW, HeadH);
    // On this larger canvas the body's side begins at column 12, 8 from the centring and 4 from
    // its inset. The left pipe covers columns 7 to 21, so just its outer edge shows beside the
    // body.
    pipe.fillCapsule(14, 70, 14, 150, 7, On);
    pipe.fillCapsule(HeadW - 14, 60, HeadW - 14, 150, 7, On);
    PaintPart(c, pipe, R(p, "stone1", "stone2", "stone3"), p["ink"]);
    return c;
}

Canvas Door(const ArtKit& kit, bool left) {
    const Palette& p = kit.palette;
    Canvas c(DoorW, DoorH), m(DoorW, DoorH);
    m.fillRect(1, 1, DoorW - 2, DoorH - 2, On);
    PaintPart(c, m, R(p, "stone1", "stone2", "stone3"), p["ink"]);
    for (int y = 8; y < DoorH - 4; y += 12) {
        // The doors mirror each other: rivets on the outer side, and a shaded line near the edge
        // where the two meet.
        c.set(left ? 5 : DoorW - 6, y, p["gold1"]);
        c.set(left ? 6 : DoorW - 7, y, p["gold2"]);
    }
    for (int y = 4; y < DoorH - 4; ++y) c.set(left ? DoorW - 4 : 3, y, p["stone3"]);
    return c;
}

// The hit flash: the body all white inside its outline.
Canvas Hit(const ArtKit& kit) {
    // Starts from the undamaged first frame. Since ink is kept wherever it occurs, the rings of
    // the gears and the hatch still show in the white shape.
    Canvas c = MachineBody(kit, 0, 0, false);
    for (int y = 0; y < MH; ++y)
        for (int x = 0; x < MW; ++x)
            if (c.get(x, y).opaque() && !(c.get(x, y) == kit.palette["ink"])) c.set(x, y, kit.palette["white"]);
    return c;
}

// The rope bridge seen from above, and its twelve stages of breaking from the middle out.
Canvas Bridge(const ArtKit& kit) {
    const Palette& p = kit.palette;
    const int n = 13;
    Sheet sheet(BW, BH, n, n);
    for (int f = 0; f < n; ++f) {
        Canvas c(BW, BH);
        // The last stage keeps the stumps at both banks.
        double gap = f / 12.0 * (BH / 2.0 - 22);
        // `gap` is half the opening, measured from the middle: 69 pixels at stage 6 and 138 at
        // stage 12. At the last stage two planks remain at the north end and one at the south.
        for (int plank = 0; plank < BH / 12; ++plank) {
            int y = plank * 12 + 2;
            double mid = std::abs(y + 5 - BH / 2.0);
            if (f > 0 && mid < gap) continue;
            // Planks near the gap hang askew before they fall.
            int tilt = (f > 0 && mid < gap + 24) ? ((plank % 2) ? 3 : -3) : 0;
            Canvas m(BW, BH);
            // A loosened plank gets a short tab under its left end, and odd ones also sit a pixel
            // lower, so neighbours look uneven.
            m.fillRect(14, y + (tilt > 0 ? 1 : 0), BW - 28, 9, On);
            if (tilt) m.fillRect(14, y + 9, 20, 2, On);
            PaintPart(c, m, R(p, "wood0", "wood1", "wood2"), p["ink"]);
        }
        for (int side = 0; side < 2; ++side) {
            int x = side ? BW - 10 : 8;
            for (int y = 0; y < BH; ++y) {
                double mid = std::abs(y - BH / 2.0);
                // The ropes part 6 pixels further from the middle than the planks do.
                if (f > 0 && mid < gap + 6) continue;
                c.set(x, y, p["ink"]);
                c.set(x + 1, y, p["sand1"]);
                c.set(x + 2, y, p["ink"]);
            }
        }
        sheet.put(f, c);
    }
    return sheet.canvas();
}

ArtOutput One(std::string name, int w, int h, std::string note, std::function<Canvas(const ArtKit&)> draw) {
    // Fits a drawing function that needs no random numbers to the two-argument form. It is
    // captured by value, because it is called after this function has returned.
    return OneFrame(std::move(name), w, h, std::move(note), [draw](const ArtKit& k, Rng&) { return draw(k); });
}

} // namespace

void AddSetPieceSheets(std::vector<ArtOutput>& out) {
    // The frame count appears twice, in the entry and in the call that builds the sheet, and the
    // two must agree; the same goes for the flash and the bridge.
    out.push_back({"Machine", MW, MH, 10, 10, "sprite", "the machine's body from whole to wrecked; the fire shows in the middle hatch", false,
                   [](const ArtKit& k, Rng&) { return Sequence(k, 10, false); }});
    out.push_back({"MachineFlash", MW, MH, 4, 4, "sprite", "the machine flashing near its end; frame 0 is the burning machine", false,
                   [](const ArtKit& k, Rng&) { return Sequence(k, 4, true); }});
    out.push_back(One("MachineHead", HeadW, HeadH, "chimneys and pipes drawn behind the body, same centre", Head));
    out.push_back(One("MachineHit", MW, MH, "the body flashing white when struck", Hit));
    out.push_back(One("MachineDoor01", DoorW, DoorH, "the left door of the hatch", [](const ArtKit& k) { return Door(k, true); }));
    out.push_back(One("MachineDoor02", DoorW, DoorH, "the right door of the hatch", [](const ArtKit& k) { return Door(k, false); }));
    out.push_back({"bridge-break", BW, BH, 13, 13, "sprite", "the rope bridge, north up: 0 whole, 1-12 breaking from the middle out", false,
                   [](const ArtKit& k, Rng&) { return Bridge(k); }});
}

} // namespace tarvek
