#pragma once
// Writes a canvas as an 8-bit RGBA PNG. The encoder settings are fixed and no time stamp is
// written, so the same canvas always gives the same bytes.

#include "Canvas.h"

#include <string>

void SavePng(const std::string& path, const Canvas& canvas);
