#pragma once
// Frame captures as PNG files.

#include <cstdint>
#include <string>

bool SaveFramePng(const std::string& path, const uint16_t* pixels, int width, int height, int pitchBytes, bool rgb555);
