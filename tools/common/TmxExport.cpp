/*
 * Builds a pugixml document from a map and its markers and saves it as text. ExportTmx walks the
 * four layer slots, turns each into a block number and writes the blocks the map holds, with csv
 * making the cell text; the markers follow in an object group. Layers and the group draw from one
 * id counter, whose end value goes into an attribute created at the start.
 */
#include "TmxExport.h"

#include <pugixml.hpp>

#include <sstream>

namespace tarvek {

namespace {

// Tiled's CSV: one map row per line, every value followed by a comma but the last.
std::string csv(const std::vector<uint16_t>& cells, int32_t width)
{
    std::string text = "\n";
    // A map 2 wide with cells 0, 5, 6, 7 gives "0,6," and "7,8" on two lines. The sum is made in
    // 32 bits, so tile 65535 becomes 65536 instead of wrapping to 0, the empty cell.
    for (size_t i = 0; i < cells.size(); ++i) {
        text += cells[i] == 0 ? "0" : std::to_string(uint32_t{cells[i]} + 1);
        if (i + 1 < cells.size())
            text += ",";
        if ((i + 1) % static_cast<size_t>(width) == 0)
            text += "\n";
    }
    return text;
}

void property(pugi::xml_node parent, const char* name, const std::string& value)
{
    auto p = parent.append_child("property");
    p.append_attribute("name") = name;
    p.append_attribute("value") = value.c_str();
}

} // namespace

// An empty result means the block has no usual tag, so ExportTmx writes out whatever
// four-character tag it carries. In format B that is the case for all but block 1.
const char* DefaultBlockTag(bool formatA, int block)
{
    static constexpr const char* kA[] = {"lay1", "objs", "lay3", "lay4"};
    static constexpr const char* kB[] = {"", "lay3", "", ""};
    return block < 0 || block > 3 ? "" : formatA ? kA[block] : kB[block];
}

std::string ExportTmx(const MapSource& source, const std::string& tilesetSource, std::vector<std::string>* warnings)
{
    const MapData& map = source.map;
    pugi::xml_document doc;
    auto root = doc.append_child("map");
    root.append_attribute("version") = "1.10";
    root.append_attribute("orientation") = "orthogonal";
    root.append_attribute("renderorder") = "right-down";
    root.append_attribute("width") = map.width;
    root.append_attribute("height") = map.height;
    root.append_attribute("tilewidth") = 32;
    root.append_attribute("tileheight") = 32;
    root.append_attribute("infinite") = 0;
    // Both attributes are added here to stand among the map's other attributes, and get their
    // values after the last id is given out.
    auto nextLayer = root.append_attribute("nextlayerid");
    auto nextObject = root.append_attribute("nextobjectid");
    property(root.append_child("properties"), "format", map.formatA ? "A" : "B");
    auto tileset = root.append_child("tileset");
    tileset.append_attribute("firstgid") = 1;
    tileset.append_attribute("source") = tilesetSource.c_str();

    int layerId = 1;
    for (int slot = 0; slot < 4; ++slot) {
        // Block numbers count from 1 and 0 means the format has no such layer, hence the block - 1
        // wherever tags are indexed.
        const int block = SourceLayerBlock(map.formatA, slot);
        if (block == 0 || block > map.blockCount)
            continue;
        std::vector<uint16_t> cells = slot == 1 ? ObjectLayerAtMapSize(map, warnings) : map.layers[static_cast<size_t>(slot)];
        // ImportTmx refuses a layer whose cell count is not width times height, so a short layer
        // is filled with tile 0 and a long one cut.
        cells.resize(static_cast<size_t>(map.width) * static_cast<size_t>(map.height), 0);
        auto layer = root.append_child("layer");
        layer.append_attribute("id") = layerId++;
        layer.append_attribute("name") = SourceLayerName(slot);
        layer.append_attribute("width") = map.width;
        layer.append_attribute("height") = map.height;
        const std::string& tag = map.tags[static_cast<size_t>(block - 1)];
        if (tag.size() == 4 && tag != DefaultBlockTag(map.formatA, block - 1))
            property(layer.append_child("properties"), "tag", tag);
        auto data = layer.append_child("data");
        data.append_attribute("encoding") = "csv";
        data.append_child(pugi::node_pcdata).set_value(csv(cells, map.width).c_str());
    }
    int objectId = 1;
    if (!source.markers.empty()) {
        auto group = root.append_child("objectgroup");
        group.append_attribute("id") = layerId++;
        group.append_attribute("name") = "markers";
        for (const MapMarker& m : source.markers) {
            auto object = group.append_child("object");
            object.append_attribute("id") = objectId++;
            object.append_attribute("name") = m.name.c_str();
            object.append_attribute("x") = m.x;
            object.append_attribute("y") = m.y;
            if (m.isRect) {
                object.append_attribute("width") = m.width;
                object.append_attribute("height") = m.height;
            } else {
                // ImportTmx tells the two kinds of marker apart by this element alone: without it
                // the object is read as a rectangle.
                object.append_child("point");
            }
        }
    }
    // With three layers and markers the ids 1 to 4 are taken and this is 5.
    nextLayer = layerId;
    nextObject = objectId;
    std::ostringstream out;
    doc.save(out, " ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + out.str();
}

} // namespace tarvek
