/*
 * Checks that map source text and map data convert into each other without loss, and that bad
 * source is refused with a usable message. Most tests go through compile(), which parses text into
 * a MapSource holding the map and its markers, and many feed the result to FormatMapSource and
 * parse it again. Two writings of a map count as equal when MapBytesOf gives the same bytes, so
 * layout and comments in the text do not matter. Refusals are checked for line and message, and
 * for leaving the caller's output as it was.
 */
#include "MapSource.h"
#include "levels/MapBytes.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// A map in the decompiler's own form: compiling and decompiling it gives it back unchanged.
const char kCanonical[] = R"(size 4 3
format A

layer ground
. 0
# 12
A 40
B 300
grid
####
#.A#
#BB#

layer objects
. 0
# 7
grid
....
.#..
....

layer upper
. 0
# 101
grid
#..#
....
....

point arrival 48 40
rect bridge 32 64 64 32
)";

// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After a
// parse failure the caller therefore still gets a MapSource and goes on, with the error text
// already reported.
MapSource compile(std::string_view text)
{
    MapSource source;
    SourceError error;
    EXPECT_TRUE(ParseMapSource(text, "t.txt", source, error)) << error.text();
    return source;
}

TEST(MapSource, CompilesLayersLegendsAndMarkers)
{
    MapSource s = compile(kCanonical);
    const MapData& m = s.map;
    EXPECT_TRUE(m.formatA);
    EXPECT_EQ(m.width, 4);
    EXPECT_EQ(m.height, 3);
    EXPECT_EQ(m.blockCount, 3); // ground, objects, upper
    // Cells are stored row by row from the top left. The second row, #.A#, becomes 12, 0, 40, 12
    // at positions 4 to 7.
    EXPECT_EQ(m.layers[0], (std::vector<uint16_t>{12, 12, 12, 12, 12, 0, 40, 12, 12, 300, 300, 12}));
    // The objects layer is kept in its own member with its own size, not among the plain layers.
    EXPECT_EQ(m.objectLayer.cells, (std::vector<uint16_t>{0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0}));
    // The arguments are layer, x and y: layer 2 is upper, and the last character of its first row
    // is #, which stands for 101.
    EXPECT_EQ(m.cell(2, 3, 0), 101);
    // A layer the source does not mention is still filled with one zero for each of the 4 x 3
    // cells.
    EXPECT_EQ(m.layers[3], std::vector<uint16_t>(12, 0));
    ASSERT_EQ(s.markers.size(), 2u);
    EXPECT_EQ(s.markers[0], (MapMarker{"arrival", false, 48, 40, 0, 0}));
    EXPECT_EQ(s.markers[1], (MapMarker{"bridge", true, 32, 64, 64, 32}));
}

TEST(MapSource, DecompileOfCompileGivesTheSourceBack)
{
    EXPECT_EQ(FormatMapSource(compile(kCanonical)), kCanonical);

    // No cell here holds tile 0, so the text has no entry for it; the formatter must not add one.
    const char formatB[] = "size 2 1\nformat B\n\nlayer ground\n# 1\nA 2\ngrid\n#A\n";
    EXPECT_EQ(FormatMapSource(compile(formatB)), formatB);
}

TEST(MapSource, AnyWritingOfAMapCompilesToTheSameFile)
{
    // Comments, blanks, unused and reordered legend entries, wider keys, trailing blanks and
    // a missing objects layer before the upper layer.
    const char loose[] = "; the cellar\n"
                         "size 3 2   ; cells\n"
                         "format A\n"
                         "layer ground 2\n"
                         "  ww 5 ; wall\n"
                         "  .. 0\n"
                         "  zz 999\n"
                         "grid\n"
                         "ww....  \n"
                         "wwwwww\n"
                         "\n"
                         "layer upper\n"
                         "x 9\n"
                         "- 0\n"
                         "grid\n"
                         "x--\n"
                         "--x\n";
    MapSource first = compile(loose);
    // The upper layer is the third block, so giving it forces a block for the objects layer too,
    // which here is six zeros.
    EXPECT_EQ(first.map.blockCount, 3);
    EXPECT_EQ(first.map.objectLayer.cells, std::vector<uint16_t>(6, 0));
    std::string text = FormatMapSource(first);
    MapSource second = compile(text);
    EXPECT_EQ(MapBytesOf(second.map), MapBytesOf(first.map));
    EXPECT_EQ(text.find("layer objects"), std::string::npos); // an empty block before a later one is implied
}

TEST(MapSource, DecompileUsesWiderKeysForManyTiles)
{
    // Each case has as many different tiles as cells. 93 still fit one-character keys, 94 are one
    // too many and need two characters, and 4096 need three.
    struct Case {
        int32_t width, height;
        const char* header;
    } cases[] = {{93, 1, "layer ground\n"}, {94, 1, "layer ground 2\n"}, {1024, 4, "layer ground 3\n"}};
    for (const auto& c : cases) {
        MapData map;
        map.width = c.width;
        map.height = c.height;
        // The largest case has 1024 * 4 = 4096 cells, and its last tile is 4095 * 7 = 28665. That
        // is below 65536, so the cast makes no two tiles equal.
        size_t cells = static_cast<size_t>(c.width * c.height);
        for (size_t i = 0; i < cells; ++i)
            map.layers[0].push_back(static_cast<uint16_t>(i * 7)); // tile 0 and cells - 1 others
        for (int l = 1; l < 4; ++l)
            map.layers[static_cast<size_t>(l)].assign(cells, 0);
        std::string text = FormatMapSource(MapSource{map, {}});
        EXPECT_NE(text.find(c.header), std::string::npos) << c.width;
        EXPECT_EQ(MapBytesOf(compile(text).map), MapBytesOf(map)) << c.width;
    }
}

struct BadSource {
    const char* what;
    const char* text;
    int line;
    const char* message;
};

TEST(MapSource, ErrorsNameTheLineAndTheProblem)
{
    // Lines count from 1, and comment lines count too. Missing rows are blamed on the layer
    // statement, but a legend without grid on the last line read. The pixel limits follow from 32
    // pixels a cell: a 2 x 2 map is 64 x 64, so a point at x 64 is just outside, and a rect at 32
    // that is 33 wide ends at 65.
    const BadSource cases[] = {
        {"unknown key", "size 2 2\nformat B\nlayer ground\n# 1\ngrid\n##\n#x\n", 7, "unknown legend key 'x' in column 2"},
        {"ragged row", "size 3 2\nformat B\nlayer ground\n# 1\ngrid\n###\n##\n", 7, "row 2 of layer ground has 2 characters, expected 3"},
        {"long row", "size 1 1\nformat B\nlayer ground\n# 1\ngrid\n##\n", 6, "has 2 characters, expected 1"},
        {"rows missing", "size 1 3\nformat B\nlayer ground\n# 1\ngrid\n#\n", 3, "ends after 1 of 3 rows"},
        {"duplicate marker", "size 2 2\nformat B\npoint a 1 1\n; x\nrect a 0 0 8 8\n", 5, "duplicate marker 'a' (first on line 3)"},
        {"duplicate key", "size 1 1\nformat B\nlayer ground\n# 1\n# 2\ngrid\n#\n", 5, "legend key '#' of layer ground defined twice"},
        {"marker outside", "size 2 2\nformat B\npoint far 64 0\n", 3, "outside the map's 64 x 64 pixels"},
        {"rect outside", "size 2 2\nformat B\nrect r 32 32 33 1\n", 3, "outside the map"},
        {"bad marker name", "size 2 2\nformat B\npoint ../x 1 1\n", 3, "marker name"},
        {"marker arguments", "size 2 2\nformat B\npoint a 1\n", 3, "expected 'point NAME X Y'"},
        {"format B objects", "size 1 1\nformat B\nlayer objects\n", 3, "format B has no objects layer"},
        {"unknown layer", "size 1 1\nformat A\nlayer roof\n", 3, "unknown layer 'roof'"},
        {"layer twice", "size 1 1\nformat A\nlayer ground\n. 0\ngrid\n.\nlayer ground\n", 7, "layer ground given twice"},
        {"layer before size", "format A\nlayer ground\n", 2, "size and format must come before"},
        {"size 0", "size 0 4\n", 1, "outside 1 to 1024"},
        {"size too big", "size 1025 1\n", 1, "outside 1 to 1024"},
        {"bad format", "size 1 1\nformat C\n", 2, "expected 'format A' or 'format B'"},
        {"tile too big", "size 1 1\nformat B\nlayer ground\n# 65536\n", 4, "outside 0 to 65535"},
        {"tile not a number", "size 1 1\nformat B\nlayer ground\n# wall\n", 4, "'wall' is not a tile number"},
        {"key width", "size 1 1\nformat B\nlayer ground 4\n", 3, "key width must be 1 to 3"},
        {"legend without grid", "size 1 1\nformat B\nlayer ground\n# 1\n", 4, "legend without 'grid'"},
        {"short legend key", "size 1 1\nformat B\nlayer ground 2\n# 1\n", 4, "2-character key"},
        {"unknown statement", "size 1 1\nbanner x\n", 2, "unknown statement 'banner'"},
        {"no ground", "size 1 1\nformat B\n", 0, "no ground layer"},
    };
    for (const auto& c : cases) {
        MapSource out;
        // A value that none of the sources sets, so the check at the end of the loop shows that a
        // failed parse left the output alone.
        out.map.width = 55;
        SourceError error;
        EXPECT_FALSE(ParseMapSource(c.text, "cellar.txt", out, error)) << c.what;
        EXPECT_EQ(error.file, "cellar.txt") << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.text();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.text();
        EXPECT_EQ(out.map.width, 55) << c.what;
    }
}

TEST(MapSource, DecompilePadsAnObjectLayerOfAnotherSize)
{
    MapSource s = compile("size 3 2\nformat A\nlayer ground\n# 1\ngrid\n###\n###\nlayer objects\n. 0\ngrid\n...\n...\n");
    // The objects layer now measures 2 x 1 in a map of 3 x 2. Its two cells must land at the top
    // left and the other four must be filled with 0, with one warning for the change.
    s.map.objectLayer = {2, 1, {4, 5}};
    std::vector<std::string> warnings;
    MapSource back = compile(FormatMapSource(s, &warnings));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(back.map.objectLayer.cells, (std::vector<uint16_t>{4, 5, 0, 0, 0, 0}));
}

TEST(MapSource, PointsFileRoundTripsAndRefusesDuplicates)
{
    // One marker of each kind, with a dash and an underscore in the names. A point has no size, so
    // its two zeros are not written out.
    std::vector<MapMarker> markers = {{"door-1", false, 5, 6, 0, 0}, {"pit_a", true, 0, 0, 32, 64}};
    std::string text = FormatPointsFile(markers);
    EXPECT_EQ(text, "point door-1 5 6\nrect pit_a 0 0 32 64\n");
    std::vector<MapMarker> back;
    SourceError error;
    ASSERT_TRUE(ParsePointsFile(text, "a.points", back, error)) << error.text();
    EXPECT_EQ(back, markers);

    // The parser is handed the list that was filled above. The last check needs that, since it
    // shows that neither refusal cleared the list or added to it.
    EXPECT_FALSE(ParsePointsFile("point a 1 1\npoint a 2 2\n", "a.points", back, error));
    EXPECT_EQ(error.line, 2);
    // A size statement belongs in map source and is refused in a points file.
    EXPECT_FALSE(ParsePointsFile("size 1 1\n", "a.points", back, error));
    EXPECT_EQ(error.line, 1);
    EXPECT_EQ(back, markers); // untouched by the refusals
}

} // namespace

} // namespace tarvek
