/*
 * Draws the two sheets of the picture puzzle, one with top halves and one with bottom halves,
 * where slot i belongs to panel i. Halves first lays down the framed background, which fills the
 * whole cell, and then adds an emblem or a row of studs. Colours are palette names in the Panels
 * table, looked up while drawing. Halves that must look alike share a table entry or have entries
 * with equal values.
 */
#include "Cat.h"
#include "Catalogue.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

constexpr int PW = 113, PH = 55; // one half of a panel
// Mask colour: PaintPart looks only at whether a mask pixel is opaque, and the ramp supplies the
// visible colours.
constexpr Rgba On{255, 255, 255, 255};

// Fifteen framed panels, each cut into a top half (an emblem on its panel's colour) and a bottom
// half (the same colour, with a row of studs). The game accepts some halves in each other's
// places, so those are drawn identical: tops 2 and 11, tops 4 and 10, bottoms 4 and 10, 5 and
// 8, 6 and 9. Every other half matches only its own panel.
struct PanelLook {
    // Palette names for the two ends of the background blend, which runs from light at the top of
    // the whole panel to mid at the bottom.
    const char* light;
    const char* mid;
    int studs;
};
// Entries 4 and 10, 5 and 8, and 6 and 9 must stay equal in all three values, because bottoms are
// drawn straight from them.
constexpr PanelLook Panels[15] = {
    {"teal0", "teal1", 1}, {"rose0", "rose1", 2}, {"grass0", "grass1", 3}, {"gold0", "gold1", 4}, {"blue0", "blue1", 5},
    {"plum0", "plum1", 6}, {"sand0", "sand1", 7}, {"orange0", "orange1", 1}, {"plum0", "plum1", 6}, {"sand0", "sand1", 7},
    {"blue0", "blue1", 5}, {"grass0", "grass1", 2}, {"dusk0", "plum1", 3}, {"stone0", "stone1", 4}, {"red0", "red1", 5},
};

void Frame(Canvas& c, const Palette& p, bool top, const PanelLook& look) {
    for (int y = 0; y < PH; ++y)
        for (int x = 0; x < PW; ++x) {
            // The side where the halves meet gets no rim or ink, so a joined pair reads as one
            // frame.
            bool rim = x < 3 || x >= PW - 3 || (top ? y < 3 : y >= PH - 3);
            bool edge = x == 0 || x == PW - 1 || (top ? y == 0 : y == PH - 1);
            // The blend runs over both halves: the top ends at 54/110 and the bottom starts at
            // 55/110, so no step shows at the cut.
            double t = (top ? y : y + PH) / double(2 * PH);
            c.set(x, y, edge ? p["ink"] : rim ? p["gold1"] : Mix(p[look.light], p[look.mid], x, y, t));
        }
}

void Emblem(Canvas& c, const ArtKit& kit, int which) {
    const Palette& p = kit.palette;
    Rgba ink = p["ink"];
    // Shapes gathered in one mask get one common outline, while separate calls put an ink line
    // between them. Later calls cover earlier ones.
    auto part = [&](const Canvas& m, const char* a, const char* b, const char* d) { PaintPart(c, m, {p[a], p[b], p[d]}, ink); };
    Canvas m(PW, PH), n(PW, PH);
    const double cx = PW / 2.0, cy = 30;
    switch (which) {
    case 0: // the bell
        // The bell widens with the square of the row: 12 pixels at the top row and 40 at the last,
        // y = 29.
        for (int y = 0; y < 30; ++y) m.fillRect(static_cast<int>(cx - 6 - y * y / 60.0), 14 + y, static_cast<int>(12 + y * y / 30.0), 1, On);
        part(m, "gold0", "gold1", "gold2");
        break;
    case 1: c.draw(kit.icons["candle"].scaled(3), static_cast<int>(cx - 12), 12); break;
    case 2: // a tree with apples
        m.fillRect(static_cast<int>(cx - 4), 34, 8, 21, On);
        part(m, "wood0", "wood1", "wood2");
        n.fillEllipse(cx, 24, 22, 16, On);
        part(n, "grass0", "grass2", "grass3");
        // The apples are single pixels set after the crown, which would otherwise cover them.
        c.set(static_cast<int>(cx - 8), 22, p["red0"]);
        c.set(static_cast<int>(cx + 9), 26, p["red0"]);
        break;
    case 3: c.draw(kit.icons["drop"].scaled(3), static_cast<int>(cx - 16), 10); break;
    case 4: // a star
        for (int k = 0; k < 5; ++k) {
            // Starts at minus a quarter turn, which is straight up because y grows downward, then
            // steps by 72 degrees.
            double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
            m.fillCapsule(cx, cy, cx + std::cos(a) * 18, cy + std::sin(a) * 18, 4, On);
        }
        part(m, "white", "gold0", "gold1");
        break;
    case 5: // the moon
        m.fillEllipse(cx, cy, 17, 17, On);
        // Cuts a circle of radius 15, centred 9 right and 5 up, out of the disc and leaves a
        // crescent at the lower left. The cut comes before painting so that the inner curve gets
        // its own outline and shading.
        for (int y = 0; y < PH; ++y)
            for (int x = 0; x < PW; ++x)
                if (std::hypot(x + 0.5 - cx - 9, y + 0.5 - cy + 5) < 15) m.set(x, y, Clear);
        part(m, "white", "cream", "sand1");
        break;
    case 6: // the sun
        // The rays go first so that the disc hides where they meet.
        for (int k = 0; k < 8; ++k) {
            double a = k * std::numbers::pi / 4;
            n.fillCapsule(cx, cy, cx + std::cos(a) * 21, cy + std::sin(a) * 21, 2, On);
        }
        part(n, "gold0", "orange0", "orange1");
        m.fillEllipse(cx, cy, 13, 13, On);
        part(m, "white", "gold0", "gold1");
        break;
    case 7: c.draw(kit.icons["potion"].scaled(3), static_cast<int>(cx - 21), 8); break;
    case 8: // a flower
        for (int k = 0; k < 6; ++k) {
            double a = k * std::numbers::pi / 3;
            // A new mask for each petal keeps an ink line between neighbours.
            Canvas petal(PW, PH);
            petal.fillEllipse(cx + std::cos(a) * 10, cy + std::sin(a) * 10, 7, 7, On);
            part(petal, "rose0", "rose1", "plum1");
        }
        m.fillEllipse(cx, cy, 6, 6, On);
        part(m, "gold0", "gold1", "gold2");
        break;
    case 9: c.draw(kit.icons["heart"].scaled(3), static_cast<int>(cx - 19), 12); break;
    case 12: c.draw(kit.icons["glint"].scaled(5), static_cast<int>(cx - 17), 12); break;
    case 13: // a sword
        m.fillCapsule(cx - 26, cy + 8, cx + 26, cy - 8, 3, On);
        part(m, "white", "stone0", "stone2");
        n.fillCapsule(cx - 18, cy - 2, cx - 14, cy + 12, 2.5, On);
        part(n, "gold0", "gold1", "gold2");
        break;
    // Reached only for panel 14, since EmblemFor turns 10 and 11 into 4 and 2.
    default: { // the cat's face
        Canvas cat(48, 40);
        DrawCat(cat, 24, 38, Facing::Down, 0, p);
        // The enlarged face is 64 pixels wide, so cx - 32 centres it.
        Canvas face = cat.crop(8, 4, 32, 28).scaled(2);
        c.draw(face, static_cast<int>(cx - 32), 0);
        break;
    }
    }
}

// Tops 2 and 11 are alike, and tops 4 and 10.
int EmblemFor(int panel) { return panel == 11 ? 2 : panel == 10 ? 4 : panel; }

Canvas Halves(const ArtKit& kit, bool top) {
    Sheet sheet(PW, PH, 15, 15);
    for (int i = 0; i < 15; ++i) {
        Canvas c(PW, PH);
        // Only tops go through EmblemFor. Panel 11 borrows the top of panel 2 but keeps its own
        // bottom, with 2 studs against 3.
        const PanelLook& look = Panels[top ? EmblemFor(i) : i];
        Frame(c, kit.palette, top, look);
        if (top) {
            Emblem(c, kit, EmblemFor(i));
        } else {
            int n = look.studs;
            for (int k = 0; k < n; ++k) {
                Canvas stud(PW, PH);
                // Centres the row at a spacing of 12: three studs sit at -12, 0 and 12, two at -6
                // and 6.
                stud.fillEllipse(PW / 2.0 + (k - (n - 1) / 2.0) * 12, 28, 4, 4, On);
                PaintPart(c, stud, {kit.palette["gold0"], kit.palette["gold1"], kit.palette["gold2"]}, kit.palette["ink"]);
            }
        }
        sheet.put(i, c);
    }
    return sheet.canvas();
}

} // namespace

void AddPuzzleSheets(std::vector<ArtOutput>& out) {
    out.push_back({"top", PW, PH, 15, 15, "sprite", "picture puzzle, the panels' top halves: an emblem on the panel's colour", false,
                   [](const ArtKit& k, Rng&) { return Halves(k, true); }});
    out.push_back({"bottom", PW, PH, 15, 15, "sprite", "picture puzzle, the panels' bottom halves: the panel's colour and its studs", false,
                   [](const ArtKit& k, Rng&) { return Halves(k, false); }});
}

} // namespace tarvek
