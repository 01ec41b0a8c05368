/*
 * Draws the interface pictures: the turning-sword cursor, framed panels, status-bar icons, a
 * letter and the prompt buttons. AddInterfacePictures draws nothing itself; it appends entries
 * that pair a name and frame layout with a function, and the drawing happens when that function is
 * later called with an ArtKit. Most shapes start as an opaque mask on a scratch canvas, which
 * PaintPart takes together with a palette ramp and the picture to paint on. Parts go down in
 * sequence, so the order of the calls decides what overlaps what.
 */
#include "Catalogue.h"
#include "Panel.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

constexpr Rgba MaskOn{255, 255, 255, 255};

// The menu cursor: a sword pointing at the entry, turning about its blade.
Canvas SpinSword(const ArtKit& kit) {
    // These sizes are repeated in the spinsword entry of AddInterfacePictures and must change
    // together with it. One row holds all 16 frames, giving a sheet of 768 x 24.
    const int n = 16, w = 48, h = 24;
    Sheet sheet(w, h, n, n);
    const Palette& p = kit.palette;
    Rgba ink = p["ink"];
    for (int f = 0; f < n; ++f) {
        // Steps of 22.5 degrees; frame 16 would equal frame 0, so the cycle closes without a jump.
        double turn = f * 2 * std::numbers::pi / n;
        // How much of the flat side is seen: 1 broadside, about 0 edge-on. The blade's half-width
        // follows it from 2.8 down to 0.6, so the edge-on sword keeps a thin blade.
        double face = std::abs(std::cos(turn));
        bool front = std::cos(turn) >= 0;
        Canvas c(w, h);
        double cy = h / 2.0;
        Canvas grip(w, h), pommel(w, h), guard(w, h), blade(w, h);
        grip.fillCapsule(6, cy, 12, cy, 1.6, MaskOn);
        pommel.fillEllipse(4.5, cy, 2.3, 2.3, MaskOn);
        guard.fillCapsule(14, cy - 1 - 5.5 * face, 14, cy + 1 + 5.5 * face, 1.5, MaskOn);
        double half = 0.6 + 2.2 * face;
        for (int x = 15; x < 44; ++x) {
            // The last five columns narrow to a point, from 5/6 at x = 39 to 1/6 at x = 43.
            // Edge-on, the tip's height rounds to 0, and the minimum of 1 below keeps it from
            // vanishing.
            double taper = x > 38 ? (44.0 - x) / 6.0 : 1.0;
            blade.fillRect(x, static_cast<int>(std::lround(cy - half * taper)), 1,
                           std::max(1, static_cast<int>(std::lround(2 * half * taper))), MaskOn);
        }
        // The blade goes first so that the guard, centred at x = 14, covers its root at x = 15.
        // The back uses a ramp one shade further down.
        PaintPart(c, blade, front ? std::vector<Rgba>{p["white"], p["stone0"], p["stone1"]}
                                  : std::vector<Rgba>{p["stone0"], p["stone1"], p["stone2"]}, ink);
        PaintPart(c, grip, {p["wood0"], p["wood1"], p["wood2"]}, ink);
        PaintPart(c, guard, {p["gold0"], p["gold1"], p["gold2"]}, ink);
        PaintPart(c, pommel, {p["gold0"], p["gold1"], p["gold2"]}, ink);
        // The glint runs along the blade as it turns.
        int gx = 17 + (f * 27) / n;
        // Skips only the edge-on frames 4 and 12. In frame 15 gx is 42, so the second pixel lands
        // on 43, the blade's last column.
        if (face > 0.3) {
            c.set(gx, static_cast<int>(cy) - 1, p["white"]);
            c.set(gx + 1, static_cast<int>(cy) - 1, p["white"]);
        }
        // The two broadside frames, half a turn apart, get a sparkle just past the tip. The 8 is n
        // / 2 and has to follow n.
        if (f == 0 || f == 8) {
            c.set(45, static_cast<int>(cy), p["gold0"]);
            c.set(46, static_cast<int>(cy), p["white"]);
        }
        sheet.put(f, c);
    }
    return sheet.canvas();
}

Canvas Panel(const ArtKit& kit, int w, int h, int frame) {
    Canvas c(w, h);
    DrawPanel(c, 0, 0, w, h, kit.palette, frame);
    return c;
}

Canvas HitPoints(const ArtKit& kit) {
    Canvas c(48, 48);
    c.draw(kit.icons["heart"].scaled(2), 10, 0);
    c.draw(kit.icons["drop"].scaled(2), 12, 21);
    return c;
}

Canvas Coins(const ArtKit& kit) {
    const Palette& p = kit.palette;
    Canvas c(48, 32);
    std::vector<Rgba> gold{p["gold0"], p["gold1"], p["gold2"]};
    // A small heap: back row first, then the front coins over it.
    const double coins[][3] = {{14, 14, 0}, {26, 12, 0}, {36, 16, 0}, {10, 22, 0}, {22, 21, 0}, {33, 24, 0}, {20, 6, 0}};
    // Each coin has a mask of its own; on a shared one, overlapping coins would merge into a
    // single shape.
    for (const auto& k : coins) {
        Canvas m(48, 32);
        m.fillEllipse(k[0], k[1], 7, 4.5, MaskOn);
        PaintPart(c, m, gold, p["ink"]);
        Canvas face(48, 32);
        face.fillEllipse(k[0] - 0.5, k[1] - 0.5, 3.5, 2, MaskOn);
        PaintPart(c, face, {p["gold1"], p["gold0"], p["gold0"]}, p["ink"], false);
    }
    // Set after the loop so no coin covers them: each lies two pixels left of and above a coin's
    // centre, (20, 6) and (14, 14).
    c.set(18, 4, p["white"]);
    c.set(12, 12, p["white"]);
    return c;
}

Canvas ToolBox(const ArtKit& kit) { return Panel(kit, 36, 36, 2); }

Canvas ShadowBlob(const ArtKit& kit) {
    Canvas c(32, 12);
    Canvas m(32, 12);
    // The ellipse is only a stencil: of its pixels, those with an odd x + y are drawn, so (17, 6)
    // is and (16, 6) is not.
    m.fillEllipse(16, 6, 14, 5, MaskOn);
    // Half the pixels, so the ground shows through when the key is applied.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 32; ++x)
            if (m.get(x, y).opaque() && ((x + y) & 1)) c.set(x, y, kit.palette["night1"]);
    return c;
}

Canvas Letter(const ArtKit& kit, Rng& rng) {
    const int w = 420, h = 300;
    Canvas c(w, h);
    DrawParchment(c, 0, 0, w, h, kit.palette, rng.next());
    const char* lines[] = {"ZORVANE,",
                           "",
                           "THE MONKS ARE NOT GONE. VEDIZAZA",
                           "CHAINED THEM TO HIS BURNING",
                           "MACHINE, DOWN BEYOND THE LIBRARY.",
                           "ITS DOORS OPEN WHEN IT FEEDS.",
                           "STRIKE IT THEN, AND STRIKE HARD.",
                           "",
                           "THE PRINCESS IS HELD PAST IT.",
                           "",
                           "  - BROTHER OSWIN, WHO STAYED"};
    // Empty strings still advance y, which makes the paragraph gaps. Eleven lines put the last at
    // y = 248, and its 14-pixel letters end at 262, inside the 300-pixel sheet.
    int y = 28;
    for (const char* line : lines) {
        kit.font.draw(c, 30, y, line, 2, kit.palette["wood2"]);
        y += 22;
    }
    // A red wax seal in the lower right corner.
    Canvas seal(w, h);
    seal.fillEllipse(370, 252, 18, 16, MaskOn);
    PaintPart(c, seal, {kit.palette["red0"], kit.palette["red1"], kit.palette["red2"]}, kit.palette["ink"]);
    kit.font.draw(c, 366, 245, "Z", 2, kit.palette["red2"]);
    return c;
}

// A button of the yes/no prompt: a small panel with its word in grey; lit gold with a thicker rim
// while the cursor is on it, pressed in while clicked.
Canvas PromptButton(const ArtKit& kit, const std::string& word, int look) {
    const int w = 96, h = 36;
    Canvas c(w, h);
    DrawPanel(c, 0, 0, w, h, kit.palette, look == 0 ? 2 : 3);
    const Rgba colour = look == 0 ? kit.palette["stone1"] : look == 1 ? kit.palette["gold0"] : kit.palette["orange1"];
    const int dy = look == 2 ? 1 : 0;
    // The 14-pixel text starts at y = 11 in the 36-pixel button, or at 12 when pressed.
    kit.font.drawCentred(c, w / 2, (h - kit.font.height(2)) / 2 + dy, word, 2, colour, kit.palette["ink"]);
    return c;
}

// A hand-drawn icon, doubled, on a keyed picture of its own size.
ArtOutput Icon(std::string name, int w, int h, std::string note, std::string grid, int x, int y) {
    // Captures by value because the function runs after Icon has returned, when references to its
    // parameters would dangle.
    return OneFrame(std::move(name), w, h, std::move(note), [w, h, grid, x, y](const ArtKit& k, Rng&) {
        Canvas c(w, h);
        c.draw(k.icons[grid].scaled(2), x, y);
        return c;
    });
}

} // namespace

// Each size given here must match the canvas its function returns, since the sheet is cut into
// frames by the entry's numbers.
void AddInterfacePictures(std::vector<ArtOutput>& out) {
    out.push_back({"spinsword", 48, 24, 16, 16, "sprite", "menu cursor: a sword turning about its blade, drawn centred", false,
                   [](const ArtKit& kit, Rng&) { return SpinSword(kit); }});
    out.push_back(OneFrame("textbox", 600, 120, "dialogue box; text from +17, +20", [](const ArtKit& k, Rng&) { return Panel(k, 600, 120, 3); }));
    out.push_back(OneFrame("box01", 330, 36, "status message box at (155, 18)", [](const ArtKit& k, Rng&) { return Panel(k, 330, 36, 2); }));
    out.push_back(OneFrame("tool01", 36, 36, "tool box at (10, 68); the icon goes at +1, +2", [](const ArtKit& k, Rng&) { return ToolBox(k); }));
    out.push_back(OneFrame("hpoints", 48, 48, "status bar: heart (hit points) over a drop (magic)", [](const ArtKit& k, Rng&) { return HitPoints(k); }));
    out.push_back(OneFrame("gold", 48, 32, "status bar: a heap of coins", [](const ArtKit& k, Rng&) { return Coins(k); }));
    out.push_back(Icon("potione", 32, 32, "the brewed potion, carried over the head", "potion", 2, 5));
    out.push_back(OneFrame("Shadow", 32, 12, "a dithered ground shadow", [](const ArtKit& k, Rng&) { return ShadowBlob(k); }));
    out.push_back(Icon("default", 16, 16, "held-weapon overlay: a glint on the blade", "glint", 1, 1));
    out.push_back(OneFrame("letter", 420, 300, "the monk's letter, drawn centred", Letter));
    // The yes/no prompt's buttons: as shown, under the cursor, clicked.
    for (const char* word : {"YES", "NO", "OK"}) {
        // The std::string makes this compare text; two plain char pointers would compare
        // addresses. "YES" yields promptyes, promptyesover and promptyesdown.
        const std::string lower = word == std::string("YES") ? "yes" : word == std::string("NO") ? "no" : "ok";
        const char* looks[] = {"", "over", "down"};
        for (int look = 0; look < 3; ++look)
            out.push_back(OneFrame("prompt" + lower + looks[look], 96, 36, std::string("yes/no prompt button ") + word,
                                 [word, look](const ArtKit& k, Rng&) { return PromptButton(k, word, look); }));
    }
}

} // namespace tarvek
