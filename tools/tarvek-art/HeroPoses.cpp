/*
 * Computes the hero's body positions as plain numbers for the rig to draw. Most functions start
 * from StandPose and change only what the action moves, so untouched limbs keep the resting
 * values. Limb offsets use screen directions, with a negative dy raising a hand or foot. Side
 * views move limbs forward and back, while front and back views show the same action mainly
 * through height. The cyclic poses come from sine and cosine, the one-off actions from small
 * tables indexed by frame.
 */
#include "HeroPoses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvek {

namespace {
bool Side(Facing f) { return f == Facing::Left || f == Facing::Right; }
constexpr double Tau = 2 * std::numbers::pi;

// Replaces both arms and nothing else, so it can be applied on top of any finished pose.
void HandsUp(Pose& p, Facing f) {
    if (Side(f)) {
        p.arm[0] = {-1.5, -19};
        p.arm[1] = {-3.0, -19};
    } else {
        p.arm[0] = {3.5, -18};
        p.arm[1] = {3.5, -18};
    }
}
}

Pose StandPose() {
    Pose p;
    p.arm[0] = {0.5, 9};
    p.arm[1] = {0.5, 9};
    return p;
}

// One sine wave drives the whole cycle. Leg 1 runs half a cycle behind leg 0, and from the side
// the arms swing against the legs. A stride above 5 counts as running and gets more bob and lean.
// The step count must be above zero; a step equal to it gives the same pose as step 0.
Pose WalkPose(Facing f, int step, int steps, double stride) {
    Pose p = StandPose();
    double ph = Tau * step / steps;
    double s = std::sin(ph), c = std::cos(ph);
    // Rounding leaves a bob only where the legs pass each other. In a six-step walk that is steps
    // 0 and 3, with -1; at the others 1 - 0.87 rounds to 0.
    p.bob = -std::round(1.0 - std::abs(s)) * (stride > 5 ? 1.5 : 1.0);
    if (Side(f)) {
        // The cosine is positive while the sine rises, so the foot is lifted just as it travels
        // forward and stays flat on the way back.
        p.leg[0] = {stride * s, -2.2 * std::max(0.0, c)};
        p.leg[1] = {-stride * s, -2.2 * std::max(0.0, -c)};
        p.arm[0] = {-stride * 0.8 * s, 8.5};
        p.arm[1] = {stride * 0.8 * s, 8.5};
        p.lean = stride > 5 ? 2.0 : 0.5;
    } else {
        // Seen from the front a foot swinging forward comes down the screen: the cosine term
        // tells the two halves of the stride apart.
        p.leg[0] = {0, -2.4 * std::max(0.0, s) + 1.2 * c};
        p.leg[1] = {0, -2.4 * std::max(0.0, -s) - 1.2 * c};
        p.arm[0] = {0.5 + 0.8 * std::max(0.0, -s), 9 - 1.6 * c * (stride / 5)};
        p.arm[1] = {0.5 + 0.8 * std::max(0.0, s), 9 + 1.6 * c * (stride / 5)};
    }
    return p;
}

// A negative step means standing still with the load. The arms are set after the walk, which would
// otherwise leave them swinging, and the lean is cleared to keep the body upright.
Pose CarryPose(Facing f, int step, int steps) {
    Pose p = step < 0 ? StandPose() : WalkPose(f, step, steps, 3.5);
    HandsUp(p, f);
    p.lean = 0;
    return p;
}

// The frame indexes tables of six and is not checked, so it must be 0 to 5. The crouch is deepest
// in frames 1 and 2, when the hands are low; the hands then rise to -19, and frames 4 and 5 are
// the same.
Pose PickUpPose(Facing f, int frame) {
    Pose p = StandPose();
    static constexpr double crouch[6] = {2, 5, 5, 2.5, 0, 0};
    p.crouch = crouch[frame];
    if (Side(f)) {
        static constexpr double dx[6] = {4, 7.5, 6.5, 5, 3.5, 3.5}, dy[6] = {10, 11, 9, -4, -19, -19};
        p.arm[0] = {dx[frame], dy[frame]};
        p.arm[1] = {dx[frame] - 2, dy[frame]};
        p.lean = frame == 1 || frame == 2 ? 3 : 1;
        p.leg[0] = {2, 0};
        p.leg[1] = {-2, 0};
    } else {
        static constexpr double dx[6] = {-1, -2, -2.5, -2, 1, 1}, dy[6] = {11, 12, 10, -3, -19, -19};
        p.arm[0] = {dx[frame], dy[frame]};
        p.arm[1] = {dx[frame], dy[frame]};
        p.leg[0] = {1.0, 0};
        p.leg[1] = {1.0, 0};
    }
    return p;
}

Pose ThrowPose(Facing f, int frame) {
    Pose p = StandPose();
    if (frame <= 1) {
        HandsUp(p, f);
        if (frame == 1) { p.lean = -1.5; p.bob = -1; }
        return p;
    }
    // The throw is over by frame 4, so the last two frames are the standing pose. Frames 2 and 3
    // below are the push, with the hands dropping from -9 to -1 in the side view.
    if (frame >= 4) return p;
    if (Side(f)) {
        p.arm[0] = {frame == 2 ? 9.0 : 8.0, frame == 2 ? -9.0 : -1.0};
        p.arm[1] = {frame == 2 ? 7.0 : 6.0, frame == 2 ? -9.0 : -1.0};
        p.lean = 2.5;
        p.leg[0] = {4, 0};
        p.leg[1] = {-3, 0};
    } else {
        p.arm[0] = {-1.5, frame == 2 ? -8.0 : 2.0};
        p.arm[1] = {-1.5, frame == 2 ? -8.0 : 2.0};
        p.bob = 1;
    }
    return p;
}

Pose SwingPose(Facing f, int frame) {
    Pose p = StandPose();
    p.tool = Tool::Sword;
    // Progress through the swing from 0 to 1, used for what moves evenly while the tables give the
    // angles. Frame 2 has t = 0.4, so the side view leans 1.3 and puts the front foot at 2.2.
    double t = frame / 5.0;
    if (Side(f)) {
        static constexpr double angle[6] = {-100, -65, -30, 5, 40, 70};
        static constexpr double hx[6] = {-3, 1, 6, 8, 7, 5}, hy[6] = {-13, -11, -6, 0, 4, 7};
        p.toolAngle = angle[frame];
        p.arm[0] = {hx[frame], hy[frame]};
        p.arm[1] = {-2 + 2 * t, 8};
        p.lean = 0.5 + 2 * t;
        // True for frames 0 and 1, at -100 and -65 degrees, while the sword is still raised behind
        // the body.
        p.toolBehind = angle[frame] < -60;
        p.leg[0] = {3 * t + 1, 0};
        p.leg[1] = {-2, 0};
    } else if (f == Facing::Down) {
        static constexpr double angle[6] = {195, 160, 125, 90, 55, 20};
        p.toolAngle = angle[frame];
        // The hand crosses the body from 4 to -11 while the sine bends its path into an arc:
        // downwards here, upwards in the view from behind.
        p.arm[0] = {4 - 15 * t, 3 + 5 * std::sin(t * std::numbers::pi)};
        p.arm[1] = {0.5, 9};
    } else if (f == Facing::Up) {
        static constexpr double angle[6] = {-15, -50, -80, -110, -140, -170};
        p.toolAngle = angle[frame];
        p.arm[0] = {4 - 15 * t, 1 - 14 * std::sin(t * std::numbers::pi)};
        p.arm[1] = {0.5, 9};
        p.toolBehind = true;
    } else {
        p.toolAngle = 0;
    }
    return p;
}

// Frame 0 draws the hand back with a small flame; frame 1 stretches it out with a larger one. Only
// arm 0 casts, and the other keeps its resting place.
Pose CastPose(Facing f, int frame) {
    Pose p = StandPose();
    p.tool = Tool::Flame;
    p.flame = frame == 0 ? 3.0 : 5.0;
    if (Side(f)) {
        p.arm[0] = frame == 0 ? Limb{-7, -3} : Limb{9, -2};
        p.lean = frame == 0 ? -1 : 2;
        p.leg[0] = {frame == 0 ? 0.0 : 4.0, 0};
        p.leg[1] = {-2, 0};
    } else if (f == Facing::Down) {
        p.arm[0] = frame == 0 ? Limb{1.5, -7} : Limb{-5, 7};
    } else {
        // Facing away, the flame is beyond the hero: drawn behind.
        p.arm[0] = frame == 0 ? Limb{2.5, -6} : Limb{-4, -19};
        p.toolBehind = frame == 1;
    }
    return p;
}

Pose HurtPose(Facing f) {
    Pose p = StandPose();
    p.face = Expression::Hurt;
    p.bob = 1;
    p.crouch = 1;
    if (Side(f)) {
        // The lean is negative, against the forward lean of the walk, so the body recoils from the
        // blow.
        p.lean = -2.5;
        p.arm[0] = {-5, 4};
        p.arm[1] = {-6, 3};
        p.leg[0] = {-2, 0};
        p.leg[1] = {2, 0};
    } else {
        p.arm[0] = {4, 3};
        p.arm[1] = {4, 3};
        p.leg[0] = {1.5, 0};
        p.leg[1] = {1.5, 0};
    }
    return p;
}

// Arms and legs work in opposite phase over seven frames, and frame 7 would equal frame 0. The
// hands stay between 12 and 18 above their origin, so the arms flail overhead throughout.
Pose FallPose(int frame) {
    Pose p = StandPose();
    double ph = Tau * frame / 7;
    p.arm[0] = {2 + 1.5 * std::sin(ph), -15 + 3 * std::cos(ph)};
    p.arm[1] = {2 - 1.5 * std::sin(ph), -15 - 3 * std::cos(ph)};
    p.leg[0] = {1 + std::sin(ph), -2.5 * std::max(0.0, std::sin(ph))};
    p.leg[1] = {1 - std::sin(ph), -2.5 * std::max(0.0, -std::sin(ph))};
    p.face = Expression::Hurt;
    return p;
}

// One raised arm is enough. Hands held up at -18 or -19 pass the limit, resting hands at 9 do not,
// and exactly -12 does not count.
bool ArmsOverHead(const Pose& p) { return p.arm[0].dy < -12 || p.arm[1].dy < -12; }

} // namespace tarvek
