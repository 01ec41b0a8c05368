#pragma once
// A map as a Tiled map (.tmx) that ImportTmx reads back into the same map file: one CSV tile
// layer per block the file holds (ground, objects, upper, extra), the map property "format",
// the markers as an object layer "markers", and one external tile set whose tile ids are the
// tile numbers (gid = tile number + 1; tile 0 is an empty cell). A block tag other than the
// writer's own becomes the layer property "tag", so that even odd files come back unchanged.

#include "MapSource.h"

#include <string>
#include <vector>

// tilesetSource is the .tsx file as the map names it, relative to the map. An object layer of
// another size than the map is clipped and padded to it, which `warnings` reports.

namespace tarvek {

std::string ExportTmx(const MapSource& source, const std::string& tilesetSource,
                      std::vector<std::string>* warnings = nullptr);

// The tag the map writer gives block `block` (0 to 3) when the map has none of its own.
const char* DefaultBlockTag(bool formatA, int block);

} // namespace tarvek
