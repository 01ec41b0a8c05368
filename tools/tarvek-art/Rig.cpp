/*
 * Builds a small figure out of simple shapes and reads the looks that dress it. FigurePainter
 * turns a facing, a look and a pose into joint positions measured from the feet, draws each body
 * part into a mask, and hands the mask to PaintPart, which adds outline and shading on the canvas.
 * Nothing is sorted by depth: later parts cover earlier ones, so the order of calls decides what
 * is in front. LoadLooks makes sure that every look it returns has three tones per part, which the
 * painting code indexes without checking.
 */
#include "Rig.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace tarvek {

namespace {

constexpr Rgba MaskOn{255, 255, 255, 255};

bool On(const Canvas& m, int x, int y) { return m.get(x, y).opaque(); }

// For limbs on the far side: drops the lightest tone, so {a, b, c} becomes {b, c, c}. The ramp
// must have three entries.
std::vector<Rgba> Darker(const std::vector<Rgba>& r) { return {r[1], r[2], r[2]}; }

// Maps the rig's local coordinates (x forward or to the side, y up from the feet negative) to
// the canvas, mirrored for the left-facing views so the light stays on the upper left.
struct Frame {
    // The foot point on the canvas, the scale, and -1 or 1 for the direction of x. With a foot
    // point of (16, 70) and scale 1, local (5, -14) lands on (21, 56), or on (11, 56) when
    // mirrored.
    double fx, fy, s, mirror;
    double x(double lx) const { return fx + s * mirror * lx; }
    double y(double ly) const { return fy + s * ly; }
};

// Made for one figure and used at once: it keeps references to the canvas, look and pose, which
// must outlive it.
class FigurePainter {
public:
    FigurePainter(Canvas& canvas, double fx, double fy, Facing facing, const Look& look, const Pose& pose,
                  const Palette& palette)
        : canvas_(canvas), facing_(facing), look_(look), pose_(pose), ink_(palette["ink"]),
          white_(palette["white"]), rose_(palette["rose0"]), flameOuter_(palette["orange0"]),
          flameInner_(palette["gold0"]), steel_{palette["white"], palette["stone1"], palette["stone2"]},
          guard_{palette["gold0"], palette["gold1"], palette["gold2"]},
          frame_{fx, fy, look.scale, facing == Facing::Left ? -1.0 : 1.0} {
        side_ = facing == Facing::Left || facing == Facing::Right;
        // A positive crouch lowers hips, shoulders and head together, while bob moves only
        // shoulders and head. The feet stay on the ground line either way.
        hipY_ = -14 + pose.crouch;
        shoulderY_ = -28 + pose.bob + pose.crouch;
        // Lean counts only in side views. Arms, torso and scarf take a fraction of headX_, so the
        // body bends gradually towards the head.
        headX_ = side_ ? pose.lean : 0;
        headY_ = -39 + pose.bob + pose.crouch;
    }

    // Paints from back to front. Arm 0 is the one that holds the tool; in side views it is also
    // the near arm, and index 1 is the far side.
    void paint() {
        if (pose_.toolBehind) {
            tool();
            if (pose_.tool == Tool::Flame) flame();
        }
        if (side_) {
            // A tool behind the body takes its arm along, so the torso and head then cover both.
            if (pose_.toolBehind) arm(0, false);
            arm(1, true);
            leg(1, true);
            leg(0, false);
            torso();
            head();
            if (!pose_.toolBehind) {
                tool();
                // The near arm comes after the tool, so the sleeve and hand close over the grip.
                arm(0, false);
            }
        } else {
            leg(0, false);
            leg(1, false);
            torso();
            // Beyond -12 a hand reaches about the height of the head's centre: with no bob or
            // crouch, -13 gives -28 + 2 - 13 = -39. Such arms are painted after the head, which
            // would otherwise hide the hands.
            bool raised = pose_.arm[0].dy < -12 || pose_.arm[1].dy < -12;
            if (!raised) { arm(0, false); arm(1, false); }
            head();
            if (raised) { arm(0, false); arm(1, false); }
            if (!pose_.toolBehind) tool();
        }
        // A flame in front goes last, over the hand that holds it.
        if (pose_.tool == Tool::Flame && !pose_.toolBehind) flame();
    }

private:
    // As large as the canvas, so mask and canvas share the same coordinates.
    Canvas mask() const { return Canvas(canvas_.width(), canvas_.height()); }
    void ellipse(Canvas& m, double lx, double ly, double rx, double ry) const {
        // Radii are scaled but not mirrored, since mirroring would make them negative.
        m.fillEllipse(frame_.x(lx), frame_.y(ly), rx * frame_.s, ry * frame_.s, MaskOn);
    }
    void capsule(Canvas& m, double x1, double y1, double x2, double y2, double r) const {
        m.fillCapsule(frame_.x(x1), frame_.y(y1), frame_.x(x2), frame_.y(y2), r * frame_.s, MaskOn);
    }
    void rect(Canvas& m, double x1, double y1, double x2, double y2) const {
        // Mirroring swaps left and right, so the ends are sorted first: with fx 16, local 2 to 6
        // becomes 14 and 10. Width and height come from the rounded ends, so neighbouring
        // rectangles meet without a gap.
        double ax = std::min(frame_.x(x1), frame_.x(x2)), bx = std::max(frame_.x(x1), frame_.x(x2));
        int left = static_cast<int>(std::lround(ax)), right = static_cast<int>(std::lround(bx));
        int top = static_cast<int>(std::lround(frame_.y(y1))), bottom = static_cast<int>(std::lround(frame_.y(y2)));
        m.fillRect(left, top, right - left, bottom - top, MaskOn);
    }

    // Side of the body an arm or leg hangs on, in the front and back views.
    double sideOf(int i) const {
        // Seen from behind, the sides swap, so arm 0 remains the same arm of the body when the
        // figure turns round.
        double s = i == 0 ? -1.0 : 1.0;
        return facing_ == Facing::Up ? -s : s;
    }

    // Arm, tool and flame all ask here for the hand, which keeps a held thing in it. In front and
    // back views dx counts outward from the body, in side views forward. Negative dy is up from
    // the shoulder.
    Limb handAt(int i) const {
        const Limb& a = pose_.arm[i];
        if (side_) return {a.dx + (i == 0 ? 0.5 : -1.0) + headX_ * 0.5, shoulderY_ + 2 + a.dy};
        return {sideOf(i) * (7.5 + a.dx), shoulderY_ + 2 + a.dy};
    }

    void leg(int i, bool far) {
        Canvas m = mask();
        const Limb& l = pose_.leg[i];
        double hx = side_ ? (i == 0 ? 0.5 : -0.5) : sideOf(i) * 3.2;
        double ax = side_ ? hx + l.dx : hx + sideOf(i) * l.dx;
        // With l.dy at 0 the shoe's lower edge comes to -3.5 + 1.6 + 2.2 = 0.3, just about on the
        // ground line.
        double ay = -3.5 + l.dy;
        // Under a robe only the shoes show.
        if (!look_.robe) {
            capsule(m, hx, hipY_, ax, ay, 2.6);
            PaintPart(canvas_, m, far ? Darker(look_.pants) : look_.pants, ink_);
        }
        Canvas shoe = mask();
        // In side views the shoe is longer and moved forward, which makes a toe.
        ellipse(shoe, ax + (side_ ? 1.2 : 0), ay + 1.6, side_ ? 3.6 : 3.0, 2.2);
        PaintPart(canvas_, shoe, far ? Darker(look_.shoes) : look_.shoes, ink_);
    }

    void torso() {
        Canvas m = mask();
        double half = side_ ? 5.0 : 7.0;
        double top = shoulderY_ - 1;
        if (look_.robe) {
            for (int row = 0;; ++row) {
                // One step is one canvas pixel whatever the scale, so the robe has no gaps between
                // rows. The loop ends only with a positive scale, which is why LoadLooks refuses
                // others.
                double ly = top + 3 + row / frame_.s;
                if (ly > -1.5) break;
                // Runs from near 0 at the shoulders to 1 at the hem, widening the robe by up to
                // 3.5 units a side, or 2.5 in side views.
                double t = (ly - top) / (-1.5 - top);
                double w = half + t * (side_ ? 2.5 : 3.5);
                // The lean fades out towards the hem, which stays over the feet.
                double shift = side_ ? headX_ * 0.4 * (1 - t) : 0;
                rect(m, shift - w, ly, shift + w, ly + 1.0 / frame_.s);
            }
        } else {
            rect(m, -half + (side_ ? headX_ * 0.3 : 0), top + 3, half + (side_ ? headX_ * 0.3 : 0), hipY_ + 2);
        }
        // Added to the same mask as the body, so no ink line runs between shoulders and chest.
        ellipse(m, side_ ? headX_ * 0.4 : 0, top + 3.5, half, 3.5);
        PaintPart(canvas_, m, look_.shirt, ink_);
        // The belt and the scarf lie on the torso: painted without their own ring except the scarf.
        Canvas belt = mask();
        rect(belt, -half - 0.5 + (side_ ? headX_ * 0.3 : 0), hipY_ - 1.5, half + 0.5 + (side_ ? headX_ * 0.3 : 0), hipY_ + 0.5);
        // Belt pixels count only where the torso mask is set too, so the slightly wider belt can't
        // spill over the outline. Even and odd canvas rows alternate two tones.
        for (int y = 0; y < belt.height(); ++y)
            for (int x = 0; x < belt.width(); ++x)
                if (On(belt, x, y) && On(m, x, y)) canvas_.set(x, y, look_.belt[y % 2 ? 1 : 0]);
        // A single gold pixel as a buckle, seen only from the front.
        if (!side_ && facing_ == Facing::Down)
            canvas_.set(static_cast<int>(std::lround(frame_.x(0))), static_cast<int>(std::lround(frame_.y(hipY_ - 1))), guard_[0]);
        Canvas scarf = mask();
        ellipse(scarf, side_ ? headX_ * 0.5 : 0, shoulderY_ + 0.5, side_ ? 5.0 : 6.5, 2.3);
        // The loose end of the scarf shows from behind and trails at the back in side views.
        if (facing_ == Facing::Up || side_) capsule(scarf, side_ ? -4 : 2, shoulderY_ + 1, side_ ? -6.5 : 3.5, shoulderY_ + 6, 1.4);
        PaintPart(canvas_, scarf, look_.scarf, ink_);
    }

    void arm(int i, bool far) {
        Canvas m = mask();
        // In side views the shoulder uses the same offsets as handAt, so an arm with dx 0 hangs
        // straight down.
        Limb shoulder = side_ ? Limb{headX_ * 0.5 + (i == 0 ? 0.5 : -1.0), shoulderY_ + 2}
                              : Limb{sideOf(i) * 7.0, shoulderY_ + 2};
        Limb hand = handAt(i);
        capsule(m, shoulder.dx, shoulder.dy, hand.dx, hand.dy, 2.2);
        PaintPart(canvas_, m, far ? Darker(look_.sleeve) : look_.sleeve, ink_);
        Canvas h = mask();
        ellipse(h, hand.dx, hand.dy, 2.3, 2.3);
        PaintPart(canvas_, h, far ? Darker(look_.skin) : look_.skin, ink_);
    }

    void head() {
        Canvas m = mask();
        // This mask is also passed to hair, which needs the head's shape to fit a face into a
        // hood.
        ellipse(m, headX_ + (side_ ? 0.5 : 0), headY_, side_ ? 9.5 : 10.0, 9.5);
        // The nose reaches 10.6 units forward against 10.0 for the head, so it just breaks the
        // profile.
        if (side_) ellipse(m, headX_ + 9.0, headY_ + 2.0, 1.6, 1.6);
        bool hooded = look_.style == HairStyle::Hood;
        // Under a hood the skin is left to hair, which paints only the part seen through the
        // opening.
        if (!hooded) PaintPart(canvas_, m, look_.skin, ink_);
        hair(m);
        // Must follow the hair, because dot decides by the pixels already on the canvas.
        if (facing_ != Facing::Up) face();
    }

    // Collects the whole hairstyle in one mask and paints it at the end, so its tufts and locks
    // share a single outline.
    void hair(const Canvas& headMask) {
        Canvas m = mask();
        double hx = headX_, hy = headY_;
        switch (look_.style) {
        case HairStyle::Spiky:
        case HairStyle::Long:
        case HairStyle::Bun:
            if (facing_ == Facing::Down) {
                ellipse(m, hx, hy - 3.5, 10.4, 7.8);
                // Cuts the cap off at the hairline. The side locks and the fringe are added
                // afterwards, because the cut would erase the parts of them that lie below it.
                clipBelow(m, hy - 2.5);
                ellipse(m, hx - 9.0, hy - 0.5, 1.8, 3.6);
                ellipse(m, hx + 9.0, hy - 0.5, 1.8, 3.6);
                ellipse(m, hx - 3, hy - 3.2, 3.0, 2.0); // fringe
            } else if (facing_ == Facing::Up) {
                ellipse(m, hx, hy - 1, 10.6, 9.6);
                clipBelow(m, hy + 7);
            } else {
                ellipse(m, hx - 1.5, hy - 3.5, 10.0, 7.6);
                clipBelow(m, hy - 2.5);
                ellipse(m, hx - 5.5, hy + 0.5, 5.0, 6.0);
            }
            if (look_.style == HairStyle::Spiky) {
                // From the side, the tufts move three units towards the back of the head.
                double back = side_ ? -3 : 0;
                ellipse(m, hx - 5.5 + back, hy - 9.5, 2.8, 2.4);
                ellipse(m, hx + back, hy - 10.5, 3.2, 2.4);
                ellipse(m, hx + 5.5 + back, hy - 9.5, 2.8, 2.4);
                if (side_) ellipse(m, hx - 9, hy - 4, 2.8, 2.4);
            } else if (look_.style == HairStyle::Long) {
                if (facing_ == Facing::Down) {
                    capsule(m, hx - 9.5, hy, hx - 9.5, hy + 12, 2.3);
                    capsule(m, hx + 9.5, hy, hx + 9.5, hy + 12, 2.3);
                } else if (facing_ == Facing::Up) {
                    rect(m, hx - 9.5, hy, hx + 9.5, hy + 13);
                } else {
                    capsule(m, hx - 5, hy, hx - 6, hy + 13, 3.4);
                }
            } else {
                ellipse(m, hx + (side_ ? -5 : 0), hy - 11, 4.2, 3.6);
            }
            break;
        case HairStyle::Hood: {
            ellipse(m, hx, hy - 0.5, 11.4, 11.0);
            if (facing_ != Facing::Up) {
                Canvas faceHole = mask();
                ellipse(faceHole, hx + (side_ ? 4.5 : 0), hy + 2.5, side_ ? 6.0 : 7.2, 7.0);
                if (side_) ellipse(faceHole, hx + 9.0, hy + 2.0, 2.0, 2.0);
                // Opens the hood in its mask before it is painted, so the outline of the hood also
                // runs around the opening.
                for (int y = 0; y < m.height(); ++y)
                    for (int x = 0; x < m.width(); ++x)
                        if (On(faceHole, x, y)) m.set(x, y, Clear);
                Canvas faceMask = mask();
                for (int y = 0; y < m.height(); ++y)
                    for (int x = 0; x < m.width(); ++x)
                        if (On(faceHole, x, y) && On(headMask, x, y)) faceMask.set(x, y, MaskOn);
                // The face goes down before the hood, whose ink ring then covers the border of the
                // skin.
                PaintPart(canvas_, faceMask, look_.skin, ink_);
            }
            break;
        }
        case HairStyle::Bald:
            if (facing_ == Facing::Down) {
                ellipse(m, hx - 9.2, hy + 1, 1.6, 3.0);
                ellipse(m, hx + 9.2, hy + 1, 1.6, 3.0);
            } else if (facing_ == Facing::Up) {
                ellipse(m, hx, hy + 4, 9.0, 3.0);
            } else {
                ellipse(m, hx - 4, hy + 1, 3.2, 3.2);
            }
            break;
        }
        PaintPart(canvas_, m, look_.hair, ink_);
    }

    void clipBelow(Canvas& m, double ly) const {
        int limit = static_cast<int>(std::lround(frame_.y(ly)));
        // The limit can be negative when the head reaches above the canvas, hence the start at 0
        // or later.
        for (int y = std::max(limit, 0); y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x) m.set(x, y, Clear);
    }

    // Face details go only on the face itself, never onto the outline or beyond it.
    void dot(double lx, double ly, Rgba c) {
        // Floor picks the pixel that contains the point: 12.5 gives 12, where rounding would give
        // 13.
        int x = static_cast<int>(std::floor(frame_.x(lx))), y = static_cast<int>(std::floor(frame_.y(ly)));
        Rgba under = canvas_.get(x, y);
        // Dots on empty or ink pixels are dropped, so a feature near the edge of the head may lose
        // pixels but can't break the outline.
        if (!under.opaque() || under == ink_) return;
        canvas_.set(x, y, c);
    }

    void face() {
        double hx = headX_, hy = headY_;
        // From the side only the first entry is used, placed forward of the head's centre.
        double eyes[2] = {side_ ? 4.5 : -3.5, 3.5};
        int count = side_ ? 1 : 2;
        for (int e = 0; e < count; ++e) {
            double ex = hx + eyes[e];
            switch (pose_.face) {
            case Expression::Normal:
                dot(ex, hy + 1.5, ink_);
                dot(ex, hy + 2.5, ink_);
                break;
            case Expression::Happy:
                // Smaller y is higher, so the raised middle dot makes an arched, smiling eye. Hurt
                // lowers the middle dot instead, giving a V.
                dot(ex - 1, hy + 2.5, ink_);
                dot(ex, hy + 1.5, ink_);
                dot(ex + 1, hy + 2.5, ink_);
                break;
            case Expression::Hurt:
                dot(ex - 1, hy + 1.5, ink_);
                dot(ex, hy + 2.5, ink_);
                dot(ex + 1, hy + 1.5, ink_);
                break;
            }
        }
        if (!side_) {
            dot(hx - 6.5, hy + 4.5, rose_);
            dot(hx + 6.0, hy + 4.5, rose_);
            Rgba mouth = pose_.face == Expression::Hurt ? ink_ : look_.skin[2];
            dot(hx - 0.5, hy + 6, mouth);
            dot(hx + 0.5, hy + 6, mouth);
        } else {
            dot(hx + 3.0, hy + 4.5, rose_);
            dot(hx + 7.0, hy + 6, look_.skin[2]);
        }
    }

    void tool() {
        // A flame is drawn by flame, so it leaves here along with an empty hand.
        if (pose_.tool != Tool::Sword) return;
        Limb hand = handAt(0);
        double a = pose_.toolAngle * std::numbers::pi / 180.0;
        // At 0 degrees the sword points along positive x, which is forward in side views, and -90
        // is straight up. There the blade runs from 3.5 to 18 units above the hand.
        double dx = std::cos(a), dy = std::sin(a);
        // Front and back views give the angle on screen; undo the mirror the frame applies.
        if (!side_) dx *= frame_.mirror;
        Canvas grip = mask();
        capsule(grip, hand.dx - dx * 2.5, hand.dy - dy * 2.5, hand.dx + dx * 2, hand.dy + dy * 2, 1.2);
        PaintPart(canvas_, grip, {guard_[1], guard_[2], guard_[2]}, ink_);
        Canvas blade = mask();
        capsule(blade, hand.dx + dx * 3.5, hand.dy + dy * 3.5, hand.dx + dx * 18, hand.dy + dy * 18, 1.4);
        PaintPart(canvas_, blade, steel_, ink_);
        Canvas guard = mask();
        // The guard lies across the blade: (-dy, dx) is the direction at a right angle, taken 3.2
        // units to both sides, 3 units out from the hand.
        capsule(guard, hand.dx + dx * 3 - dy * 3.2, hand.dy + dy * 3 + dx * 3.2, hand.dx + dx * 3 + dy * 3.2,
                hand.dy + dy * 3 - dx * 3.2, 1.1);
        PaintPart(canvas_, guard, guard_, ink_);
        Canvas h = mask();
        // The hand is painted again over the grip, so that the fingers seem to hold it.
        ellipse(h, hand.dx, hand.dy, 2.3, 2.3);
        PaintPart(canvas_, h, look_.skin, ink_);
    }

    void flame() {
        // Zero or less means no flame, even when the tool asks for one.
        if (pose_.flame <= 0) return;
        Limb hand = handAt(0);
        // The size drives every measure. A flame of 10 is centred 6 units above the hand, is 8
        // wide and 10 high to each side of that centre, and its tip ends 21 above the hand.
        double fx = hand.dx + (side_ ? 3 : 0), fy = hand.dy - pose_.flame * 0.6;
        Canvas outer = mask();
        ellipse(outer, fx, fy, pose_.flame * 0.8, pose_.flame);
        ellipse(outer, fx, fy - pose_.flame * 0.9, pose_.flame * 0.35, pose_.flame * 0.6);
        PaintPart(canvas_, outer, {flameInner_, flameOuter_, flameOuter_}, ink_);
        Canvas inner = mask();
        ellipse(inner, fx, fy + pose_.flame * 0.15, pose_.flame * 0.4, pose_.flame * 0.5);
        // Painted without a ring, so the bright core blends into the outer flame instead of
        // showing an ink line.
        PaintPart(canvas_, inner, {white_, flameInner_, flameInner_}, ink_, false);
    }

    Canvas& canvas_;
    Facing facing_;
    const Look& look_;
    const Pose& pose_;
    Rgba ink_, white_, rose_, flameOuter_, flameInner_;
    std::vector<Rgba> steel_, guard_;
    Frame frame_;
    bool side_ = false;
    double hipY_ = 0, shoulderY_ = 0, headX_ = 0, headY_ = 0;
};

} // namespace

// Paints a mask in three tones with light from the upper left, where ramp holds the light, middle
// and dark tone in that order. The optional ring lies just outside the mask and overwrites what
// was there, which is what separates overlapping parts. An empty mask changes nothing.
void PaintPart(Canvas& target, const Canvas& mask, const std::vector<Rgba>& ramp, Rgba ink, bool ring) {
    if (!mask.touched()) return;
    // One pixel wider on each side to make room for the ring. A mask touching the canvas border
    // gives bounds of -1, so the loops depend on Canvas accepting coordinates outside it.
    int x0 = mask.minX() - 1, y0 = mask.minY() - 1, x1 = mask.maxX() + 1, y1 = mask.maxY() + 1;
    int area = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) area += On(mask, x, y);
    // Large shapes get a wider bevel. A hand of radius 2.3 covers about 17 pixels, and a second
    // row of shading would swallow its middle tone.
    bool big = area > 60;
    if (ring)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!On(mask, x, y) && (On(mask, x - 1, y) || On(mask, x + 1, y) || On(mask, x, y - 1) || On(mask, x, y + 1)))
                    target.set(x, y, ink);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!On(mask, x, y)) continue;
            bool lit = !On(mask, x - 1, y) || !On(mask, x, y - 1) || (big && !On(mask, x - 1, y - 1));
            bool shade = !On(mask, x + 1, y) || !On(mask, x, y + 1) ||
                         (big && (!On(mask, x + 2, y + 1) || !On(mask, x + 1, y + 2)));
            // Shade wins over light: in a shape one pixel wide each pixel is at both edges and
            // comes out dark.
            Rgba c = shade ? ramp[2] : lit ? ramp[0] : ramp[1];
            target.set(x, y, c);
        }
}

// The foot point (fx, fy) is where the figure stands, and everything is drawn upward from there.
void DrawFigure(Canvas& canvas, double fx, double fy, Facing facing, const Look& look, const Pose& pose,
                const Palette& palette) {
    FigurePainter(canvas, fx, fy, facing, look, pose, palette).paint();
}

// Reads a text file of blocks that start with "look" and a name. A line such as "hair gold0 gold1
// gold2" sets the light, middle and dark tone of a part, and a repeated key replaces the earlier
// value. Errors inside the file are thrown with path and line number.
std::vector<Look> LoadLooks(const std::string& path, const Palette& palette) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read characters " + path);
    std::vector<Look> looks;
    std::string line;
    int number = 0;
    // Points into the vector, which may move its elements when it grows. It is set anew right
    // after each insertion and so never outlives a move.
    Look* current = nullptr;
    // Always throws, so the code after a failed check can rely on it, as with the null part below.
    auto fail = [&](const std::string& why) { throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why); };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string key;
        // Skips blank lines and those whose first word starts with #. Extra words after the
        // expected ones are ignored.
        if (!(words >> key) || key[0] == '#') continue;
        if (key == "look") {
            looks.emplace_back();
            current = &looks.back();
            if (!(words >> current->name)) fail("look needs a name");
            continue;
        }
        if (!current) fail("'" + key + "' outside a look");
        // Closes the look, so further parts fail until the next one begins. A new "look" line also
        // works without it.
        if (key == "end") { current = nullptr; continue; }
        if (key == "style") {
            std::string s;
            words >> s;
            if (s == "spiky") current->style = HairStyle::Spiky;
            else if (s == "long") current->style = HairStyle::Long;
            else if (s == "bun") current->style = HairStyle::Bun;
            else if (s == "hood") current->style = HairStyle::Hood;
            else if (s == "bald") current->style = HairStyle::Bald;
            else fail("unknown style " + s);
            continue;
        }
        // Any word other than yes, or none, means no robe.
        if (key == "robe") { std::string v; words >> v; current->robe = v == "yes"; continue; }
        if (key == "scale") { if (!(words >> current->scale) || current->scale <= 0) fail("bad scale"); continue; }
        std::vector<Rgba>* part = key == "skin" ? &current->skin : key == "hair" ? &current->hair
            : key == "shirt" ? &current->shirt : key == "sleeve" ? &current->sleeve : key == "pants" ? &current->pants
            : key == "shoes" ? &current->shoes : key == "belt" ? &current->belt : key == "scarf" ? &current->scarf : nullptr;
        if (!part) fail("unknown part " + key);
        std::string a, b, c;
        if (!(words >> a >> b >> c)) fail("a part needs three colours");
        *part = {palette[a], palette[b], palette[c]};
    }
    // Missing parts can be known only after reading everything. This check is what allows the
    // painter to use ramp[2] freely.
    for (const Look& l : looks)
        for (const auto* r : {&l.skin, &l.hair, &l.shirt, &l.sleeve, &l.pants, &l.shoes, &l.belt, &l.scarf})
            if (r->size() != 3) throw std::runtime_error(path + ": look " + l.name + " misses a part");
    return looks;
}

// Returns a reference into the given vector, valid only while that vector lives unchanged. With
// duplicate names the first one wins, and an unknown name throws.
const Look& FindLook(const std::vector<Look>& looks, const std::string& name) {
    for (const Look& l : looks)
        if (l.name == name) return l;
    throw std::runtime_error("no look named " + name);
}

} // namespace tarvek
