#pragma once
// The framed panels of the interface: a gilt frame around a deep blue field, lit from the upper
// left, so light lettering stays readable on it. Scenes use the same panel behind their text.

#include "Canvas.h"
#include "Palette.h"

namespace tarvek {

void DrawPanel(Canvas& canvas, int x, int y, int w, int h, const Palette& palette, int frame = 3);
// A parchment sheet with a darker rim, for the letter.
void DrawParchment(Canvas& canvas, int x, int y, int w, int h, const Palette& palette, uint64_t seed);

} // namespace tarvek
