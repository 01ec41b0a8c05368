#pragma once
// The town's cat: a small four-legged figure drawn with the rig's parts, ramps and outline.

#include "Canvas.h"
#include "Palette.h"
#include "Rig.h"

// Draws the cat with its feet on (fx, fy); `step` 0..3 is the walk cycle. `scale` enlarges the
// geometry (for pictures), `lapping` bends the head down to a bowl or mug.

namespace tarvek {

void DrawCat(Canvas& canvas, double fx, double fy, Facing facing, int step, const Palette& palette,
             double scale = 1.0, bool lapping = false);

} // namespace tarvek
