/*
 * Lays out three tile sheets and paints them. A layout function adds named painters to a
 * TileLayout, which gives them grid cells in the order they are added. TileSheet runs that
 * function once for the sheet's size and index, then again inside the stored draw function, where
 * each entry paints a canvas of its own that is copied to its cell. Most prop painters work from
 * back to front: ground, shadow, mask canvases coloured by PaintPart, then single pixels on top,
 * so the order of calls decides what covers what. One TilePainter serves all entries of a sheet,
 * so they share its ground fields.
 */
#include "Catalogue.h"
#include "TilePainter.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

// Side of a cell in pixels. Many painters also use literal coordinates that assume 32, so changing
// this constant alone would not rescale them.
constexpr int T = 32;
// Marks a pixel as belonging to a mask. The colour itself does not reach the sheet: masks are
// handed to PaintPart with a ramp, or are tested with opaque() as a stencil.
constexpr Rgba MaskOn{255, 255, 255, 255};
constexpr int Columns = 16;

// One named tile (or a block of tiles) of a sheet and the painter that draws it into a canvas of
// its own size.
struct TileEntry {
    std::string name;
    // All four are counted in cells, not pixels; TileSheet multiplies them by T when it makes the
    // entry's canvas and places it.
    int col, row, w, h;
    std::function<void(Canvas&, const TilePainter&)> paint;
};

// Packs entries left to right in rows of 16 cells. Blocks of mixed height share a row, and the
// space below a shorter block stays empty.
class TileLayout {
public:
    void add(std::string name, std::function<void(Canvas&, const TilePainter&)> paint, int w = 1, int h = 1) {
        // An entry that would cross the right edge moves to the first row below everything placed
        // so far. In the outdoor sheet the trees' row is full once roof_ridge_l takes column 15,
        // so roof_ridge_m goes to column 0, three rows down, clear of the 3-cell-high trees. An
        // entry must be no wider than 16 cells, because wrapping cannot make more room.
        if (col_ + w > Columns) { col_ = 0; row_ = nextRow_; }
        entries_.push_back({std::move(name), col_, row_, w, h, std::move(paint)});
        // The maximum matters when a low entry follows a tall one: a 1-high roof piece beside a
        // 3-high tree must not pull the next row up into the tree.
        nextRow_ = std::max(nextRow_, row_ + h);
        col_ += w;
    }
    // Starts the next group on a fresh row.
    void newRow() {
        // At column 0 the current row is still unused, so nothing moves and repeated calls leave
        // no blank rows.
        if (col_ > 0) { col_ = 0; row_ = nextRow_; }
    }
    // Height of the sheet in cells. nextRow_ already lies below the tallest entry, so a partly
    // filled last row is counted too.
    int rows() const { return nextRow_; }
    const std::vector<TileEntry>& entries() const { return entries_; }

private:
    std::vector<TileEntry> entries_;
    // The next free cell is (col_, row_). After a full row col_ stays at 16, and the next add() or
    // newRow() does the wrapping.
    int col_ = 0, row_ = 0, nextRow_ = 0;
};

// Writes the highest bit first, so the digits read upper left, upper right, lower left, lower
// right, as in Corners: 10 gives "1010", the second ground at both left corners.
std::string Bits(int corners) {
    std::string s;
    for (int b = 3; b >= 0; --b) s += ((corners >> b) & 1) ? '1' : '0';
    return s;
}

// Looks up three palette colours by name and keeps their order, which is the order PaintPart
// receives them in.
std::vector<Rgba> Ramp(const Palette& p, const char* a, const char* b, const char* c) { return {p[a], p[b], p[c]}; }

// ---- Props -----------------------------------------------------------------------------------

void Bush(Canvas& c, const TilePainter& tp, bool burnable) {
    const Palette& p = tp.palette();
    // The shadow dithers what is already on the canvas, so it comes after the ground that OnGround
    // laid and before the bush that stands on it.
    tp.shadow(c, 18, 24, 13, 6);
    // The three ellipses go into one mask, so PaintPart treats them as a single leafy shape
    // instead of outlining each lobe.
    Canvas m(T, T);
    if (!burnable) {
        m.fillEllipse(16, 17, 12.5, 10.5, MaskOn);
        m.fillEllipse(10, 13, 6, 5, MaskOn);
        m.fillEllipse(21, 12, 6.5, 5.5, MaskOn);
        PaintPart(c, m, Ramp(p, "grass0", "grass2", "grass3"), p["ink"]);
        // Leaf clusters and a few berries.
        for (auto [x, y] : {std::pair{9, 15}, {15, 11}, {21, 16}, {13, 21}, {19, 22}, {24, 12}}) {
            c.set(x, y, p["grass3"]);
            c.set(x + 1, y, p["grass3"]);
            c.set(x, y - 1, p["grass1"]);
        }
        c.set(12, 17, p["red0"]);
        c.set(20, 19, p["red0"]);
        c.set(17, 13, p["grass0"]);
    } else {
        // A tangle of thorny vines, each arc drawn over the last.
        tp.shadow(c, 17, 25, 13, 5);
        // Every vine gets a fresh mask and its own PaintPart call. With one shared mask the arcs
        // would merge into a blob and lose the look of strands crossing.
        for (int v = 0; v < 7; ++v) {
            Canvas vine(T, T);
            // Even vines run right and odd ones left. Vine 1 has dir -1, x0 = 29 - 7 = 22 and span
            // 14 + 3 = 17, so it runs from x 22 to x 5.
            double x0 = 3 + (v * 11) % 19, dir = v % 2 ? -1 : 1, span = 14 + (v % 3) * 3, height = 12 + (v * 7) % 7;
            if (dir < 0) x0 = 29 - (v * 7) % 13;
            // Holds the end of the previous segment. The arc is half a sine wave from the ground
            // line at y 28 up and back, drawn as 12 short capsules that each start where the last
            // one stopped.
            double px = x0, py = 28;
            for (int k = 1; k <= 12; ++k) {
                double t = k / 12.0;
                double x = x0 + dir * span * t, y = 28 - std::sin(std::numbers::pi * t) * height;
                vine.fillCapsule(px, py, x, y, 1.2, MaskOn);
                px = x;
                py = y;
            }
            PaintPart(c, vine, Ramp(p, "plum0", "plum1", "plum2"), p["ink"]);
            // Thorns sit at steps 2, 5, 8 and 11 of the same curve. The formula repeats the one
            // above and has to change with it, or the thorns would float off the vine.
            for (int k = 2; k < 12; k += 3) {
                double t = k / 12.0;
                int x = static_cast<int>(x0 + dir * span * t), y = static_cast<int>(28 - std::sin(std::numbers::pi * t) * height);
                c.set(x, y - 2, p["sand0"]);
                c.set(x + 1, y - 3, p["ink"]);
            }
        }
        for (auto [x, y] : {std::pair{8, 18}, {22, 14}, {15, 10}, {25, 22}}) {
            c.set(x, y, p["wood0"]);
            c.set(x + 1, y, p["wood1"]);
            c.set(x, y + 1, p["wood1"]);
        }
    }
}

// Sets bare pixels without a mask or outline and lays no ground; OnGround has to fill the cell
// first.
void Stubble(Canvas& c, const TilePainter& tp) {
    const Palette& p = tp.palette();
    for (auto [x, y] : {std::pair{9, 20}, {13, 22}, {17, 19}, {21, 22}, {24, 20}, {12, 17}, {19, 16}}) {
        c.set(x, y, p["grass3"]);
        c.set(x, y - 1, p["grass2"]);
        c.set(x + 1, y, p["grass4"]);
    }
}

void Ash(Canvas& c, const TilePainter& tp) {
    const Palette& p = tp.palette();
    // The ellipse serves purely as a stencil here. It is not passed to PaintPart, so the ash has
    // no outline, and the pixels the dither skips let the ground show through.
    Canvas m(T, T);
    m.fillEllipse(16, 19, 11, 7, MaskOn);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            if (m.get(x, y).opaque() && DitherPick(x, y, 0.6)) c.set(x, y, (x * 3 + y) % 7 ? p["stone2"] : p["stone3"]);
    // Two last embers, set after the ash so that it does not cover them.
    c.set(14, 18, p["orange1"]);
    c.set(19, 20, p["red1"]);
}

// Thorns creeping low over the grass, to walk through at a price: low arcs of thorny vine in
// clumps, the grass trodden dark between them, so a patch of cells reads as one thicket.
void Thorns(Canvas& c, const TilePainter& tp) {
    const Palette& p = tp.palette();
    // Dithers darker grass over the whole cell rather than in a patch, so that neighbouring thorn
    // cells join without a visible border.
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            if (DitherPick(x, y, 0.3)) c.set(x, y, p["grass3"]);
    // Starting points of the seven arcs. Some arcs leave the cell: vine 2 starts at x 30 and runs
    // right by 14 to x 44, so Canvas has to accept coordinates beyond its edge.
    const std::pair<double, double> roots[] = {{1, 9}, {17, 5}, {30, 15}, {5, 23}, {19, 29}, {12, 17}, {26, 26}};
    for (int v = 0; v < 7; ++v) {
        Canvas vine(T, T);
        const double x0 = roots[v].first, y0 = roots[v].second;
        const double dir = v % 2 ? -1 : 1, span = 10 + (v % 3) * 2, height = 3 + (v % 2) * 2;
        // Point on the arc for t from 0 to 1. The strokes and the thorns both use it, which keeps
        // the thorns on their vine.
        auto at = [&](double t) { return std::pair{x0 + dir * span * t, y0 - std::sin(std::numbers::pi * t) * height}; };
        for (int k = 1; k <= 8; ++k) {
            auto [ax, ay] = at((k - 1) / 8.0);
            auto [bx, by] = at(k / 8.0);
            vine.fillCapsule(ax, ay, bx, by, 1.0, MaskOn);
        }
        PaintPart(c, vine, Ramp(p, "plum0", "plum1", "plum2"), p["ink"]);
        // Thorns at steps 1, 3, 5 and 7. Their tips lean alternately: right at 1 and 5, where k %
        // 4 is 1, and left at 3 and 7.
        for (int k = 1; k < 8; k += 2) {
            auto [x, y] = at(k / 8.0);
            const int px = static_cast<int>(x), py = static_cast<int>(y) - 2;
            c.set(px, py, p["sand0"]);
            c.set(px + (k % 4 == 1 ? 1 : -1), py - 1, p["ink"]);
        }
    }
}

void Leaves(Canvas& c, const TilePainter& tp, int frame) {
    const Palette& p = tp.palette();
    // Cut leaves fly out and settle.
    for (int k = 0; k < 8; ++k) {
        // Eight leaves stand evenly round a circle; the 0.3 turns them all a little so that none
        // points exactly along an axis.
        double a = k * 2 * std::numbers::pi / 8 + 0.3;
        // The ring widens by 3.5 pixels a frame, from 4 to 14.5 at frame 3, while the frame *
        // frame term pulls the leaves down by 0, 0.6, 2.4 and 5.4 pixels, like a fall gathering
        // speed. No ground is painted, so the frames can lie over any tile.
        double r = 4 + frame * 3.5;
        double x = 16 + r * std::cos(a), y = 16 + r * std::sin(a) * 0.8 + frame * frame * 0.6;
        Canvas m(T, T);
        m.fillEllipse(x, y, 2.2, 1.4, MaskOn);
        PaintPart(c, m, Ramp(p, "grass0", "grass1", "grass3"), p["ink"]);
    }
}

void Rock(Canvas& c, const TilePainter& tp, bool onGround) {
    const Palette& p = tp.palette();
    // The held version leaves out the shadow, and its layout entry lays no ground either, so the
    // rock can be shown away from the floor.
    if (onGround) tp.shadow(c, 18, 24, 12, 5);
    Canvas m(T, T);
    m.fillEllipse(16, 19, 11.5, 9, MaskOn);
    m.fillEllipse(13, 15, 7, 6, MaskOn);
    PaintPart(c, m, Ramp(p, "stone0", "stone1", "stone2"), p["ink"]);
    c.set(19, 15, p["stone2"]);
    c.set(20, 16, p["stone2"]);
    c.set(21, 17, p["stone2"]);
    c.set(11, 21, p["stone2"]);
    c.set(12, 21, p["stone2"]);
    // The highlight is set after PaintPart, which would otherwise paint over it.
    c.set(11, 12, p["white"]);
    c.set(12, 12, p["white"]);
}

void Pot(Canvas& c, const TilePainter& tp, bool onGround) {
    const Palette& p = tp.palette();
    if (onGround) tp.shadow(c, 18, 26, 10, 4);
    // Body and neck are separate masks so that each gets its own outline; the neck is painted
    // second and covers the top of the body where they meet.
    Canvas body(T, T), neck(T, T);
    body.fillEllipse(16, 19, 10, 9.5, MaskOn);
    neck.fillRect(11, 6, 10, 5, MaskOn);
    neck.fillEllipse(16, 6.5, 6.5, 2.2, MaskOn);
    PaintPart(c, body, Ramp(p, "orange0", "orange1", "red2"), p["ink"]);
    PaintPart(c, neck, Ramp(p, "orange0", "orange1", "red2"), p["ink"]);
    for (int x = 9; x < 24; ++x) c.set(x, 17, p["cream"]);
    for (int x = 9; x < 24; x += 3) c.set(x, 19, p["cream"]);
    c.set(10, 14, p["white"]);
    c.set(11, 13, p["white"]);
}

void Dust(Canvas& c, const TilePainter& tp, int frame) {
    const Palette& p = tp.palette();
    for (int k = 0; k < 6; ++k) {
        double a = k * 2 * std::numbers::pi / 6;
        double r = 5 + frame * 2.2;
        Canvas m(T, T);
        // Puffs shrink while they drift apart and rise: the radii go from 3.5 by 3 at frame 0 to
        // 1.5 by 1.2 at frame 4, the last one in the layout. By frame 7 the width would be 0 and
        // the height negative, so the animation cannot simply be lengthened.
        m.fillEllipse(16 + r * std::cos(a), 20 + r * 0.5 * std::sin(a) - frame, 3.5 - frame * 0.5, 3 - frame * 0.45, MaskOn);
        PaintPart(c, m, Ramp(p, "cream", "sand1", "sand2"), p["ink"]);
    }
}

void Shards(Canvas& c, const TilePainter& tp, int frame) {
    const Palette& p = tp.palette();
    for (int k = 0; k < 7; ++k) {
        double a = k * 2 * std::numbers::pi / 7 + 0.5;
        // The shards fly outward on a flattened ring, and adding the frame number to y makes them
        // sink one pixel a frame. As with the leaves, the cell has no ground.
        double r = 3 + frame * 3.5;
        double x = 16 + r * std::cos(a), y = 18 + r * 0.7 * std::sin(a) + frame;
        Canvas m(T, T);
        m.fillCapsule(x - 1.5, y, x + 1.5, y - 1, 1.3, MaskOn);
        PaintPart(c, m, Ramp(p, "orange0", "orange1", "red2"), p["ink"]);
    }
}

void Chasm(Canvas& c, const TilePainter& tp) {
    // The blend share grows with y / 20: row 10 is half way, and from row 20 down min() holds it
    // at 1. The signature matches the layout's paint function, so Chasm is passed to add() without
    // a wrapper.
    const Palette& p = tp.palette();
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) c.set(x, y, Mix(p["night0"], p["night1"], x, y, std::min(1.0, y / 20.0)));
    (void)tp;
}

// A whirlpool in open water: three foam arms wound tight around a dark eye, turned a third of
// a turn further in each of its three pictures.
void Whirl(Canvas& c, const TilePainter& tp, int frame) {
    const Palette& p = tp.palette();
    // The water takes the same frame as the whirl, so both move on together. Pixels that no branch
    // below sets keep this water.
    tp.fill(c, 0, 0, Ground::Water, frame);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            // The centre 15.5 lies between the two middle pixels of a 32-wide cell, which keeps
            // the whirl symmetrical.
            double dx = x - 15.5, dy = y - 15.5;
            double r = std::sqrt(dx * dx + dy * dy);
            if (r > 14.5) continue;
            // The 0.55 * r term turns the angle further with distance, which bends straight arms
            // into spirals. Each frame adds a ninth of a full turn; the three arms repeat every
            // third of a turn, so frame 3 would equal frame 0 and the loop closes without a jump.
            double a = std::atan2(dy, dx) + 0.55 * r + frame * 2 * std::numbers::pi / 9;
            double arm = std::sin(3 * a);
            if (r < 3.5) c.set(x, y, r < 2 ? p["blue3"] : p["teal3"]);
            else if (arm > 0.72) c.set(x, y, r < 9 ? p["white"] : p["teal0"]);
            else if (arm < -0.6 && r < 10) c.set(x, y, p["teal2"]);
        }
}

// A ledge: the ground drops by a little cliff on the side the hero leaps towards.
void Ledge(Canvas& c, const TilePainter& tp, int side) {
    const Palette& p = tp.palette();
    tp.fill(c, 0, 0, Ground::Grass);
    for (int j = 0; j < T; ++j)
        for (int i = 0; i < T; ++i) {
            // Distance into the cliff face from the open side: 0 down, 1 up, 2 left, 3 right.
            int d = side == 0 ? j - 20 : side == 1 ? 11 - j : side == 2 ? 11 - i : i - 20;
            // Pixels before the lip keep the grass laid above. The cliff covers 12 pixels on one
            // side: for side 0, rows 20 to 31.
            if (d < 0) continue;
            // Reads from the lip inwards: an ink line at d 0, an overhang of dark grass at 1 and
            // 2, then earth with a darker band at every fourth step, that is at d 4 and 8.
            Rgba col = d == 0 ? p["ink"] : d < 3 ? p["grass3"] : (d % 4 == 0 ? p["wood2"] : p["sand2"]);
            if (d > 2 && DitherPick(i, j, 0.25)) col = p["wood1"];
            c.set(i, j, col);
        }
}

void Fence(Canvas& c, const TilePainter& tp, int kind) {
    const Palette& p = tp.palette();
    auto wood = Ramp(p, "wood0", "wood1", "wood2");
    // Both masks are painted for all three kinds; for kinds 1 and 2 the rails mask just stays
    // empty.
    Canvas rails(T, T), posts(T, T);
    if (kind == 0) { // across
        // Rails span the full cell width so that fences in neighbouring cells join up. The post of
        // kind 1 fills the full height for the same reason.
        rails.fillRect(0, 12, T, 3, MaskOn);
        rails.fillRect(0, 20, T, 3, MaskOn);
        posts.fillRect(13, 6, 6, 22, MaskOn);
        tp.shadow(c, 18, 28, 16, 2.5);
    } else if (kind == 1) { // along
        posts.fillRect(13, 0, 6, T, MaskOn);
    } else { // post alone
        posts.fillRect(13, 6, 6, 22, MaskOn);
        tp.shadow(c, 18, 28, 6, 2.5);
    }
    PaintPart(c, rails, wood, p["ink"]);
    // Posts come after the rails and so stand in front of them.
    PaintPart(c, posts, wood, p["ink"]);
}

void Sign(Canvas& c, const TilePainter& tp) {
    const Palette& p = tp.palette();
    tp.shadow(c, 18, 28, 8, 2.5);
    Canvas post(T, T), board(T, T);
    post.fillRect(14, 14, 4, 15, MaskOn);
    board.fillRect(5, 5, 22, 12, MaskOn);
    // The post goes first because its top three rows, 14 to 16, overlap the board and must end up
    // behind it.
    PaintPart(c, post, Ramp(p, "wood0", "wood1", "wood2"), p["ink"]);
    PaintPart(c, board, Ramp(p, "sand0", "wood0", "wood1"), p["ink"]);
    for (int x = 8; x < 24; x += 2) c.set(x, 9, p["wood2"]);
    for (int x = 8; x < 20; x += 2) c.set(x, 12, p["wood2"]);
}

void Flowers(Canvas& c, const TilePainter& tp) {
    const Palette& p = tp.palette();
    const Rgba petals[3] = {p["rose0"], p["gold0"], p["white"]};
    for (int k = 0; k < 6; ++k) {
        // Multiples taken modulo 23 and 21 scatter the flowers without random numbers. Flower 2
        // lands at x 5 + 18 = 23, y 6 + 26 % 21 = 11. The centres stay within 5 to 27 and 6 to 26,
        // so the petals fit in the cell.
        int x = 5 + (k * 9) % 23, y = 6 + (k * 13) % 21;
        Rgba col = petals[k % 3];
        c.set(x, y - 1, col);
        c.set(x - 1, y, col);
        c.set(x + 1, y, col);
        c.set(x, y + 1, col);
        c.set(x, y, p["gold1"]);
        c.set(x + 1, y + 1, p["grass3"]);
    }
}

// A round tree: a 64 x 96 block, canopy in the upper two rows (the upper layer), trunk below.
void Tree(Canvas& c, const TilePainter& tp, bool pine) {
    const Palette& p = tp.palette();
    // Grass goes under the bottom row of cells alone. The upper two rows hold nothing but tree, so
    // the ground beneath the upper layer can show around the canopy.
    for (int cx = 0; cx < 2; ++cx) tp.fill(c, cx * T, 2 * T, Ground::Grass);
    tp.shadow(c, 36, 88, 22, 6);
    Canvas trunk(64, 96);
    trunk.fillRect(26, 56, 12, 32, MaskOn);
    trunk.fillEllipse(32, 88, 10, 4, MaskOn);
    PaintPart(c, trunk, Ramp(p, "wood0", "wood1", "wood2"), p["ink"]);
    // Bark marks whose column shifts with y % 3: x 32, 31, 30, 32 and 31 going down.
    for (int y = 62; y < 86; y += 5) c.set(30 + (y % 3), y, p["wood2"]);
    Canvas crown(64, 96);
    if (pine) {
        for (int tier = 0; tier < 4; ++tier) {
            // Four triangles, each wider than the one above. They are 22 rows high but start 14
            // rows apart, so they overlap by 8, and one shared mask makes them a single stepped
            // outline. The lowest starts at row 46 and ends at row 67, a little way into the
            // ground cells.
            double top = 4 + tier * 14, half = 10 + tier * 6;
            for (int y = 0; y < 22; ++y) {
                double w = half * y / 22.0;
                crown.fillRect(static_cast<int>(32 - w), static_cast<int>(top + y), static_cast<int>(2 * w) + 1, 1, MaskOn);
            }
        }
        PaintPart(c, crown, Ramp(p, "grass1", "grass3", "grass4"), p["ink"]);
    } else {
        const double blobs[][3] = {{32, 26, 22}, {18, 36, 14}, {46, 36, 14}, {24, 16, 12}, {40, 16, 12}, {32, 46, 16}};
        for (const auto& b : blobs) crown.fillEllipse(b[0], b[1], b[2], b[2] * 0.9, MaskOn);
        PaintPart(c, crown, Ramp(p, "grass0", "grass2", "grass3"), p["ink"]);
        // Leaf clusters: curved darker strokes, lit tops.
        for (int k = 0; k < 22; ++k) {
            int x = 12 + (k * 17) % 42, y = 10 + (k * 23) % 44;
            // Tests the start of the stroke and a point just past its end against the crown mask,
            // so leaf strokes are skipped where they would hang outside the canopy.
            if (!crown.get(x, y).opaque() || !crown.get(x + 3, y + 2).opaque()) continue;
            c.set(x, y, p["grass3"]);
            c.set(x + 1, y + 1, p["grass3"]);
            c.set(x + 2, y + 1, p["grass3"]);
            c.set(x + 1, y - 1, p["grass1"]);
            c.set(x, y - 1, p["grass0"]);
        }
        c.set(20, 30, p["red0"]);
        c.set(41, 24, p["red0"]);
        c.set(35, 44, p["red0"]);
    }
}

void Boulder(Canvas& c, const TilePainter& tp) {
    const Palette& p = tp.palette();
    // fill() paints one 32 by 32 cell, so a 2 by 2 block needs four calls at cell offsets, before
    // the shadow that has to darken them.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tp.fill(c, x * T, y * T, Ground::Grass);
    tp.shadow(c, 36, 50, 28, 10);
    Canvas m(64, 64);
    m.fillEllipse(32, 36, 28, 24, MaskOn);
    m.fillEllipse(24, 26, 16, 14, MaskOn);
    PaintPart(c, m, Ramp(p, "stone0", "stone1", "stone2"), p["ink"]);
    for (int k = 0; k < 9; ++k) c.set(36 + k, 24 + k + (k % 2), p["stone3"]);
    for (int k = 0; k < 6; ++k) c.set(16 + k, 44 - k / 2, p["stone2"]);
    // k % 4 and k / 4 turn eight steps into a patch 4 wide and 2 high, a tuft of grass on the
    // stone.
    for (int k = 0; k < 8; ++k) c.set(40 + k % 4, 46 + k / 4, p["grass3"]);
    c.set(18, 18, p["white"]);
    c.set(19, 17, p["white"]);
    c.set(20, 17, p["white"]);
}

void Fountain(Canvas& c, const TilePainter& tp, int frame) {
    const Palette& p = tp.palette();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tp.fill(c, x * T, y * T, Ground::Path);
    Canvas rim(64, 64), basin(64, 64);
    rim.fillEllipse(32, 38, 29, 20, MaskOn);
    PaintPart(c, rim, Ramp(p, "stone0", "stone1", "stone2"), p["ink"]);
    // The basin is a stencil for the water texture and is not outlined. It is smaller than the rim
    // on all sides, 23 by 14.5 against 29 by 20, which leaves a ring of stone visible.
    basin.fillEllipse(32, 38, 23, 14.5, MaskOn);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (basin.get(x, y).opaque()) c.set(x, y, tp.ground(Ground::Water, x, y, frame));
    Canvas column(64, 64);
    column.fillRect(28, 18, 8, 20, MaskOn);
    column.fillEllipse(32, 18, 9, 4, MaskOn);
    PaintPart(c, column, Ramp(p, "stone0", "stone1", "stone2"), p["ink"]);
    // The jet.
    for (int k = 0; k < 5; ++k) {
        // Five streams, 4 pixels apart. Their tops step through rows 6, 8 and 10 with (k + frame)
        // % 3, so the motion repeats after the three frames the layout adds.
        int x = 32 + (k - 2) * 4, top = 6 + ((k + frame) % 3) * 2;
        for (int y = top; y < 16; ++y) c.set(x + (y - top) * (k - 2) / 6, y, (y + frame) % 3 ? p["teal0"] : p["white"]);
    }
}

// House pieces: the roof goes on the upper layer (the translucent roof), walls and doors below.
void Roof(Canvas& c, const TilePainter& tp, int part) {
    const Palette& p = tp.palette();
    // part: 0..2 ridge row left/mid/right, 3..5 eave row left/mid/right.
    bool eave = part >= 3;
    // Column of the piece: 0 left, 1 middle, 2 right. The middle piece has no sloping edge and
    // fills its cell.
    int side = part % 3;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            // Pixels beyond the slope are not painted and let the lower layer through. On the
            // ridge row the left edge moves from x 6 at the top to x 1 at the bottom; on the eave
            // row it stays at x 2.
            if (side == 0 && x < (eave ? 2 : 6 - y / 6)) continue;
            if (side == 2 && x > (eave ? 29 : 25 + y / 6)) continue;
            // Counts rows through both roof cells, so the shingle courses of 8 carry on from the
            // ridge piece into the eave piece below it.
            int ry = y + (eave ? T : 0);
            int course = ry / 8;
            // Every other course is shifted by 6, half of the 12-pixel shingle, so the joints do
            // not line up from one course to the next.
            int sx = (x + (course % 2) * 6) % 12;
            Rgba col = ry % 8 == 7 ? p["red2"] : sx == 0 ? p["red2"] : ry % 8 == 0 ? p["red0"] : p["red1"];
            if (!eave && y < 3) col = y == 0 ? p["ink"] : p["wood1"];
            if (eave && y >= 26) col = y >= 30 ? p["ink"] : y >= 28 ? p["wood2"] : p["wood1"];
            bool rimEdge = (side == 0 && x == (eave ? 2 : 6 - y / 6)) || (side == 2 && x == (eave ? 29 : 25 + y / 6));
            // The edge is decided last so that its ink also crosses the ridge beam and the eave
            // boards.
            c.set(x, y, rimEdge ? p["ink"] : col);
        }
    (void)tp;
}

void WallPiece(Canvas& c, const TilePainter& tp, int part) {
    const Palette& p = tp.palette();
    // part: 0..2 upper left/mid/right (mid has a window), 3..5 lower left/mid/right, 6 upper
    // plain.
    bool plain = part == 6;
    // The plain piece is the upper middle piece without its window. The flag above has to be read
    // before part is overwritten here, since it is what suppresses the window later.
    if (plain) part = 1;
    bool lower = part >= 3;
    int side = part % 3;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            Rgba col = Mix(p["cream"], p["sand0"], x, y, 0.3);
            if ((y + (lower ? T : 0)) % 16 == 15 && DitherPick(x, y, 0.5)) col = p["sand1"];
            // Footing of the lower row: stone for rows 26 to 29, ink for the last two. The corner
            // posts come after it and run down to the ground in front of it.
            if (lower && y >= 26) col = y >= 30 ? p["ink"] : p["stone2"];
            if ((side == 0 && x < 4) || (side == 2 && x > 27)) col = x == 0 || x == 31 ? p["ink"] : p["wood1"];
            c.set(x, y, col);
        }
    // Reached by part 1 alone: the lower pieces, the side pieces and the plain one skip the
    // window.
    if (side == 1 && !lower && !plain) {
        Canvas frame(T, T);
        frame.fillRect(9, 8, 14, 14, MaskOn);
        PaintPart(c, frame, Ramp(p, "wood0", "wood1", "wood2"), p["ink"]);
        for (int y = 10; y < 20; ++y)
            for (int x = 11; x < 21; ++x) c.set(x, y, (x + y) % 7 == 0 ? p["gold0"] : p["gold1"]);
        // Crossbars over the 10 by 10 pane, one down column 16 and one along row 15; they have to
        // follow the pane's own pixels.
        for (int k = 10; k < 20; ++k) { c.set(16, k, p["wood1"]); c.set(11 + (k - 10), 15, p["wood1"]); }
        for (int x = 8; x < 24; ++x) c.set(x, 23, p["wood2"]);
    }
    (void)tp;
}

void Door(Canvas& c, const TilePainter& tp, bool upper, bool open, bool indoor = false) {
    const Palette& p = tp.palette();
    // Lays what surrounds the doorway, since the loop below skips pixels outside it. Outdoors the
    // matching wall piece is used: 6, the plain upper one without a window, or 4, the lower middle
    // one.
    if (indoor) tp.fill(c, 0, 0, Ground::Brick);
    else WallPiece(c, tp, upper ? 6 : 4);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            // Row within the whole two-cell door, 0 to 63, so that the arch and the gradient of
            // the open doorway run on from the upper tile into the lower.
            int gy = y + (upper ? 0 : T);
            if (x < 5 || x > 26 || gy < 10) continue;
            // Rounds the upper corners with a circle of radius 11 about (16, 18). At x 6, gy 10
            // the squared distance is 100 + 64 = 164, more than 121, so the wall stays. Squares
            // avoid a root.
            bool arch = gy < 18 && (x - 16) * (x - 16) + (gy - 18) * (gy - 18) > 11 * 11;
            if (arch) continue;
            // Frame pixels are the two side columns and, in the arch, those between radius 10 and
            // 11: x 6, gy 17 gives 101, over 100 but not over 121.
            bool rim = x == 5 || x == 26 || (gy < 18 && (x - 16) * (x - 16) + (gy - 18) * (gy - 18) > 10 * 10);
            Rgba col;
            if (rim) col = p["ink"];
            else if (open) col = Mix(p["night0"], p["night1"], x, y, gy / 64.0);
            else col = (x - 6) % 5 == 0 ? p["wood2"] : (x - 6) % 5 == 1 ? p["wood0"] : p["wood1"];
            c.set(x, y, col);
        }
    // The handle belongs to the closed lower half; the open door shows darkness there instead.
    if (!open && !upper) {
        c.set(22, 6, p["gold0"]);
        c.set(22, 7, p["gold1"]);
    }
    if (!upper)
        for (int x = 5; x <= 26; ++x) c.set(x, 31, p["ink"]);
}

void House(Canvas& c, const TilePainter& tp) {
    const Palette& p = tp.palette();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) tp.fill(c, x * T, y * T, Ground::Grass);
    // The shadow needs all six grass cells in place, because it reaches across their borders.
    tp.shadow(c, 52, 60, 44, 5);
    Canvas wall(96, 64), roof(96, 64), chimney(96, 64);
    wall.fillRect(10, 30, 76, 30, MaskOn);
    PaintPart(c, wall, Ramp(p, "cream", "sand0", "sand1"), p["ink"]);
    // Painted between wall and roof: the chimney reaches down to row 17 while the roof starts at
    // row 6, so the roof hides its foot.
    chimney.fillRect(66, 2, 9, 16, MaskOn);
    PaintPart(c, chimney, Ramp(p, "stone1", "stone2", "stone3"), p["ink"]);
    for (int y = 0; y < 26; ++y) {
        // Each row is one pixel wider than the last: 62 pixels from x 17 at the top, 87 from x 4
        // at the bottom, which gives the sloping sides.
        int inset = 26 - y;
        roof.fillRect(4 + inset / 2, 6 + y, 88 - inset, 1, MaskOn);
    }
    PaintPart(c, roof, Ramp(p, "red0", "red1", "red2"), p["ink"]);
    // Shingle lines every fifth row. Asking for roof on both sides leaves the first and last roof
    // pixel of each row as PaintPart drew it.
    for (int y = 9; y < 31; y += 5)
        for (int x = 0; x < 96; ++x)
            if (roof.get(x, y).opaque() && roof.get(x - 1, y).opaque() && roof.get(x + 1, y).opaque()) c.set(x, y, p["red2"]);
    Canvas door(96, 64), win1(96, 64), win2(96, 64);
    door.fillRect(42, 40, 12, 20, MaskOn);
    win1.fillRect(18, 38, 12, 10, MaskOn);
    win2.fillRect(66, 38, 12, 10, MaskOn);
    PaintPart(c, door, Ramp(p, "wood0", "wood1", "wood2"), p["ink"]);
    PaintPart(c, win1, Ramp(p, "gold0", "gold1", "gold2"), p["ink"]);
    PaintPart(c, win2, Ramp(p, "gold0", "gold1", "gold2"), p["ink"]);
    for (int k = 0; k < 12; ++k) { c.set(24, 38 + k % 10, p["wood2"]); c.set(72, 38 + k % 10, p["wood2"]); }
    c.set(51, 51, p["gold0"]);
    for (int x = 10; x < 86; ++x) c.set(x, 60, p["ink"]);
}

// ---- Indoor props --------------------------------------------------------------------------

// A brick wall face with a torch in a bracket; the flame flickers over four frames.
void Torch(Canvas& c, const TilePainter& tp, int frame) {
    const Palette& p = tp.palette();
    tp.fill(c, 0, 0, Ground::Brick);
    Canvas bracket(T, T), flame(T, T), core(T, T);
    bracket.fillRect(14, 16, 4, 10, MaskOn);
    bracket.fillRect(11, 14, 10, 3, MaskOn);
    PaintPart(c, bracket, Ramp(p, "stone1", "stone2", "stone3"), p["ink"]);
    // One entry per flame picture, so frame has to be 0 to 3. The tip sways by lean and stretches
    // by tall: in frame 1 its centre is at x 16.5, y 10 - 8.5 * 0.6 = 4.9.
    static constexpr double lean[4] = {-1, 0.5, 1, -0.5}, tall[4] = {7, 8.5, 7.5, 9};
    flame.fillEllipse(16, 10, 4.2, 4.5, MaskOn);
    // Shares the mask with the round base, so tip and base become one flame with one outline.
    flame.fillEllipse(16 + lean[frame], 10 - tall[frame] * 0.6, 2.2, tall[frame] * 0.5, MaskOn);
    PaintPart(c, flame, Ramp(p, "gold0", "orange0", "orange1"), p["ink"]);
    core.fillEllipse(16, 11, 2, 2.5, MaskOn);
    PaintPart(c, core, Ramp(p, "white", "gold0", "gold0"), p["ink"], false);
}

void Shelf(Canvas& c, const TilePainter& tp, bool upper) {
    const Palette& p = tp.palette();
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            Rgba col = p["wood2"];
            if (x < 2 || x > 29) col = x == 0 || x == 31 ? p["ink"] : p["wood1"];
            else if (y % 16 >= 13) col = y % 16 == 15 ? p["ink"] : p["wood0"];
            else {
                // The 28 columns between the side boards hold seven books of 4 pixels each, the
                // last of which is an ink gap.
                int book = (x - 2) / 4;
                static const char* spines[] = {"red1", "blue1", "grass2", "gold1", "plum1", "teal2", "orange1"};
                // Shifts the colours by 3 on the second shelf of a cell and by 2 in the lower
                // cell, so rows do not repeat. The first book is red1 and gold1 in the upper cell,
                // then grass2 and teal2 in the lower.
                Rgba s = p[spines[(book + (y / 16) * 3 + (upper ? 0 : 2)) % 7]];
                // First row of the spine, from 2 to 5, so book heights vary; the wood of the back
                // shows above it.
                int top = 2 + (book * 5 + y / 16) % 4;
                col = (y % 16) < top ? p["wood2"] : ((x - 2) % 4 == 3 ? p["ink"] : s);
            }
            c.set(x, y, col);
        }
    if (upper)
        for (int x = 0; x < T; ++x) c.set(x, 0, p["ink"]);
    (void)tp;
}

void Arch(Canvas& c, const TilePainter& tp, int part) {
    const Palette& p = tp.palette();
    // An arch over a passage, on the upper layer: the stones curve across three tiles.
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            // Measures from the centre of a circle shared by the three tiles: x 48 is the middle
            // of the 96-pixel span, and y 40 lies below the cell, so the side tiles show just the
            // upper part of the curve.
            double gx = x + part * T - 48.0, gy = y - 40.0;
            double r = std::sqrt(gx * gx + gy * gy);
            bool solid = part == 1 ? (y < 12) : (r > 30 || y < 12);
            if (part != 1 && r <= 30 && y >= 12) solid = false;
            // The opening stays unpainted, so the passage and whoever walks there are visible
            // under the arch.
            if (!solid) continue;
            // Depth of the stone behind the opening's edge. In the middle tile row 11 gives 1 and
            // is ink, row 10 gives 2 and is light stone, and row 9 gives 3 and is plain brick; the
            // side tiles do the same with the distance beyond radius 30.
            double inner = part == 1 ? 12 - y : r - 30;
            Rgba col = tp.ground(Ground::Brick, x, y, 0);
            if (inner < 1.2) col = p["ink"];
            else if (inner < 3) col = p["stone3"];
            c.set(x, y, col);
        }
}

void Carpet(Canvas& c, const TilePainter& tp, int part) {
    const Palette& p = tp.palette();
    // Splits 0 to 8 into a place in a 3 by 3 carpet. Borders are drawn on outer sides alone, so
    // piece 4 has none and can be repeated to make a larger carpet.
    int cx = part % 3, cy = part / 3;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            bool left = cx == 0 && x < 4, right = cx == 2 && x > 27, top = cy == 0 && y < 4, bottom = cy == 2 && y > 27;
            Rgba col;
            if ((cx == 0 && x == 0) || (cx == 2 && x == 31) || (cy == 0 && y == 0) || (cy == 2 && y == 31)) col = p["ink"];
            else if (left || right || top || bottom) col = p["gold1"];
            else col = ((x / 4 + y / 4) % 2) ? p["red1"] : (DitherPick(x, y, 0.5) ? p["red1"] : p["red2"]);
            if ((cx == 0 && x < 4) || (cx == 2 && x > 27) || (cy == 0 && y < 4) || (cy == 2 && y > 27)) {
                if ((x + y) % 4 == 0) col = p["gold0"];
            }
            c.set(x, y, col);
        }
    (void)tp;
}

void Chest(Canvas& c, const TilePainter& tp, bool open) {
    const Palette& p = tp.palette();
    tp.shadow(c, 18, 27, 13, 3);
    Canvas box(T, T), lid(T, T);
    box.fillRect(4, 14, 24, 14, MaskOn);
    // The open lid sits 4 pixels higher. When closed it covers the top two rows of the box, which
    // is why it is painted second.
    if (open) lid.fillRect(4, 4, 24, 8, MaskOn);
    else lid.fillRect(4, 8, 24, 8, MaskOn);
    PaintPart(c, box, Ramp(p, "wood0", "wood1", "wood2"), p["ink"]);
    PaintPart(c, lid, Ramp(p, "wood0", "wood1", "wood2"), p["ink"]);
    // The metal bands come after both parts, since they run across box and lid alike.
    for (int y = 8; y < 28; ++y) { c.set(8, y, p["gold1"]); c.set(23, y, p["gold1"]); }
    if (open)
        for (int x = 6; x < 26; ++x) c.set(x, 14, x % 3 ? p["gold0"] : p["white"]);
    else { c.set(15, 16, p["gold0"]); c.set(16, 16, p["gold0"]); c.set(15, 17, p["gold2"]); c.set(16, 17, p["gold2"]); }
}

void Lever(Canvas& c, const TilePainter& tp, bool on) {
    const Palette& p = tp.palette();
    tp.fill(c, 0, 0, Ground::Brick);
    Canvas plate(T, T), stick(T, T), knob(T, T);
    plate.fillRect(9, 10, 14, 16, MaskOn);
    PaintPart(c, plate, Ramp(p, "stone0", "stone1", "stone2"), p["ink"]);
    // Tip of the stick, to the right when on and to the left when off. The knob uses the same
    // point, so the two cannot come apart.
    double ex = on ? 23 : 9, ey = 9;
    stick.fillCapsule(16, 20, ex, ey, 1.3, MaskOn);
    PaintPart(c, stick, Ramp(p, "wood0", "wood1", "wood2"), p["ink"]);
    knob.fillEllipse(ex, ey, 2.6, 2.6, MaskOn);
    PaintPart(c, knob, on ? Ramp(p, "grass0", "grass1", "grass3") : Ramp(p, "red0", "red1", "red2"), p["ink"]);
}

// The inn's bed, two cells high on the planks: the head board and pillow above, the quilt below.
void Bed(Canvas& c, const TilePainter& tp, bool head) {
    const Palette& p = tp.palette();
    tp.fill(c, 0, 0, Ground::Wood);
    // The pillow mask stays empty for the foot half, which does not paint it.
    Canvas frame(T, T), quilt(T, T), pillow(T, T);
    if (head) {
        // Frame and quilt run to the bottom edge here and start at row 0 in the other half, so the
        // two cells join into one bed.
        frame.fillRect(3, 4, 26, 28, MaskOn);
        pillow.fillRect(7, 9, 18, 8, MaskOn);
        quilt.fillRect(5, 20, 22, 12, MaskOn);
    } else {
        frame.fillRect(3, 0, 26, 28, MaskOn);
        quilt.fillRect(5, 0, 22, 24, MaskOn);
    }
    PaintPart(c, frame, Ramp(p, "wood0", "wood1", "wood2"), p["ink"]);
    PaintPart(c, quilt, Ramp(p, "red0", "red1", "red2"), p["ink"], false);
    if (head)
        PaintPart(c, pillow, Ramp(p, "white", "cream", "stone1"), p["ink"]);
    else
        for (int x = 6; x < 26; x += 5) c.set(x, 10, p["gold1"]); // the quilt's stitching
}

// The bell room's six unique floor tiles: a bronze grate of 3 x 2 cells with a ring inlaid.
void Grate(Canvas& c, const TilePainter& tp, int part) {
    const Palette& p = tp.palette();
    // Pixel offset of this piece within the whole 96 by 64 grate. Bars, ring and checkering are
    // all computed from it, so they continue across the six tiles.
    int gx0 = (part % 3) * T, gy0 = (part / 3) * T;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            double gx = gx0 + x - 48.0, gy = gy0 + y - 32.0;
            // Dividing by 1.8 stretches the ring sideways: the radius of 24 is reached 24 pixels
            // above the centre but about 32 beside it.
            double r = std::sqrt(gx * gx / 1.8 + gy * gy);
            Rgba col = ((gx0 + x) % 8 < 2 || (gy0 + y) % 8 < 2) ? p["gold2"] : ((gx0 + x + gy0 + y) % 2 ? p["night1"] : p["wood2"]);
            if (std::abs(r - 24) < 2.5) col = std::abs(r - 24) < 1 ? p["gold0"] : p["gold1"];
            // Ink goes on the outer edges of the whole grate, not on the seams between its pieces.
            if ((part % 3 == 0 && x == 0) || (part % 3 == 2 && x == 31) || (part < 3 && y == 0) || (part >= 3 && y == 31)) col = p["ink"];
            c.set(x, y, col);
        }
    (void)tp;
}

// ---- Sheets --------------------------------------------------------------------------------

using Paint = std::function<void(Canvas&, const TilePainter&)>;

Paint OnGround(Ground g, std::function<void(Canvas&, const TilePainter&)> prop) {
    // Captures by value, because the returned function runs long after OnGround has ended. The
    // ground comes first: it fills the cell, and the props' shadows need something to darken.
    return [g, prop](Canvas& c, const TilePainter& tp) {
        tp.fill(c, 0, 0, g);
        prop(c, tp);
    };
}

// Doors two cells high, closed and open, and a chest closed and open.
void AddDoorsAndChests(TileLayout& l, bool indoor) {
    // Upper and lower halves are separate entries, not a 1 by 2 block, so a row break may part
    // them on the sheet; they are to be found by name.
    l.add("door_hi", [indoor](Canvas& c, const TilePainter& tp) { Door(c, tp, true, false, indoor); });
    l.add("door_lo", [indoor](Canvas& c, const TilePainter& tp) { Door(c, tp, false, false, indoor); });
    l.add("door_hi_open", [indoor](Canvas& c, const TilePainter& tp) { Door(c, tp, true, true, indoor); });
    l.add("door_lo_open", [indoor](Canvas& c, const TilePainter& tp) { Door(c, tp, false, true, indoor); });
    Ground floor = indoor ? Ground::Flagstone : Ground::Grass;
    l.add("chest", OnGround(floor, [](Canvas& c, const TilePainter& tp) { Chest(c, tp, false); }));
    l.add("chest_open", OnGround(floor, [](Canvas& c, const TilePainter& tp) { Chest(c, tp, true); }));
}

// One wall tile per collision shape, on rows of their own: wall where the shape blocks.
void AddShapeGallery(TileLayout& l, const std::string& prefix, Ground floor, Ground wall) {
    // Without a fresh row the shapes would start wherever the last group ended. The 29 entries
    // fill one row and 13 cells of the next, and whatever is added afterwards carries on there.
    l.newRow();
    for (int s = 0; s < 29; ++s)
        l.add(prefix + std::to_string(s), [s, floor, wall](Canvas& c, const TilePainter& tp) { tp.shape(c, 0, 0, s, floor, wall); });
}

// Order here fixes the cells: inserting an entry can move all later ones, and the index moves with
// them. The painters capture loop variables by value, since the loops are over by the time they
// run.
TileLayout OutdoorLayout() {
    TileLayout l;
    for (int k = 0; k < 16; ++k)
        l.add("gp_" + Bits(k), [k](Canvas& c, const TilePainter& tp) { tp.transition(c, 0, 0, Ground::Grass, Ground::Path, k); });
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 16; ++k)
            l.add("gw_" + Bits(k) + "_" + char('a' + f),
                  [k, f](Canvas& c, const TilePainter& tp) { tp.transition(c, 0, 0, Ground::Grass, Ground::Water, k, f); });
    l.add("grass_flowers", OnGround(Ground::Grass, Flowers));
    l.add("grass_tufts", OnGround(Ground::Grass, Stubble));
    l.add("path_plain", [](Canvas& c, const TilePainter& tp) { tp.fill(c, 0, 0, Ground::Path); });
    l.add("bush", OnGround(Ground::Grass, [](Canvas& c, const TilePainter& tp) { Bush(c, tp, false); }));
    l.add("bush_cut", OnGround(Ground::Grass, Stubble));
    for (int f = 0; f < 4; ++f)
        l.add("leaves" + std::to_string(f + 1), [f](Canvas& c, const TilePainter& tp) { Leaves(c, tp, f); });
    l.add("bramble", OnGround(Ground::Grass, [](Canvas& c, const TilePainter& tp) { Bush(c, tp, true); }));
    l.add("bramble_burnt", OnGround(Ground::Grass, Ash));
    l.add("rock", OnGround(Ground::Grass, [](Canvas& c, const TilePainter& tp) { Rock(c, tp, true); }));
    l.add("rock_held", [](Canvas& c, const TilePainter& tp) { Rock(c, tp, false); });
    l.add("pot", OnGround(Ground::Grass, [](Canvas& c, const TilePainter& tp) { Pot(c, tp, true); }));
    l.add("pot_held", [](Canvas& c, const TilePainter& tp) { Pot(c, tp, false); });
    for (int f = 0; f < 5; ++f) l.add("dust" + std::to_string(f + 1), [f](Canvas& c, const TilePainter& tp) { Dust(c, tp, f); });
    for (int f = 0; f < 4; ++f) l.add("shards" + std::to_string(f + 1), [f](Canvas& c, const TilePainter& tp) { Shards(c, tp, f); });
    l.add("chasm", Chasm);
    const char* ledges[4] = {"ledge_down", "ledge_up", "ledge_left", "ledge_right"};
    for (int s = 0; s < 4; ++s) l.add(ledges[s], [s](Canvas& c, const TilePainter& tp) { Ledge(c, tp, s); });
    l.add("sign", OnGround(Ground::Grass, Sign));
    l.add("fence_across", OnGround(Ground::Grass, [](Canvas& c, const TilePainter& tp) { Fence(c, tp, 0); }));
    l.add("fence_along", OnGround(Ground::Grass, [](Canvas& c, const TilePainter& tp) { Fence(c, tp, 1); }));
    l.add("fence_post", OnGround(Ground::Grass, [](Canvas& c, const TilePainter& tp) { Fence(c, tp, 2); }));
    // Multi-cell blocks start on their own row, so the single tiles before them do not sit beside
    // tall entries with empty space beneath.
    l.newRow();
    l.add("tree", [](Canvas& c, const TilePainter& tp) { Tree(c, tp, false); }, 2, 3);
    l.add("pine", [](Canvas& c, const TilePainter& tp) { Tree(c, tp, true); }, 2, 3);
    l.add("boulder", Boulder, 2, 2);
    // The letter is made a string first; adding a char straight to the quoted text would move a
    // pointer instead of joining them.
    for (int f = 0; f < 3; ++f)
        l.add("fountain_" + std::string(1, char('a' + f)), [f](Canvas& c, const TilePainter& tp) { Fountain(c, tp, f); }, 2, 2);
    l.add("house", House, 3, 2);
    l.add("roof_ridge_l", [](Canvas& c, const TilePainter& tp) { Roof(c, tp, 0); });
    l.add("roof_ridge_m", [](Canvas& c, const TilePainter& tp) { Roof(c, tp, 1); });
    l.add("roof_ridge_r", [](Canvas& c, const TilePainter& tp) { Roof(c, tp, 2); });
    l.add("roof_eave_l", [](Canvas& c, const TilePainter& tp) { Roof(c, tp, 3); });
    l.add("roof_eave_m", [](Canvas& c, const TilePainter& tp) { Roof(c, tp, 4); });
    l.add("roof_eave_r", [](Canvas& c, const TilePainter& tp) { Roof(c, tp, 5); });
    // In the order of WallPiece's part numbers: index 1 is the one with the window and index 6 the
    // plain one, so names and parts must be changed together.
    const char* walls[7] = {"wall_hi_l", "wall_hi_window", "wall_hi_r", "wall_lo_l", "wall_lo_m", "wall_lo_r", "wall_hi_m"};
    for (int k = 0; k < 7; ++k) l.add(walls[k], [k](Canvas& c, const TilePainter& tp) { WallPiece(c, tp, k); });
    AddDoorsAndChests(l, false);
    AddShapeGallery(l, "cliff_shape", Ground::Grass, Ground::Cliff);
    for (int f = 0; f < 3; ++f)
        l.add("whirl_" + std::string(1, char('a' + f)), [f](Canvas& c, const TilePainter& tp) { Whirl(c, tp, f); });
    l.add("thorns", OnGround(Ground::Grass, Thorns));
    return l;
}

// Follows the same rules as the outdoor list, but props that need a floor stand on flagstone.
// Carpet, torch and arch counts match the part and frame ranges their painters expect.
TileLayout IndoorLayout() {
    TileLayout l;
    l.add("flagstone", [](Canvas& c, const TilePainter& tp) { tp.fill(c, 0, 0, Ground::Flagstone); });
    l.add("planks", [](Canvas& c, const TilePainter& tp) { tp.fill(c, 0, 0, Ground::Wood); });
    l.add("brick", [](Canvas& c, const TilePainter& tp) { tp.fill(c, 0, 0, Ground::Brick); });
    for (int k = 0; k < 9; ++k) l.add("carpet_" + std::to_string(k), [k](Canvas& c, const TilePainter& tp) { Carpet(c, tp, k); });
    for (int f = 0; f < 4; ++f) l.add("torch_" + std::string(1, char('a' + f)), [f](Canvas& c, const TilePainter& tp) { Torch(c, tp, f); });
    for (int f = 0; f < 3; ++f)
        l.add("lava_" + std::string(1, char('a' + f)), [f](Canvas& c, const TilePainter& tp) { tp.fill(c, 0, 0, Ground::Lava, f); });
    l.add("pit", Chasm);
    l.add("shelf_hi", [](Canvas& c, const TilePainter& tp) { Shelf(c, tp, true); });
    l.add("shelf_lo", [](Canvas& c, const TilePainter& tp) { Shelf(c, tp, false); });
    for (int k = 0; k < 3; ++k) l.add("arch_" + std::to_string(k), [k](Canvas& c, const TilePainter& tp) { Arch(c, tp, k); });
    AddDoorsAndChests(l, true);
    l.add("pot", OnGround(Ground::Flagstone, [](Canvas& c, const TilePainter& tp) { Pot(c, tp, true); }));
    l.add("pot_held", [](Canvas& c, const TilePainter& tp) { Pot(c, tp, false); });
    l.add("lever_off", [](Canvas& c, const TilePainter& tp) { Lever(c, tp, false); });
    l.add("lever_on", [](Canvas& c, const TilePainter& tp) { Lever(c, tp, true); });
    l.add("bed_hi", [](Canvas& c, const TilePainter& tp) { Bed(c, tp, true); });
    l.add("bed_lo", [](Canvas& c, const TilePainter& tp) { Bed(c, tp, false); });
    AddShapeGallery(l, "wall_shape", Ground::Flagstone, Ground::Brick);
    return l;
}

TileLayout BellLayout() {
    TileLayout l;
    l.add("floor", [](Canvas& c, const TilePainter& tp) { tp.fill(c, 0, 0, Ground::Flagstone); });
    l.add("wall", [](Canvas& c, const TilePainter& tp) { tp.shape(c, 0, 0, 0, Ground::Flagstone, Ground::Brick); });
    // Six pieces, 0 to 2 the upper row and 3 to 5 the lower, as Grate divides them.
    for (int k = 0; k < 6; ++k) l.add("grate_" + std::to_string(k), [k](Canvas& c, const TilePainter& tp) { Grate(c, tp, k); });
    l.add("lever_off", [](Canvas& c, const TilePainter& tp) { Lever(c, tp, false); });
    l.add("lever_on", [](Canvas& c, const TilePainter& tp) { Lever(c, tp, true); });
    l.add("stone", OnGround(Ground::Flagstone, [](Canvas& c, const TilePainter& tp) { Rock(c, tp, true); }));
    l.add("stone_held", [](Canvas& c, const TilePainter& tp) { Rock(c, tp, false); });
    for (int f = 0; f < 4; ++f) l.add("torch_" + std::string(1, char('a' + f)), [f](Canvas& c, const TilePainter& tp) { Torch(c, tp, f); });
    return l;
}

ArtOutput TileSheet(std::string name, std::string note, std::function<TileLayout()> layout) {
    // Builds the layout without painting, just to learn the row count and the cells. The sheet's
    // cell count includes cells left empty.
    TileLayout l = layout();
    ArtOutput o{name, T, T, Columns * l.rows(), Columns, "tiles", std::move(note), false, {}};
    for (const TileEntry& s : l.entries()) {
        std::string line = s.name + " " + std::to_string(s.col) + " " + std::to_string(s.row);
        // The size is written for blocks alone, so a line has either three or five fields:
        // "grass_flowers 0 4" but "tree 0 7 2 3".
        if (s.w > 1 || s.h > 1) line += " " + std::to_string(s.w) + " " + std::to_string(s.h);
        o.index.push_back(line);
    }
    // Keeps the layout function, not the layout, and runs it again when the sheet is drawn. It
    // must give the same entries each time, or the index would name the wrong cells.
    o.draw = [layout](const ArtKit& kit, Rng& rng) {
        TileLayout l = layout();
        // Built once per sheet, before the loop, so all tiles sample the same fields and their
        // edges can meet; a new painter for each tile would draw on the generator again.
        TilePainter tp(kit.palette, rng);
        Canvas sheet(Columns * T, l.rows() * T);
        for (const TileEntry& s : l.entries()) {
            // A canvas of exactly the entry's size lets painters count from 0, 0 and keeps them
            // from drawing into a neighbour's cell.
            Canvas cell(s.w * T, s.h * T);
            s.paint(cell, tp);
            sheet.draw(cell, s.col * T, s.row * T);
        }
        return sheet;
    };
    return o;
}

} // namespace

// Adds three outputs with their indexes ready; no pixels are painted until an output's draw
// function is called.
void AddTileSheets(std::vector<ArtOutput>& out) {
    out.push_back(TileSheet("outdoor", "outdoor tiles, 16 a row; names and cells in outdoor.index.txt", OutdoorLayout));
    out.push_back(TileSheet("indoor", "indoor tiles, 16 a row; names and cells in indoor.index.txt", IndoorLayout));
    out.push_back(TileSheet("belltiles", "the bell room's tiles; names and cells in belltiles.index.txt", BellLayout));
}

} // namespace tarvek
