#pragma once
// Tiled tile sets (.tsx) into the same tile source a text file makes. The tile set has
// 32 x 32-pixel tiles on one sheet image without margin or spacing; a tile's id is its tile
// number and its picture is the sheet cell of that id. Each <tile> element becomes a record;
// its custom properties are named after the attributes (Shape is required), and "picture"
// ("CELL", "CELL:WIDTHxHEIGHT" or "none") replaces the default picture. A Tiled animation
// gives the Frames when no Frames property does. tools/tarvek-tiles/README.md has the rest.

#include "SourceError.h"
#include "TileSource.h"

#include <string>
#include <string_view>

namespace tarvek {

bool ImportTsx(std::string_view xml, const std::string& fileName, TileSource& out, SourceError& error);

} // namespace tarvek
