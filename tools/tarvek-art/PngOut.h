#pragma once
// Writes a canvas as an 8-bit RGBA PNG through the toolkit's writer. Transparent pixels are
// written as zero, so the colour key never carries stray colour.

#include "Canvas.h"

#include <string>

namespace tarvek {

void SavePng(const std::string& path, const Canvas& canvas);

} // namespace tarvek
