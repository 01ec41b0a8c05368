#pragma once
// Tile sheets as PNG files: read into and written from 5-6-5 sheet pixels through libpng.

#include "TileSource.h"

#include <string>

bool ReadSheetPng(const std::string& path, TileSheet& out, std::string& error);
bool WriteSheetPng(const std::string& path, const TileSheet& sheet, std::string& error);
