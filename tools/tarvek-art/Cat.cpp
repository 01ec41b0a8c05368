/*
 * Builds a cat from capsules and ellipses, each drawn into a blank mask and then painted onto the
 * canvas with a colour ramp and ink. Shapes are given relative to the feet, with negative y
 * upwards; the X and Y helpers scale, mirror and place them. One branch draws the side views, the
 * other front and back. Later parts cover earlier ones, so the order of the calls decides what is
 * in front.
 */
#include "Cat.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {
constexpr Rgba On{255, 255, 255, 255};
}

void DrawCat(Canvas& canvas, double fx, double fy, Facing facing, int step, const Palette& p, double s, bool lapping) {
    bool side = facing == Facing::Left || facing == Facing::Right;
    // The left view is the right view with x negated around fx.
    double mirror = facing == Facing::Left ? -1 : 1;
    auto X = [&](double lx) { return fx + s * mirror * lx; };
    auto Y = [&](double ly) { return fy + s * ly; };
    auto blank = [&] { return Canvas(canvas.width(), canvas.height()); };
    std::vector<Rgba> fur{p["orange0"], p["orange1"], p["wood1"]}, dark{p["orange1"], p["wood1"], p["wood1"]};
    Rgba ink = p["ink"];
    // Four steps make a full circle: swing goes 0, 2.2, 0, -2.2 while wag goes 2, 0, -2, 0, so the
    // tail is furthest out when the legs are together.
    double ph = step * std::numbers::pi / 2, swing = std::sin(ph) * 2.2, wag = std::cos(ph) * 2;
    auto limb = [&](double x1, double y1, double x2, double y2, double r, const std::vector<Rgba>& ramp) {
        Canvas m = blank();
        m.fillCapsule(X(x1), Y(y1), X(x2), Y(y2), r * s, On);
        PaintPart(canvas, m, ramp, ink);
    };
    auto blob = [&](double x, double y, double rx, double ry, const std::vector<Rgba>& ramp) {
        Canvas m = blank();
        m.fillEllipse(X(x), Y(y), rx * s, ry * s, On);
        PaintPart(canvas, m, ramp, ink);
    };
    // A pointed ear from its tip at (x, y) down to a broad base; built from round strokes so the
    // left and right views rasterise as exact mirrors.
    auto ear = [&](double x, double y) {
        Canvas m = blank();
        m.fillCapsule(X(x - 1.8), Y(y + 4.5), X(x), Y(y + 0.8), 1.1 * s, On);
        m.fillCapsule(X(x + 1.8), Y(y + 4.5), X(x), Y(y + 0.8), 1.1 * s, On);
        m.fillEllipse(X(x), Y(y + 4), 2.4 * s, 1.6 * s, On);
        PaintPart(canvas, m, fur, ink);
    };
    auto dot = [&](double x, double y, Rgba c) {
        // floor rounds down on both sides of zero, where a bare cast would not. Dots keep at least
        // one pixel at small scales; a scale of 2.5 gives 2.
        canvas.fillRect(static_cast<int>(std::floor(X(x))), static_cast<int>(std::floor(Y(y))), std::max(1, static_cast<int>(s)),
                        std::max(1, static_cast<int>(s)), c);
    };
    if (side) {
        // Added to the ears, head, eye and nose alike, so the head moves as one piece.
        double headDrop = lapping ? 6 : 0;
        limb(-8, -9, -12 + wag * 0.5, -21, 1.7, fur);
        // The dark far legs go under the body and the near ones over it. Each pair swings against
        // the other.
        limb(-5, -7, -5 - swing, -1.5, 1.5, dark);
        limb(5, -7, 5 + swing, -1.5, 1.5, dark);
        blob(0, -9, 9, 5, fur);
        limb(-4, -7, -4 + swing, -1.5, 1.5, fur);
        limb(6, -7, 6 - swing, -1.5, 1.5, fur);
        ear(6.5, -24.5 + headDrop);
        ear(11.5, -24.5 + headDrop);
        blob(9.5, -15 + headDrop, 5.5, 5, fur);
        dot(11.5, -16 + headDrop, lapping ? p["wood1"] : ink);
        dot(14.5, -14 + headDrop, p["rose1"]);
        for (int k = 0; k < 3; ++k) dot(-3 + k * 3, -12, p["wood1"]); // stripes
    } else {
        bool back = facing == Facing::Up;
        // From the front the tail is behind the body and drawn before it; from the back it is
        // drawn after.
        if (!back) limb(6, -6, 9 + wag * 0.4, -16, 1.7, fur);
        blob(0, -8, 6.5, 6.5, fur);
        if (back) limb(0, -6, 1 + wag, -22, 1.7, fur);
        // Only one paw swells at a time, by up to 2.2 * 0.3 = 0.66, which suggests steps towards
        // the viewer.
        blob(-3, -1.5, 2.4, 1.8 + std::max(0.0, swing) * 0.3, fur);
        blob(3, -1.5, 2.4, 1.8 + std::max(0.0, -swing) * 0.3, fur);
        ear(-4, -27.5);
        ear(4, -27.5);
        blob(0, -17, 6.5, 5.8, fur);
        if (!back) {
            // The uneven numbers allow for the rounding in dot: at scale 1 and a whole fx the eyes
            // fall in columns -3 and 2, the same distance from the middle.
            dot(-2.5, -18, ink);
            dot(2.0, -18, ink);
            dot(-0.5, -15.5, p["rose1"]);
            dot(-5.5, -15, p["cream"]);
            dot(4.5, -15, p["cream"]);
        } else {
            for (int k = 0; k < 3; ++k) dot(-2 + k * 2, -19, p["wood1"]);
        }
    }
}

} // namespace tarvek
