#pragma once
// A tile set as a Tiled tile set (.tsx) and its sheet, which ImportTsx reads back into the same
// tile-set file. Tile n's picture lies in cell n of a sheet kDecompiledSheetColumns cells wide,
// so a map whose gids are tile numbers + 1 shows its tiles in Tiled. A picture of another size
// than 32 x 32 gets the property "picture" (larger ones are laid out below the numbered cells,
// and cell n shows their top-left corner); a tile without a picture under the sheet's cells gets
// "picture" = "none". Every attribute is a custom property; Frames become a Tiled animation
// that starts with the tile itself. Tiles stay in the file's order.

#include "TileSource.h"

#include <string>

namespace tarvek {

struct TsxExport {
    std::string xml;
    TileSheet sheet; // empty when no tile has a picture
};

// name is the tile set's name in Tiled, sheetName the PNG as the .tsx names it. Refuses a tile
// number outside the tile table or given twice, which a .tsx cannot hold.
bool ExportTsx(const TileSetData& set, const std::string& name, const std::string& sheetName, TsxExport& out,
               std::string& error);

} // namespace tarvek
