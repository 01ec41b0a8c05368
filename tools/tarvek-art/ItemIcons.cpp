/*
 * Draws the item icons, each on its own 32 x 32 canvas, and the two-frame lever. A small function
 * per icon works through an IconPainter: a shape starts as a fresh mask and is then painted over
 * what is already there, so the order of the calls is the order of the layers. AddItemIcons pairs
 * those functions with picture names and wraps them as outputs, which draw nothing until their
 * draw function is called. Colours are given by palette name and looked up only at that point.
 */
#include "Catalogue.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

constexpr int S = 32;
// The colour masks are filled with. It marks which pixels belong to a shape; the icon's own
// colours come from the names handed to paint.
constexpr Rgba On{255, 255, 255, 255};

// One icon: shapes filled with three-step ramps, lit from the upper left and outlined.
class IconPainter {
public:
    IconPainter(const Palette& p) : p_(p), c_(S, S) {}
    Canvas mask() const { return Canvas(S, S); }
    // a, b and d are palette names in the ramp's order, and "ink" goes along for the outline. A
    // name the palette lacks still compiles and throws only when the icon is drawn.
    void paint(const Canvas& m, const char* a, const char* b, const char* d) { PaintPart(c_, m, {p_[a], p_[b], p_[d]}, p_["ink"]); }
    void ellipse(double x, double y, double rx, double ry, const char* a, const char* b, const char* d) {
        Canvas m = mask();
        m.fillEllipse(x, y, rx, ry, On);
        paint(m, a, b, d);
    }
    void rect(int x, int y, int w, int h, const char* a, const char* b, const char* d) {
        Canvas m = mask();
        m.fillRect(x, y, w, h, On);
        paint(m, a, b, d);
    }
    // r is the capsule's radius, so a stroke with r 2 is about four pixels thick.
    void stroke(double x1, double y1, double x2, double y2, double r, const char* a, const char* b, const char* d) {
        Canvas m = mask();
        m.fillCapsule(x1, y1, x2, y2, r, On);
        paint(m, a, b, d);
    }
    // Sets one pixel directly, with no mask, ramp or outline. A glint must therefore come after
    // the shape it sits on.
    void dot(int x, int y, const char* colour) { c_.set(x, y, p_[colour]); }
    // Built from the top down: the round body spans y 11 to 29 and overlaps the neck, whose last
    // row is 13, so no gap shows between them. The label starts at y 18, clear of the glints at 15
    // and 16.
    void bottle(const char* a, const char* b, const char* d, bool label) {
        rect(13, 4, 6, 4, "wood0", "wood1", "wood2");
        rect(12, 8, 8, 6, "teal0", "teal0", "teal1");
        ellipse(16, 20, 9, 9, a, b, d);
        dot(11, 16, "white");
        dot(12, 15, "white");
        if (label) rect(11, 18, 10, 5, "cream", "cream", "sand1");
    }
    Canvas done() { return c_; }

private:
    const Palette& p_;
    Canvas c_;
};

using Draw = void (*)(IconPainter&);

void Sword(IconPainter& d) {
    d.stroke(8, 24, 24, 8, 2, "white", "stone0", "stone2");
    // The guard runs along (6, 6) and the blade along (16, -16), so they cross at a right angle,
    // and the guard's middle (9, 23) lies on the blade's line x + y = 32.
    d.stroke(6, 20, 12, 26, 1.4, "gold0", "gold1", "gold2");
    d.stroke(5, 27, 8, 24, 1.6, "wood0", "wood1", "wood2");
}
void Shield(IconPainter& d) {
    Canvas m = d.mask();
    for (int y = 5; y < 28; ++y) {
        // Ten pixels either side down to y 16, then 0.8 less per row: at y 27 half is 10 - 8.8 =
        // 1.2, a strip two pixels wide from x 14. The rows share one mask, so they are painted as
        // a single shape.
        double half = y < 16 ? 10 : 10 - (y - 16) * 0.8;
        m.fillRect(static_cast<int>(16 - half), y, static_cast<int>(2 * half), 1, On);
    }
    d.paint(m, "blue0", "blue1", "blue2");
    d.stroke(16, 8, 16, 24, 1.2, "gold0", "gold1", "gold2");
    d.stroke(9, 13, 23, 13, 1.2, "gold0", "gold1", "gold2");
}
// The temple's Sun Blade: a longer, golden blade with a sun on its guard, told apart from the
// town's sword at a glance.
void SunBlade(IconPainter& d) {
    d.stroke(9, 23, 27, 5, 2.4, "gold0", "gold1", "gold2");
    d.stroke(6, 19, 13, 26, 1.4, "red0", "red1", "red2");
    d.ellipse(9.5, 22.5, 3, 3, "gold0", "gold1", "gold2");
    d.stroke(4, 28, 7, 25, 1.6, "wood0", "wood1", "wood2");
}
// The Mirror Shield: round and silver, with a bright glint.
void MirrorShield(IconPainter& d) {
    d.ellipse(16, 16, 12, 12, "stone0", "stone1", "stone2");
    d.ellipse(16, 16, 8, 8, "white", "stone0", "stone1");
    d.dot(12, 11, "white");
    d.dot(13, 12, "white");
    d.dot(12, 12, "white");
}
void Helmet(IconPainter& d) {
    d.ellipse(16, 17, 11, 10, "stone0", "stone1", "stone2");
    d.rect(5, 18, 22, 6, "stone1", "stone2", "stone3");
    d.stroke(16, 6, 16, 2, 1.5, "red0", "red1", "red2");
}
void Armour(IconPainter& d) {
    d.rect(8, 9, 16, 18, "stone0", "stone1", "stone2");
    d.ellipse(8, 11, 4, 4, "stone0", "stone1", "stone2");
    d.ellipse(24, 11, 4, 4, "stone0", "stone1", "stone2");
    d.rect(10, 19, 12, 2, "gold0", "gold1", "gold2");
}
void HealingPotion(IconPainter& d) { d.bottle("red0", "red1", "red2", false); }
void MagicPotion(IconPainter& d) { d.bottle("blue0", "blue1", "blue2", false); }
void Cider(IconPainter& d) { d.bottle("gold0", "gold1", "gold2", true); }
void Vinegar(IconPainter& d) { d.bottle("grass0", "grass2", "grass3", true); }
void BakingSoda(IconPainter& d) {
    d.ellipse(16, 20, 10, 9, "cream", "sand0", "sand1");
    d.stroke(11, 10, 21, 10, 2.5, "sand0", "sand1", "sand2");
    d.stroke(16, 8, 16, 12, 1, "red0", "red1", "red2");
    d.dot(14, 20, "white");
    d.dot(18, 22, "white");
}
void Petals(IconPainter& d) {
    for (int k = 0; k < 5; ++k) {
        // The petals stand 72 degrees apart, and the quarter turn taken off puts the first one at
        // (16, 8), straight above the middle.
        double a = k * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        d.ellipse(16 + std::cos(a) * 7, 15 + std::sin(a) * 7, 5, 5, "rose0", "rose1", "plum1");
    }
    // The petals reach to 7 - 5 = 2 pixels from the middle, so this disc of radius 3.5 has to come
    // after them to cover their inner ends.
    d.ellipse(16, 15, 3.5, 3.5, "gold0", "gold1", "gold2");
    d.stroke(16, 22, 18, 29, 1, "grass1", "grass2", "grass3");
}
void Incense(IconPainter& d) {
    d.stroke(9, 27, 21, 9, 1.4, "red0", "red1", "red2");
    d.stroke(7, 28, 11, 25, 1.3, "wood0", "wood1", "wood2");
    d.ellipse(23, 7, 2, 2, "gold0", "orange0", "orange1");
    for (int k = 0; k < 5; ++k) d.dot(24 + (k % 2), 4 - k / 2 + k, "stone1");
}
void Candle(IconPainter& d) {
    d.rect(11, 12, 10, 15, "cream", "sand0", "sand1");
    d.ellipse(16, 27, 9, 3, "gold0", "gold1", "gold2");
    d.ellipse(16, 7, 2.5, 4, "gold0", "orange0", "orange1");
}
void Book(IconPainter& d) {
    d.rect(7, 6, 18, 22, "red0", "red1", "red2");
    d.rect(21, 7, 3, 20, "cream", "cream", "sand1");
    d.rect(11, 11, 8, 3, "gold0", "gold1", "gold2");
}
void Letter(IconPainter& d) {
    d.rect(5, 9, 22, 15, "cream", "sand0", "sand1");
    d.stroke(6, 10, 16, 17, 0.6, "sand2", "sand2", "sand2");
    d.stroke(26, 10, 16, 17, 0.6, "sand2", "sand2", "sand2");
    d.ellipse(16, 18, 3, 3, "red0", "red1", "red2");
}
void FireSpell(IconPainter& d) {
    d.ellipse(16, 19, 9, 9, "orange0", "orange1", "red1");
    d.ellipse(16, 11, 4, 7, "orange0", "orange1", "red1");
    d.ellipse(16, 19, 4.5, 5, "white", "gold0", "gold0");
}
void HealSpell(IconPainter& d) {
    d.stroke(16, 5, 16, 27, 2.5, "grass0", "grass1", "grass3");
    d.stroke(5, 16, 27, 16, 2.5, "grass0", "grass1", "grass3");
    d.ellipse(16, 16, 4, 4, "white", "grass0", "grass1");
}
void Pouch(IconPainter& d) {
    d.ellipse(16, 20, 10, 9, "wood0", "wood1", "wood2");
    d.stroke(12, 10, 20, 10, 2, "wood1", "wood2", "ink");
    d.ellipse(10, 27, 3, 2.5, "stone0", "stone1", "stone2");
    d.ellipse(22, 27, 3, 2.5, "stone0", "stone1", "stone2");
}
void Key(IconPainter& d) {
    Canvas ring = d.mask();
    ring.fillEllipse(10, 11, 6, 6, On);
    // The hole is cut from the mask before painting, so it gets no fill of its own. Distances are
    // taken from pixel centres: (12, 11) lies 2.55 from the middle and is cleared, (13, 11) lies
    // 3.54 away and stays.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (std::hypot(x + 0.5 - 10, y + 0.5 - 11) < 3) ring.set(x, y, Clear);
    d.paint(ring, "gold0", "gold1", "gold2");
    d.stroke(14, 15, 26, 27, 1.6, "gold0", "gold1", "gold2");
    d.stroke(22, 23, 19, 26, 1.2, "gold0", "gold1", "gold2");
    d.stroke(25, 26, 22, 29, 1.2, "gold0", "gold1", "gold2");
}
void Lever(IconPainter& d, bool on) {
    d.rect(9, 20, 14, 8, "stone0", "stone1", "stone2");
    // The knob stands 8 pixels right or left of the foot at x 16, so both the lean and the colour
    // tell the state.
    double ex = on ? 24 : 8;
    d.stroke(16, 22, ex, 7, 1.4, "wood0", "wood1", "wood2");
    if (on) d.ellipse(ex, 7, 3, 3, "grass0", "grass1", "grass3");
    else d.ellipse(ex, 7, 3, 3, "red0", "red1", "red2");
}
// The picture puzzle's cursor: a little sword pointing at the piece below it.
void PuzzleCursor(IconPainter& d) {
    d.stroke(16, 4, 16, 22, 2, "white", "stone0", "stone2");
    d.stroke(10, 8, 22, 8, 1.4, "gold0", "gold1", "gold2");
    d.stroke(16, 2, 16, 6, 1.6, "wood0", "wood1", "wood2");
}

ArtOutput IconOutput(std::string name, std::string note, Draw draw) {
    return {std::move(name), S, S, 1, 1, "sprite", std::move(note), false, [draw](const ArtKit& kit, Rng&) {
                IconPainter d(kit.palette);
                draw(d);
                return d.done();
            }};
}

} // namespace

void AddItemIcons(std::vector<ArtOutput>& out) {
    // A new icon needs its function and a row here. The string is the picture's name, which --only
    // and the PNG file use.
    const std::pair<const char*, Draw> icons[] = {
        {"icon_sword", Sword},       {"icon_shield", Shield},     {"icon_helmet", Helmet},   {"icon_armour", Armour},
        {"icon_healing", HealingPotion}, {"icon_magic", MagicPotion}, {"icon_cider", Cider}, {"icon_vinegar", Vinegar},
        {"icon_soda", BakingSoda},   {"icon_petals", Petals},     {"icon_incense", Incense}, {"icon_candle", Candle},
        {"icon_book", Book},         {"icon_letter", Letter},     {"icon_firebolt", FireSpell}, {"icon_heal", HealSpell},
        {"icon_pouch", Pouch},       {"icon_key", Key},           {"swrdcurs", PuzzleCursor},
        {"icon_sunblade", SunBlade}, {"icon_mirrorshield", MirrorShield},
    };
    for (const auto& [name, draw] : icons) out.push_back(IconOutput(name, "a 32 x 32 item icon on the key", draw));
    out.push_back({"lever", S, S, 2, 2, "sprite", "a lever: 0 on, 1 off", false, [](const ArtKit& kit, Rng&) {
                       Sheet sheet(S, S, 2, 2);
                       for (int f = 0; f < 2; ++f) {
                           IconPainter d(kit.palette);
                           // Frame 0 has to be the on position, because the note promises that
                           // order to whoever reads the manifest.
                           Lever(d, f == 0);
                           sheet.put(f, d.done());
                       }
                       return sheet.canvas();
                   }});
}

} // namespace tarvek
