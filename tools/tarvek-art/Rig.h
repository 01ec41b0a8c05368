#pragma once
// The character rig: every person of the game is built from the same parts (legs, torso, arms,
// head, hair, held tool), each filled with a three-step ramp lit from the upper left and ringed by
// the dark outline, so the hero, the monks and the townsfolk share one look.

#include "Canvas.h"
#include "Palette.h"

#include <string>
#include <vector>

namespace tarvek {

enum class Facing { Down = 0, Right = 1, Up = 2, Left = 3 };
inline constexpr Facing AllFacings[4] = {Facing::Down, Facing::Right, Facing::Up, Facing::Left};

enum class HairStyle { Spiky, Long, Bun, Hood, Bald };
enum class Expression { Normal, Hurt, Happy };

// What a character wears: ramps are light, mid, dark.
struct Look {
    std::vector<Rgba> skin, hair, shirt, sleeve, pants, shoes, belt, scarf;
    HairStyle style = HairStyle::Spiky;
    bool robe = false;   // a long robe hides the legs (monks, the princess)
    double scale = 1.0;  // children and tall folk
    std::string name;
};

// A reading of the character recipe (content/art/characters.txt).
std::vector<Look> LoadLooks(const std::string& path, const Palette& palette);
const Look& FindLook(const std::vector<Look>& looks, const std::string& name);

struct Limb {
    double dx = 0, dy = 0; // hand from the shoulder, foot from its rest place: outward or forward, down
};

enum class Tool { None, Sword, Flame };

struct Pose {
    double bob = 0;        // the upper body's lift (negative is up)
    double crouch = 0;     // how far the hips sink
    double lean = 0;       // the head and shoulders lean forward (side views)
    Limb arm[2];           // 0 is the tool hand
    Limb leg[2];           // 0 is the near leg in side views
    Tool tool = Tool::None;
    double toolAngle = 0;  // degrees; side views: 0 forward, 90 down; front/back views: screen angle
    bool toolBehind = false;
    double flame = 0;      // size of the flame in the tool hand
    Expression face = Expression::Normal;
};

// Draws a character standing with its feet on (fx, fy).
void DrawFigure(Canvas& canvas, double fx, double fy, Facing facing, const Look& look, const Pose& pose,
                const Palette& palette);

// Paints `mask`'s opaque pixels into `target` with a ramp lit from the upper left, after a ring of
// `ink` around it. Shared by the rig and the painter's props.
void PaintPart(Canvas& target, const Canvas& mask, const std::vector<Rgba>& ramp, Rgba ink, bool ring = true);

} // namespace tarvek
