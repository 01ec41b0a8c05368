/*
 * Reads a Tiled map into a MapSource and stops at the first problem. ImportTmx parses the text
 * into an XmlSource and hands it to TmxReader, whose read() takes the map's size and first gid
 * before any layer, because the cell and marker checks use them. Layers are gathered by slot, then
 * the format is settled, and only then is the map assembled and its block tags set. Problems
 * travel as a thrown SourceError, which ImportTmx turns into a false result.
 */
#include "TmxImport.h"

#include "TextParse.h"
#include "XmlSource.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

namespace tarvek {

namespace {

constexpr uint32_t kFlipBits = 0xF0000000u; // Tiled's flip and rotation flags on a gid

class TmxReader {
public:
    TmxReader(const XmlSource& xml) : xml_(xml) {}

    // The checks rely on fail and failAt not returning: readLayer, for one, would otherwise go on
    // to index the arrays with slot -1.
    MapSource read()
    {
        auto map = xml_.document().child("map");
        if (!map)
            xml_.failAt(1, "no <map> element: not a Tiled map");
        // A map without the attribute counts as orthogonal, and below one without "infinite"
        // counts as finite.
        if (std::strcmp(map.attribute("orientation").as_string("orthogonal"), "orthogonal") != 0)
            xml_.fail(map, "only orthogonal maps can be imported");
        if (map.attribute("infinite").as_int(0) != 0)
            xml_.fail(map, "infinite maps cannot be imported; give the map a fixed size");
        if (xml_.number(map, "tilewidth", 0, 1 << 20) != 32 || xml_.number(map, "tileheight", 0, 1 << 20) != 32)
            xml_.fail(map, "tiles must be 32 x 32 pixels");
        width_ = static_cast<int32_t>(xml_.number(map, "width", 1, kMaxMapSide));
        height_ = static_cast<int32_t>(xml_.number(map, "height", 1, kMaxMapSide));
        // Runs ahead of the loop over the children, so the tile set may stand anywhere in the map,
        // even after the layers.
        readTileset(map);

        SourceLayers layers;
        MapSource source;
        for (auto node : map.children()) {
            std::string kind = node.name();
            if (kind == "layer")
                readLayer(node, layers);
            else if (kind == "group")
                xml_.fail(node, "layer groups cannot be imported; move the layers to the top level");
            else if (kind == "objectgroup" && std::strcmp(node.attribute("name").value(), "markers") == 0)
                readMarkers(node, source.markers);
        }
        if (!layers[0])
            xml_.fail(map, "no tile layer named ground");
        // Has to wait until all layers are read, since without a "format" property the layers
        // present decide, and must come before AssembleMap, which takes the layers over.
        bool formatA = readFormat(map, layers);
        // Catches a map that names format B itself yet has an objects or extra layer; when the
        // format is worked out from the layers, those two already make it A.
        for (int slot = 0; slot < 4; ++slot)
            if (layers[static_cast<size_t>(slot)] && !FormatHasLayer(formatA, slot))
                xml_.fail(map, "format B has no objects or extra layer");
        source.map = AssembleMap(width_, height_, formatA, std::move(layers));
        // The tags are kept by slot while reading because a slot's block number depends on the
        // format. A layer without a tag property leaves the tag AssembleMap set.
        for (int slot = 0; slot < 4; ++slot) {
            const int block = SourceLayerBlock(formatA, slot);
            if (block > 0 && !tags_[static_cast<size_t>(slot)].empty())
                source.map.tags[static_cast<size_t>(block - 1)] = tags_[static_cast<size_t>(slot)];
        }
        return source;
    }

private:
    // A map without a tile set leaves firstGid_ at 0, and cellOf then accepts nothing but empty
    // cells. The upper limit keeps the first gid below the flag bits.
    void readTileset(const pugi::xml_node& map)
    {
        int count = 0;
        for (auto ts : map.children("tileset")) {
            if (++count > 1)
                xml_.fail(ts, "a map uses one tile set; this is the second");
            firstGid_ = static_cast<uint32_t>(xml_.number(ts, "firstgid", 1, 0x0FFFFFFF));
        }
    }

    // The first property named "format" decides, and an empty or lower-case value is an error
    // rather than a reason to look at the layers.
    bool readFormat(const pugi::xml_node& map, const SourceLayers& layers)
    {
        for (auto p : map.child("properties").children("property"))
            if (std::strcmp(p.attribute("name").value(), "format") == 0) {
                std::string v = p.attribute("value").value();
                if (v != "A" && v != "B")
                    xml_.fail(p, "map property format must be A or B, not '" + v + "'");
                return v == "A";
            }
        return layers[1].has_value() || layers[3].has_value();
    }

    // Filling the slot is also what marks the layer as seen, so a second layer for the same slot
    // is refused. The size is checked here so that a wrong one is reported as such and not as a
    // wrong number of cells.
    void readLayer(const pugi::xml_node& layer, SourceLayers& layers)
    {
        std::string name = layer.attribute("name").value();
        int slot = SourceLayerSlot(name);
        if (slot < 0)
            xml_.fail(layer, "unknown tile layer '" + name + "'; expected ground, objects, upper or extra");
        if (layers[static_cast<size_t>(slot)])
            xml_.fail(layer, "tile layer " + name + " given twice");
        if (xml_.number(layer, "width", 1, kMaxMapSide) != width_ || xml_.number(layer, "height", 1, kMaxMapSide) != height_)
            xml_.fail(layer, "tile layer " + name + " is not the map's size");
        auto data = layer.child("data");
        if (!data)
            xml_.fail(layer, "tile layer " + name + " has no <data>");
        if (std::strcmp(data.attribute("encoding").value(), "csv") != 0)
            xml_.fail(data, "tile layer " + name + " is not CSV; set the map's tile layer format to CSV in Tiled");
        layers[static_cast<size_t>(slot)] = readCsv(data, name);
        for (auto p : layer.child("properties").children("property"))
            if (std::strcmp(p.attribute("name").value(), "tag") == 0) {
                std::string tag = p.attribute("value").value();
                // Bytes above 127 fail whether char is signed or not: as negative values they are
                // below the blank, as positive ones not below 127.
                if (tag.size() != 4 || !std::all_of(tag.begin(), tag.end(), [](char c) { return c > ' ' && c < 127; }))
                    xml_.fail(p, "layer property tag must be 4 visible characters, not '" + tag + "'");
                tags_[static_cast<size_t>(slot)] = tag;
            }
    }

    // Each round takes one value, the blanks after it and an optional comma. "1,2," and "1,2" both
    // give two cells, "1,,2" fails on the empty value and "1 2" on the missing comma. Line breaks
    // count as blanks, so rows have no meaning here and only the total number of cells is checked.
    std::vector<uint16_t> readCsv(const pugi::xml_node& data, const std::string& name)
    {
        auto textNode = data.first_child();
        std::string_view text = textNode.value();
        // An empty <data> has no text node; the text is then empty and the line is that of the
        // element itself.
        int line = textNode ? xml_.lineOf(textNode) : xml_.lineOf(data);
        auto skipBlanks = [&](size_t& i) {
            for (; i < text.size() && std::isspace(static_cast<unsigned char>(text[i])); ++i)
                line += text[i] == '\n';
        };
        std::vector<uint16_t> cells;
        size_t i = 0;
        while (true) {
            skipBlanks(i);
            size_t start = i;
            while (i < text.size() && text[i] != ',' && !std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
            std::string_view value = text.substr(start, i - start);
            // Kept because skipBlanks may move line on to the next row before the value is
            // checked.
            int valueLine = line;
            skipBlanks(i);
            bool comma = i < text.size() && text[i] == ',';
            if (value.empty() && !comma)
                break; // the end, possibly after a trailing comma
            if (value.empty())
                xml_.failAt(valueLine, "empty value in tile layer " + name);
            // The size before the push is the new cell's index, from which cellOf works out column
            // and row.
            cells.push_back(cellOf(value, name, cells.size(), valueLine));
            if (comma)
                ++i;
            else if (i < text.size())
                xml_.failAt(line, "expected a comma in tile layer " + name);
        }
        size_t total = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        if (cells.size() != total)
            xml_.fail(data, "tile layer " + name + " has " + std::to_string(cells.size()) + " cells, the map " +
                                std::to_string(total));
        return cells;
    }

    // The order of the checks matters: 0 is an empty cell whatever the first gid, and the flags
    // are tested before the subtraction, which would otherwise report a huge tile number. With
    // first gid 1, gid 6 gives tile 5, and gid 1 gives tile 0 just as gid 0 does.
    uint16_t cellOf(std::string_view digits, const std::string& name, size_t index, int line) const
    {
        // Both count from 1: index 23 in a map 10 wide is column 4, row 3.
        std::string where = " in tile layer " + name + " at column " + std::to_string(index % static_cast<size_t>(width_) + 1) +
                            ", row " + std::to_string(index / static_cast<size_t>(width_) + 1);
        int64_t gid = 0;
        // The whole unsigned 32-bit range is let through so that a gid with flags, such as
        // 2147483654, gets the message about flipped tiles.
        if (!ParseInt(digits, gid) || gid < 0 || gid > 0xFFFFFFFFll)
            xml_.failAt(line, "'" + std::string(digits) + "' is not a tile" + where);
        if (gid == 0)
            return 0;
        if (static_cast<uint32_t>(gid) & kFlipBits)
            xml_.failAt(line, "flipped or rotated tile" + where + "; the game cannot flip tiles");
        if (firstGid_ == 0 || gid < firstGid_)
            xml_.failAt(line, "tile " + std::to_string(gid) + where + " belongs to no tile set");
        int64_t number = gid - firstGid_;
        if (number > 65535)
            xml_.failAt(line, "tile number " + std::to_string(number) + where + " above 65535");
        return static_cast<uint16_t>(number);
    }

    // A marker coordinate rounded to whole pixels; a missing one is 0.
    int32_t pixel(const pugi::xml_node& obj, const char* name) const
    {
        double v = obj.attribute(name).as_double();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // The limits keep the rounded value within int32_t; halves round away from zero, so 10.5
        // becomes 11 and -10.5 becomes -11.
        if (!(v > -1e9 && v < 1e9))
            xml_.fail(obj, std::string("marker ") + name + " '" + obj.attribute(name).value() + "' is no pixel position");
        return static_cast<int32_t>(std::lround(v));
    }

    // Markers are added in the order of their objects, each only after its kind, its position and
    // its name have passed.
    void readMarkers(const pugi::xml_node& group, std::vector<MapMarker>& markers)
    {
        std::map<std::string, int> seen;
        for (auto obj : group.children("object")) {
            MapMarker m;
            m.name = obj.attribute("name").value();
            if (obj.attribute("gid"))
                xml_.fail(obj, "marker '" + m.name + "' is a tile object; markers are points or rectangles");
            for (const char* shape : {"ellipse", "polygon", "polyline", "text"})
                if (obj.child(shape))
                    xml_.fail(obj, "marker '" + m.name + "' is a " + shape + "; markers are points or rectangles");
            m.x = pixel(obj, "x");
            m.y = pixel(obj, "y");
            // A plain Tiled rectangle has no child element for its shape, so whatever is left
            // after the shapes refused above and is no point is a rectangle.
            m.isRect = !obj.child("point");
            if (m.isRect) {
                m.width = pixel(obj, "width");
                m.height = pixel(obj, "height");
            }
            MapData bounds;
            bounds.width = width_;
            bounds.height = height_;
            std::string problem;
            if (!CheckMarker(m, bounds, problem))
                xml_.fail(obj, problem);
            // emplace leaves an existing entry alone, so on a duplicate it->second is still the
            // line of the first marker.
            auto [it, fresh] = seen.emplace(m.name, xml_.lineOf(obj));
            if (!fresh)
                xml_.fail(obj, "duplicate marker '" + m.name + "' (first on line " + std::to_string(it->second) + ")");
            markers.push_back(m);
        }
    }

    // Held by reference: the XmlSource must outlive the reader, as it does in ImportTmx.
    const XmlSource& xml_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    // 0 until a tile set is read; a real first gid is at least 1.
    uint32_t firstGid_ = 0;
    std::array<std::string, 4> tags_; // by layer slot, as the layers' "tag" properties give them
};

} // namespace

// out is assigned only after read() has returned, so a failed import leaves it as it was and sets
// error instead.
bool ImportTmx(std::string_view xml, const std::string& fileName, MapSource& out, SourceError& error)
{
    try {
        XmlSource source(xml, fileName);
        out = TmxReader(source).read();
        return true;
    } catch (const SourceError& e) {
        error = e;
        return false;
    }
}

} // namespace tarvek
