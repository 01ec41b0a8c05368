// Maps and tile sets exported for Tiled come back through the importers as the same files.
#include "levels/MapBytes.h"
#include "TilesWriter.h"
#include "TmxExport.h"
#include "TmxImport.h"
#include "TsxExport.h"
#include "TsxImport.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// Steps of 37 give neighbouring cells different values, so a shifted or swapped cell shows.
// Ramp(16, 0) begins 0, 37, 74, 111; large values wrap at 65536 through the cast.
std::vector<uint16_t> Ramp(size_t n, uint16_t start)
{
    std::vector<uint16_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint16_t>(start + i * 37);
    return v;
}

// Sends a map through the exporter and straight back through the importer. The tile set name is
// only written into the XML as a reference; no such file has to exist.
MapSource Reimported(const MapSource& source, const std::string& tsx = "set.tsx")
{
    MapSource back;
    SourceError error;
    EXPECT_TRUE(ImportTmx(ExportTmx(source, tsx), "x.tmx", back, error)) << error.text();
    return back;
}

TEST(TmxExport, EveryKindOfMapComesBackByteForByte)
{
    struct Case {
        const char* what;
        bool formatA;
        int blocks;
        bool oddTags;
    };
    const Case cases[] = {
        {"format B, ground only", false, 1, false},
        {"format B with an upper block", false, 2, false},
        {"format A, all four blocks", true, 4, false},
        {"format A ending in an empty objects block", true, 2, false},
        {"format A with tags of its own", true, 4, true},
        {"format B with a tag of its own", false, 2, true},
    };
    for (const Case& c : cases) {
        // Puts the row's description into any failure below, which otherwise would not tell the
        // six cases apart.
        SCOPED_TRACE(c.what);
        MapData map;
        map.formatA = c.formatA;
        map.width = 5;
        map.height = 3;
        map.blockCount = c.blocks;
        map.layers = {Ramp(15, 1), std::vector<uint16_t>(15, 0), Ramp(15, 0), std::vector<uint16_t>(15, 0)};
        // The gid no longer fits 16 bits, so the importer has to subtract 1 before it narrows the
        // value; the other way round the cell would come back wrong.
        map.layers[2][4] = 65535; // the highest tile number, gid 65536
        // In effect only the four-block format A rows get an object grid. The two-block row leaves
        // it unfilled, which is its point: the empty block has to survive as well.
        if (c.formatA && c.blocks >= 2 && c.blocks != 2)
            map.objectLayer = MapGrid{5, 3, Ramp(15, 900)};
        // Each tag has exactly four characters, and between them they use the ones XML must
        // escape: <, &, > and both quotes.
        if (c.oddTags)
            map.tags = {"AbCd", "x;<&", "L\"3'", "l44>"};
        // These bytes are the reference. The exporter is given what ReadMapFile makes of them, not
        // the struct filled above, so it starts from a map as it would come from disk.
        const std::vector<uint8_t> bytes = MapBytesOf(map);
        MapData read;
        std::string error;
        ASSERT_TRUE(ReadMapFile(bytes, read, error)) << error;
        MapSource source{read, {}};
        EXPECT_EQ(MapBytesOf(Reimported(source).map), bytes);
    }
}

TEST(TmxExport, MarkersAndTileSetTravel)
{
    MapSource source;
    source.map.width = 4;
    source.map.height = 4;
    source.map.layers = {Ramp(16, 0), std::vector<uint16_t>(16, 0), std::vector<uint16_t>(16, 0),
                         std::vector<uint16_t>(16, 0)};
    // The first marker is a point and has no size. The second is a rectangle as wide as the whole
    // map, 4 * 32 = 128 pixels, which still counts as inside.
    source.markers = {{"door", false, 40, 70, 0, 0}, {"pond-1", true, 0, 0, 128, 96}};
    const std::string xml = ExportTmx(source, "../tiles/a&b.tsx");
    // The ampersand in the file name has to be escaped, or the XML would not be well formed.
    EXPECT_NE(xml.find("source=\"../tiles/a&amp;b.tsx\""), std::string::npos) << xml;
    // Tile 0 stays an empty cell; tile n is gid n + 1.
    EXPECT_NE(xml.find("0,38,75,112,\n"), std::string::npos) << xml;
    const MapSource back = Reimported(source);
    EXPECT_EQ(back.markers, source.markers);
}

TEST(TmxExport, ObjectLayerOfAnotherSizeIsClippedWithAWarning)
{
    MapSource source;
    source.map.formatA = true;
    source.map.width = 3;
    source.map.height = 2;
    source.map.blockCount = 2;
    source.map.layers = {Ramp(6, 1), std::vector<uint16_t>(6, 0), std::vector<uint16_t>(6, 0),
                         std::vector<uint16_t>(6, 0)};
    // Two columns and three rows on a map of three columns and two rows: too narrow and too tall
    // at once.
    source.map.objectLayer = MapGrid{2, 3, {1, 2, 3, 4, 5, 6}};
    std::vector<std::string> warnings;
    const std::string xml = ExportTmx(source, "s.tsx", &warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("clipped"), std::string::npos);
    MapSource back;
    SourceError error;
    ASSERT_TRUE(ImportTmx(xml, "x.tmx", back, error)) << error.text();
    // The rows are 1 2, 3 4 and 5 6. The third falls off the bottom, and the missing third column
    // is filled with 0, giving 1 2 0 and 3 4 0. Copying the cells in sequence would give 1 2 3
    // instead.
    EXPECT_EQ(back.map.objectLayer.cells, (std::vector<uint16_t>{1, 2, 0, 3, 4, 0}));
}

TEST(TmxImport, RefusesATagThatIsNotFourCharacters)
{
    MapSource source;
    source.map.width = 1;
    source.map.height = 1;
    source.map.layers = {std::vector<uint16_t>{1}, std::vector<uint16_t>{0}, std::vector<uint16_t>{0}, std::vector<uint16_t>{0}};
    source.map.tags[0] = "toolong";
    std::string xml = ExportTmx(source, "s.tsx");
    // The exporter leaves the bad tag out, so the refusal can only be tested by putting one into
    // the XML by hand.
    ASSERT_EQ(xml.find("\"tag\""), std::string::npos); // only four-character tags are written
    const std::string layer = "name=\"ground\" width=\"1\" height=\"1\">";
    // This depends on the exact start tag the exporter writes. If its attributes change, find
    // returns npos and replace throws std::out_of_range instead of failing a check.
    xml.replace(xml.find(layer), layer.size(), layer + "<properties><property name=\"tag\" value=\"lay\"/></properties>");
    MapSource back;
    SourceError error;
    EXPECT_FALSE(ImportTmx(xml, "x.tmx", back, error));
    EXPECT_NE(error.text().find("4 visible characters"), std::string::npos) << error.text();
}

// Makes a tile with a recognisable picture: pixel i is number * 131 + i, and every seventh pixel,
// beginning with the first, is 0 for transparent. A width and height of 0 give a tile without a
// picture.
TileRecordData Tile(int32_t number, int32_t w, int32_t h, uint8_t shape)
{
    TileRecordData t;
    t.TileNumber = number;
    t.Shape = shape;
    t.pictureWidth = w;
    t.pictureHeight = h;
    for (int32_t i = 0; i < w * h; ++i)
        t.pixels.push_back(static_cast<uint16_t>(i % 7 == 0 ? 0 : number * 131 + i));
    return t;
}

std::vector<uint8_t> TilesBytes(const TileSetData& set)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteTilesFile(set, bytes, error)) << error;
    return bytes;
}

// Export, then import and compile against the exported sheet, as tarvek-tiles does.
std::vector<uint8_t> ThroughTiled(const TileSetData& set, TsxExport* exported = nullptr)
{
    TsxExport tsx;
    std::string why;
    EXPECT_TRUE(ExportTsx(set, "set", "set.png", tsx, why)) << why;
    TileSource source;
    SourceError error;
    EXPECT_TRUE(ImportTsx(tsx.xml, "set.tsx", source, error)) << error.text();
    TileSetData back;
    // The sheet from the export is used because the picture numbers in the XML refer to its
    // layout.
    EXPECT_TRUE(CompileTileSet(source, tsx.sheet, "set.tsx", back, error)) << error.text();
    // Callers that want to look at the sheet or the XML pass a pointer; the others leave it null.
    if (exported)
        *exported = tsx;
    return TilesBytes(back);
}

TEST(TsxExport, EveryKindOfTileComesBackByteForByte)
{
    TileSetData set;
    set.records.push_back(Tile(40, 32, 32, 1));   // after its neighbours: the order is kept
    set.records.push_back(Tile(0, 0, 0, 1));      // no picture, under the sheet's cells
    set.records.push_back(Tile(3, 64, 40, 0));    // a large tile
    set.records.push_back(Tile(5, 20, 12, 4));    // a small one
    set.records.push_back(Tile(7, 96, 96, 2));    // too wide for the shelf beside the large one
    set.records.push_back(Tile(900, 0, 0, 28));   // no picture, past the sheet's cells
    set.records.push_back(Tile(1023, 0, 0, 1));
    // The reference is taken after the last push_back, since growing the vector could move the
    // records and leave it dangling.
    TileRecordData& busy = set.records[0];
    // The frames include the tile itself in second place and tile 1000, which the set does not
    // contain; both must come back unchanged.
    busy.Frames = {3, 40, 1000};
    busy.GroundKind = 2;
    busy.OverFlag = 1;
    busy.Liftable = 255;
    busy.Door = 3;
    busy.LedgeDirection = 4;
    busy.Spare = 9;
    busy.CutList = {5, 7};
    busy.ReplaceList = {1023};
    set.records[2].Frames = {3}; // an animation whose first frame is the tile itself
    TsxExport tsx;
    EXPECT_EQ(ThroughTiled(set, &tsx), TilesBytes(set));
    // Tile n's picture is cell n, so Tiled shows the map's tiles: cell 40 is tile 40's picture.
    ASSERT_EQ(tsx.sheet.width, 16 * 32);
    // With 16 cells to a row, cell 40 is row 2, column 8. Pixel 1 is compared because pixel 0 is
    // transparent in every picture Tile makes; its value is 40 * 131 + 1 = 5241.
    EXPECT_EQ(tsx.sheet.pixels[static_cast<size_t>(2 * 32) * 512 + 8 * 32 + 1], set.records[0].pixels[1]);
    // and cell 3 shows the top-left corner of the large tile 3.
    EXPECT_EQ(tsx.sheet.pixels[static_cast<size_t>(31) * 512 + 3 * 32 + 31], set.records[2].pixels[31 * 64 + 31]);
}

TEST(TsxExport, PicturelessSetHasNoSheet)
{
    TileSetData set;
    set.records.push_back(Tile(1, 0, 0, 1));
    set.records.push_back(Tile(2, 0, 0, 0));
    TsxExport tsx;
    // The round trip compiles against an empty sheet here, which is accepted as long as no tile
    // has a picture.
    EXPECT_EQ(ThroughTiled(set, &tsx), TilesBytes(set));
    EXPECT_TRUE(tsx.sheet.pixels.empty());
    EXPECT_EQ(tsx.xml.find("<image"), std::string::npos);
}

TEST(TsxExport, RefusesWhatATiledTileSetCannotHold)
{
    // The repeated 4 has another tile in between, so comparing neighbours would not find it. 1024
    // and -1 lie just outside the range 0 to 1023.
    const std::pair<std::vector<int32_t>, const char*> cases[] = {
        {{4, 9, 4}, "tile 4 is given twice"},
        {{1024}, "tile number 1024 outside"},
        {{-1}, "tile number -1 outside"},
    };
    for (const auto& [numbers, message] : cases) {
        TileSetData set;
        for (int32_t n : numbers)
            set.records.push_back(Tile(n, 32, 32, 1));
        TsxExport tsx;
        std::string error;
        EXPECT_FALSE(ExportTsx(set, "s", "s.png", tsx, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace

} // namespace tarvek
