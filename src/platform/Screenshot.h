#pragma once
// Frame captures as PNG files.

#include <cstdint>
#include <string>

#include <vector>

// A 16-bit frame as 8-bit RGB rows (the low bits filled from the high ones, so white stays white).

namespace tarvek {

std::vector<uint8_t> FrameToRgb(const uint16_t* pixels, int width, int height, int pitchBytes, bool rgb555);
bool SaveFramePng(const std::string& path, const uint16_t* pixels, int width, int height, int pitchBytes, bool rgb555);
bool SaveRgbPng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);
// Reads any PNG as 8-bit RGB; false when it cannot be read.
bool LoadRgbPng(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height);

} // namespace tarvek
