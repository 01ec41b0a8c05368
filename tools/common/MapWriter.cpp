/*
 * Checks a MapData and lays it out as bytes in one of two layouts, chosen by formatA: a signature,
 * then up to four tagged grids, or up to two with the first untagged. WriteMapFile makes all its
 * checks before the first byte is encoded, and encodes into a local buffer that replaces out only
 * at the end. A refusal therefore leaves out untouched and says why in error.
 */
#include "MapWriter.h"

#include "ByteWriter.h"

namespace tarvek {

namespace {

bool sizeOk(int32_t w, int32_t h)
{
    return w >= 1 && w <= kMaxMapSide && h >= 1 && h <= kMaxMapSide;
}

// A tag that is not exactly four characters, such as an empty one, gives way to the fallback, so
// the tag field keeps its four bytes.
std::string tagOf(const MapData& map, size_t block, const char* fallback)
{
    return map.tags[block].size() == 4 ? map.tags[block] : std::string(fallback);
}

void grid(ByteWriter& out, int32_t w, int32_t h, const std::vector<uint16_t>& cells)
{
    out.u16(static_cast<uint16_t>(w));
    out.u16(static_cast<uint16_t>(h));
    out.u16s(cells);
}

} // namespace

bool WriteMapFile(const MapData& map, std::vector<uint8_t>& out, std::string& error)
{
    if (!sizeOk(map.width, map.height)) {
        error = "map size " + std::to_string(map.width) + " x " + std::to_string(map.height) + " outside 1 to " +
                std::to_string(kMaxMapSide);
        return false;
    }
    size_t cells = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
    // The first layer must be complete; a later one may also be empty. On a 10 x 20 map a layer
    // passes with 200 cells, or with none if it is not the first.
    for (size_t i = 0; i < map.layers.size(); ++i)
        if (map.layers[i].size() != cells && !(i > 0 && map.layers[i].empty())) {
            error = "layer " + std::to_string(i + 1) + " holds " + std::to_string(map.layers[i].size()) +
                    " cells, the map has " + std::to_string(cells);
            return false;
        }
    int maxBlocks = map.formatA ? 4 : 2;
    if (map.blockCount < 1 || map.blockCount > maxBlocks) {
        error = "block count " + std::to_string(map.blockCount) + " outside 1 to " + std::to_string(maxBlocks);
        return false;
    }
    const MapGrid& objects = map.objectLayer;
    // sizeOk comes first so that a negative side is not converted to size_t in the product.
    if (!objects.empty() && (!sizeOk(objects.width, objects.height) ||
                             objects.cells.size() != static_cast<size_t>(objects.width) * objects.height)) {
        error = "object layer size " + std::to_string(objects.width) + " x " + std::to_string(objects.height) +
                " does not match its cells or lies outside 1 to " + std::to_string(kMaxMapSide);
        return false;
    }
    // An absent upper layer is written as zeros at the map's size.
    std::vector<uint16_t> zeros(cells, 0);
    // The declared return type keeps this a reference to zeros or to the layer; without it the
    // lambda would return a copy.
    auto layer = [&](size_t i) -> const std::vector<uint16_t>& { return map.layers[i].empty() ? zeros : map.layers[i]; };

    ByteWriter w;
    if (map.formatA) {
        w.text(std::string("map\x01", 4));
        w.text(tagOf(map, 0, "lay1"));
        grid(w, map.width, map.height, map.layers[0]);
        if (map.blockCount >= 2) {
            w.text(tagOf(map, 1, "objs"));
            if (objects.empty())
                grid(w, map.width, map.height, zeros);
            else
                grid(w, objects.width, objects.height, objects.cells);
        }
        if (map.blockCount >= 3) {
            w.text(tagOf(map, 2, "lay3"));
            grid(w, map.width, map.height, layer(2));
        }
        if (map.blockCount >= 4) {
            w.text(tagOf(map, 3, "lay4"));
            grid(w, map.width, map.height, layer(3));
        }
    } else {
        w.text("Mapp");
        grid(w, map.width, map.height, map.layers[0]);
        // The second block here holds layers[2], which is third in the other format, but takes its
        // tag from slot 1: tags go by block position, not by layer.
        if (map.blockCount >= 2) {
            w.text(tagOf(map, 1, "lay3"));
            grid(w, map.width, map.height, layer(2));
        }
    }
    out = std::move(w.bytes());
    return true;
}

} // namespace tarvek
