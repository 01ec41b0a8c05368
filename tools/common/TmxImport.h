#pragma once
// Tiled maps (.tmx) into the same map a text source makes. The map is orthogonal, finite,
// 32 x 32-pixel tiles, one tile set whose tile ids are the game's tile numbers (tile number =
// gid - firstgid; gid 0 is tile 0). Tile layers are CSV-encoded and named ground, objects,
// upper or extra; an object layer named "markers" gives the points and rectangles. The map
// property "format" (A or B) picks the file format; without it a map with an objects or extra
// layer is format A, any other format B. tools/tarvek-map/README.md describes the rest.

#include "MapSource.h"
#include "SourceError.h"

#include <string>
#include <string_view>

namespace tarvek {

bool ImportTmx(std::string_view xml, const std::string& fileName, MapSource& out, SourceError& error);

} // namespace tarvek
