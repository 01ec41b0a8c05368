/*
 * Reads a Tiled tile set into a TileSource: the name of the sheet and one TileSpec per <tile>, in
 * the order of the elements. ImportTsx parses the text and runs TsxReader, where read() checks the
 * cell size and the tile ids, and readTile builds each record from its properties, going to the
 * animation only when no Frames property was given. The pixels are not loaded here; a spec just
 * says which part of the sheet it wants. Any problem is thrown as a SourceError and becomes a
 * false result.
 */
#include "TsxImport.h"

#include "XmlSource.h"

#include <cstring>
#include <strings.h>
#include <map>

namespace tarvek {

namespace {

class TsxReader {
public:
    explicit TsxReader(const XmlSource& xml) : xml_(xml) {}

    TileSource read()
    {
        auto set = xml_.document().child("tileset");
        if (!set)
            xml_.failAt(1, "no <tileset> element: not a Tiled tile set");
        if (xml_.number(set, "tilewidth", 0, 1 << 20) != kSheetCell || xml_.number(set, "tileheight", 0, 1 << 20) != kSheetCell)
            xml_.fail(set, "tiles must be 32 x 32 pixels");
        if (set.attribute("margin").as_int(0) != 0 || set.attribute("spacing").as_int(0) != 0)
            xml_.fail(set, "the sheet must have no margin and no spacing");
        TileSource source;
        auto image = set.child("image");
        if (image) {
            source.sheet = image.attribute("source").value();
            source.sheetLine = xml_.lineOf(image);
            if (source.sheet.empty())
                xml_.fail(image, "<image> has no source");
        }
        // Without a tilecount this is 0, so no tile gets a picture unless a "picture" property
        // names one.
        long long count = set.attribute("tilecount") ? xml_.number(set, "tilecount", 0, 1 << 20) : 0;
        std::map<long long, int> seen;
        for (auto tile : set.children("tile")) {
            // The range keeps the id within the tile table and makes the later cast to int32_t
            // exact.
            long long id = xml_.number(tile, "id", 0, kTileCount - 1);
            auto [it, fresh] = seen.emplace(id, xml_.lineOf(tile));
            if (!fresh)
                xml_.fail(tile, "tile " + std::to_string(id) + " given twice (first on line " + std::to_string(it->second) + ")");
            source.tiles.push_back(readTile(tile, static_cast<int32_t>(id), image && id < count));
        }
        return source;
    }

private:
    TileSpec readTile(const pugi::xml_node& tile, int32_t id, bool onSheet) const
    {
        TileSpec spec;
        spec.line = xml_.lineOf(tile);
        spec.record.TileNumber = id;
        // Set before the properties are read, so that a "picture" property can replace it or, with
        // "none", take it away.
        if (onSheet)
            spec.picture = TilePicture{id, kSheetCell, kSheetCell};
        bool haveShape = false;
        bool haveFrames = false;
        for (auto p : tile.child("properties").children("property")) {
            std::string name = p.attribute("name").value();
            std::string value = p.attribute("value").value();
            std::string problem;
            if (name == "picture") {
                TilePicture picture;
                if (value == "none")
                    spec.picture.reset();
                else if (ParseTilePicture(value, picture, problem))
                    spec.picture = picture;
                else
                    xml_.fail(p, "tile " + std::to_string(id) + ": " + problem);
                // "picture" is no attribute of the record and must not reach SetTileAttribute.
                continue;
            }
            if (!SetTileAttribute(spec.record, name, value, problem))
                xml_.fail(p, "tile " + std::to_string(id) + ": " + problem);
            // Compared without regard to case, so "shape" counts as given too.
            haveShape = haveShape || strcasecmp(name.c_str(), "Shape") == 0;
            haveFrames = haveFrames || strcasecmp(name.c_str(), "Frames") == 0;
        }
        // 0 is a real shape, so a missing one cannot be told from the record's value; the flag
        // makes it an error.
        if (!haveShape)
            xml_.fail(tile, "tile " + std::to_string(id) + " has no Shape property (0 is solid, 1 is floor)");
        // A Frames property wins over an animation, which is then not read at all.
        if (!haveFrames)
            readAnimation(tile, spec);
        return spec;
    }

    // The game shows a tile's own picture first, then its Frames; a Tiled animation that
    // starts with the tile itself therefore gives its other frames.
    void readAnimation(const pugi::xml_node& tile, TileSpec& spec) const
    {
        std::string frames;
        bool first = true;
        for (auto f : tile.child("animation").children("frame")) {
            long long id = xml_.number(f, "tileid", 0, kTileCount - 1);
            // Only the first frame can be dropped. For tile 4 the frames 4, 5, 4 give "5,4", and
            // 5, 4 gives "5,4" as well.
            if (first && id == spec.record.TileNumber) {
                first = false;
                continue;
            }
            first = false;
            frames += (frames.empty() ? "" : ",") + std::to_string(id);
        }
        std::string problem;
        // No animation, or one showing just the tile itself, leaves the text empty and the
        // record's Frames as they were.
        if (!frames.empty() && !SetTileAttribute(spec.record, "Frames", frames, problem))
            xml_.fail(tile.child("animation"), "tile " + std::to_string(spec.record.TileNumber) + ": " + problem);
    }

    const XmlSource& xml_;
};

} // namespace

// A failed import leaves out unchanged, since the assignment happens only after the whole set has
// been read.
bool ImportTsx(std::string_view xml, const std::string& fileName, TileSource& out, SourceError& error)
{
    try {
        XmlSource source(xml, fileName);
        out = TsxReader(source).read();
        return true;
    } catch (const SourceError& e) {
        error = e;
        return false;
    }
}

} // namespace tarvek
