/*
 * Builds the hero's sheets by feeding poses to the rig and placing the resulting figures in cells.
 * FacingSet covers actions with a frame-by-facing layout: it stores a pose function, and its draw
 * step later calls that function for each cell. Pictures that need more than a posed figure, such
 * as the splash, the portraits and the healing light, have drawing functions of their own.
 * AddHeroSheets lists them all with their layouts, and those numbers must agree with the sheet
 * that each draw function makes.
 */
#include "Catalogue.h"
#include "HeroPoses.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

constexpr int BodyW = 32, BodyH = 72, WideW = 64;

// Centres the figure and puts its feet 2 pixels above the bottom edge, so narrow and wide cells
// line up when both are placed by their middle and bottom.
Canvas Figure(const ArtKit& kit, const std::string& look, Facing f, const Pose& p, int w = BodyW, int h = BodyH) {
    Canvas c(w, h);
    DrawFigure(c, w / 2.0, h - 2, f, FindLook(kit.looks, look), p, kit.palette);
    return c;
}

// A set of four equal facing blocks (down, right, up, left), `per` frames each, drawn by `pose`.
ArtOutput FacingSet(std::string name, int per, int w, std::string note, std::function<Pose(Facing, int)> pose,
                    std::string look = "zorvane") {
    ArtOutput o{name, w, BodyH, per * 4, per, "sprite", std::move(note), true, {}};
    // Everything is captured by value because the function runs long after this call has ended. A
    // pose is asked for frames 0 to per - 1, so per must not exceed what the pose function's
    // tables hold.
    o.draw = [per, w, pose, look](const ArtKit& kit, Rng&) {
        Sheet sheet(w, BodyH, per, per * 4);
        // Each facing fills one row, since the sheet has per columns. With 6 frames per facing,
        // facing 1 frame 2 is frame 8, in column 2 of row 1.
        for (int f = 0; f < 4; ++f)
            for (int i = 0; i < per; ++i) sheet.put(f * per + i, Figure(kit, look, AllFacings[f], pose(AllFacings[f], i), w));
        return sheet.canvas();
    };
    return o;
}

// Frame 0 is the standing picture, so frames 1-6 are shifted down to steps 0-5 of the cycle.
Pose WalkFrame(Facing f, int i) { return i == 0 ? StandPose() : WalkPose(f, i - 1, 6, 4.5); }

// A plus sign: one core pixel with four arms of the given length.
void Star(Canvas& c, int x, int y, int size, Rgba core, Rgba arm) {
    c.set(x, y, core);
    for (int k = 1; k <= size; ++k) {
        c.set(x + k, y, arm);
        c.set(x - k, y, arm);
        c.set(x, y + k, arm);
        c.set(x, y - k, arm);
    }
}

Canvas HealFrames(const ArtKit& kit) {
    const int n = 31, w = 64, h = 96;
    Sheet sheet(w, h, n, n);
    Rgba colours[4] = {kit.palette["white"], kit.palette["gold0"], kit.palette["grass0"], kit.palette["teal0"]};
    Rgba ring = kit.palette["grass0"], ring2 = kit.palette["teal0"];
    for (int t = 0; t < n; ++t) {
        Canvas c(w, h);
        double life = t / double(n - 1);
        // A ring of light opens at the feet, then sparks spiral up around the body.
        const int centreX = w / 2;
        // The ring lasts 14 frames and widens from radius 6 to 26.8. The 0.35 factor flattens it
        // so that it seems to lie on the ground.
        if (t < 14) {
            double r = 6 + t * 1.6;
            for (int a = 0; a < 96; ++a) {
                double ang = a * 2 * std::numbers::pi / 96;
                int x = static_cast<int>(std::lround(centreX + r * std::cos(ang)));
                int y = static_cast<int>(std::lround(84 + r * 0.35 * std::sin(ang)));
                // Leaves out every third dot. Adding t moves the gaps along each frame, which
                // makes the ring shimmer.
                if ((a + t) % 3) c.set(x, y, (a % 2) ? ring : ring2);
            }
        }
        for (int k = 0; k < 10; ++k) {
            double ang = k * 2 * std::numbers::pi / 10 + t * 0.35;
            // The sparks start a tenth of the climb apart, and fmod sends one back to the feet
            // when it reaches the top. Spark 0 at t = 15 has risen 0.7 of the way, to about y =
            // 37.
            double rise = std::fmod(life * 1.4 + k * 0.1, 1.0);
            // From frame 26 the odd sparks are dropped, leaving five, so the effect fades instead
            // of stopping at once.
            if (life > 0.85 && k % 2) continue;
            int x = static_cast<int>(std::lround(centreX + 15 * std::cos(ang)));
            int y = static_cast<int>(std::lround(86 - rise * 70 + 2 * std::sin(ang)));
            int size = ((t + k) % 4 == 0) ? 2 : 1;
            Star(c, x, y, size, kit.palette["white"], colours[k % 4]);
        }
        sheet.put(t, c);
    }
    return sheet.canvas();
}

Canvas SplashFrames(const ArtKit& kit) {
    const int n = 8, w = 64, h = BodyH;
    Sheet sheet(w, h, n, n);
    Rgba ink = kit.palette["ink"];
    std::vector<Rgba> water{kit.palette["teal0"], kit.palette["teal1"], kit.palette["teal2"]};
    std::vector<Rgba> foam{kit.palette["white"], kit.palette["teal0"], kit.palette["teal1"]};
    for (int t = 0; t < n; ++t) {
        Pose p = StandPose();
        p.arm[0] = {3, -14.0 + t};
        p.arm[1] = {3, -14.0 + t};
        p.face = t < 4 ? Expression::Hurt : Expression::Happy;
        // Pushes the figure below its normal ground line: by 14, 12 and 10 pixels in the first
        // three frames, then by 8, so the hero comes up a little and stays there.
        double sink = t < 3 ? 14 - t * 2 : 8;
        Canvas c(w, h);
        DrawFigure(c, w / 2.0, h - 2 + sink, Facing::Down, FindLook(kit.looks, "zorvane"), p, kit.palette);
        int waterline = h - 14;
        // Cuts off everything from the waterline down so the legs do not show under water. This
        // has to come after the figure and before the pool, which hides the straight cut.
        for (int y = waterline; y < h; ++y)
            for (int x = 0; x < w; ++x) c.set(x, y, Clear);
        Canvas pool(w, h);
        pool.fillEllipse(w / 2.0, waterline + 1, 13 + t * 1.6, 4 + t * 0.5, {1, 1, 1, 255});
        PaintPart(c, pool, water, ink);
        Canvas drops(w, h);
        for (int k = 0; k < 10; ++k) {
            // Spreads ten drops over a fan from 18 to 162 degrees, leaving out the nearly flat
            // directions.
            double ang = std::numbers::pi * (0.1 + 0.8 * k / 9.0);
            double tt = (t + 1) / 8.0;
            double dist = 6 + tt * 22;
            double x = w / 2.0 - std::cos(ang) * dist;
            // The bracket is a rise followed by a fall, scaled by each drop's angle. At tt = 0.5
            // it gives 6.5 * 3.4 = 22 pixels for a drop going straight up. At tt = 1 it is
            // negative, so in the last frame every drop is below the waterline and is skipped.
            double y = waterline - std::sin(ang) * (30 * tt - 34 * tt * tt) * 3.4 - 1;
            if (y < waterline) drops.fillEllipse(x, y, 1.6, 1.9, {1, 1, 1, 255});
        }
        PaintPart(c, drops, foam, ink);
        sheet.put(t, c);
    }
    return sheet.canvas();
}

Canvas DeadFrames(const ArtKit& kit) {
    const int w = 64;
    Sheet sheet(w, BodyH, 3, 3);
    Pose kneel = StandPose();
    kneel.crouch = 7;
    kneel.face = Expression::Hurt;
    kneel.arm[0] = {2, 11};
    kneel.arm[1] = {2, 11};
    sheet.put(0, Figure(kit, "zorvane", Facing::Down, kneel, w));
    // Copied from the kneeling pose, so the slump keeps its hurt face and changes only the body
    // and arms.
    Pose slump = kneel;
    slump.crouch = 10;
    slump.bob = 2;
    slump.arm[0] = {5, 9};
    slump.arm[1] = {5, 9};
    sheet.put(1, Figure(kit, "zorvane", Facing::Right, slump, w));
    Pose lying = StandPose();
    lying.face = Expression::Hurt;
    lying.arm[0] = {3, 8};
    lying.arm[1] = {3, 8};
    // The lying figure is drawn upright on a canvas 72 wide and 64 high, sides swapped on purpose:
    // the quarter turn then gives the sheet's 64 by 72 cell.
    Canvas tmp(BodyH, w);
    DrawFigure(tmp, 58, w - 7, Facing::Down, FindLook(kit.looks, "zorvane"), lying, kit.palette);
    sheet.put(2, tmp.rotated());
    return sheet.canvas();
}

Canvas Portraits(const ArtKit& kit) {
    Sheet sheet(64, 64, 3, 3);
    Expression faces[3] = {Expression::Normal, Expression::Happy, Expression::Hurt};
    for (int i = 0; i < 3; ++i) {
        Pose p = StandPose();
        p.face = faces[i];
        Canvas body = Figure(kit, "zorvane", Facing::Down, p);
        Canvas c(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                c.set(x, y, Mix(kit.palette["teal0"], kit.palette["teal1"], x, y, y / 64.0));
        // Takes a 32-pixel square from the upper body and doubles it to the full cell width. It
        // sits 6 pixels down for headroom, so its last rows reach past the bottom edge.
        c.draw(body.crop(0, 18, 32, 32).scaled(2), 0, 6);
        // The border is drawn last so that it also runs over the figure.
        for (int k = 0; k < 64; ++k) {
            c.set(k, 0, kit.palette["ink"]);
            c.set(k, 63, kit.palette["ink"]);
            c.set(0, k, kit.palette["ink"]);
            c.set(63, k, kit.palette["ink"]);
        }
        sheet.put(i, c);
    }
    return sheet.canvas();
}

} // namespace

void AddHeroSheets(std::vector<ArtOutput>& out) {
    out.push_back(FacingSet("tarvek", 7, BodyW, "walk: per facing 0 = standing, 1-6 = the step cycle", WalkFrame));
    // Passing i - 1 turns frame 0 into step -1, which CarryPose takes as standing.
    out.push_back(FacingSet("t-hold", 7, BodyW, "walk carrying over the head: 0 = standing, 1-6 = steps",
                            [](Facing f, int i) { return CarryPose(f, i - 1, 6); }));
    // The run has no standing frame, so i is the step itself. Its stride of 7 is above the limit
    // of 5 that gives WalkPose the stronger bob and lean.
    out.push_back(FacingSet("t-run", 8, BodyW, "run: 8 steps per facing",
                            [](Facing f, int i) { return WalkPose(f, i, 8, 7); }));
    out.push_back(FacingSet("t-stand", 1, BodyW, "standing: frame f faces f", [](Facing, int) { return StandPose(); }));
    out.push_back(FacingSet("t-pick-up", 6, BodyW, "lift: crouch, reach, grip, rise, hands over the head (4, 5)", PickUpPose));
    out.push_back(FacingSet("t-throw", 6, BodyW, "throw: hold, wind up, push, follow through, stand (4, 5)", ThrowPose));
    out.push_back(FacingSet("t-hit", 1, BodyW, "hurt: one recoil frame per facing", [](Facing f, int) { return HurtPose(f); }));
    out.push_back(FacingSet("t-fall", 6, BodyW, "falling down a ledge: a tumbling cycle over frames 0-6, all facing down",
                            [](Facing, int i) { return FallPose(i % 7); }));
    // The fall set is read as one strip, so its frames are drawn facing down in every block.
    out.back().draw = [](const ArtKit& kit, Rng&) {
        Sheet sheet(BodyW, BodyH, 6, 24);
        for (int i = 0; i < 24; ++i) sheet.put(i, Figure(kit, "zorvane", Facing::Down, FallPose(i % 7)));
        return sheet.canvas();
    };
    // The wide cell leaves room for the sword beyond the body, and the figure stays centred in it.
    out.push_back(FacingSet("t-swing", 6, WideW, "sword swing: 6 frames per facing, the sword drawn in", SwingPose));
    out.push_back(FacingSet("t-firebolt", 2, WideW, "casting: 0 = hand drawn back, 1 = the bolt leaves the hand", CastPose));
    out.push_back({"t-dead", WideW, BodyH, 3, 3, "sprite", "0 = kneeling, 1 = slumping, 2 = lying", true, [](const ArtKit& kit, Rng&) { return DeadFrames(kit); }});
    out.push_back({"heal", 64, 96, 31, 31, "sprite", "heal overlay drawn centred on the hero: light ring, rising sparks", false,
                   [](const ArtKit& kit, Rng&) { return HealFrames(kit); }});
    out.push_back({"splash", 64, BodyH, 8, 8, "sprite", "landing in water: the hero waist-deep in a splash", true,
                   [](const ArtKit& kit, Rng&) { return SplashFrames(kit); }});
    out.push_back({"zor", BodyW, BodyH, 26, 7, "sprite",
                   "the hero's pictures: the walk set's frames 0-25, with 17 = standing, facing up", true,
                   [](const ArtKit& kit, Rng&) {
                       // 26 frames in 7 columns make four rows, the last holding five.
                       Sheet sheet(BodyW, BodyH, 7, 26);
                       for (int i = 0; i < 26; ++i) {
                           // Whole sevens give the facing and the remainder the walk frame. Frame
                           // 17 would be facing 2 with walk frame 3, but standing takes its place.
                           Facing f = AllFacings[i / 7];
                           sheet.put(i, Figure(kit, "zorvane", f, i == 17 ? StandPose() : WalkFrame(f, i % 7)));
                       }
                       return sheet.canvas();
                   }});
    out.push_back({"zorpu", 64, 64, 3, 3, "sprite", "portraits, opaque: 0 = calm, 1 = glad, 2 = hurt", false,
                   [](const ArtKit& kit, Rng&) { return Portraits(kit); }});
}

} // namespace tarvek
