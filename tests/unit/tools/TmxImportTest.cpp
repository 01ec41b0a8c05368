/*
 * Checks ImportTmx by giving it the same small cellar that ParseMapSource reads from text and
 * expecting equal map bytes and markers. The other tests edit the Tiled XML by search and replace,
 * first to see which layers and properties select format A, then to break it in one place at a
 * time and check the reported line and message. The layout of kTmx is therefore part of the tests:
 * moving a line or changing an attribute shifts the expected line numbers or leaves a search
 * without a match.
 */
#include "MapSource.h"
#include "TmxImport.h"
#include "levels/MapBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarvek {

namespace {

// The same cellar as a Tiled map and as a text source. Tiled numbers tiles from firstgid.
const char kTmx[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.1" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="32" tileheight="32" infinite="0" nextlayerid="5" nextobjectid="3">
 <tileset firstgid="1" source="cellar.tsx"/>
 <layer id="1" name="ground" width="4" height="3">
  <data encoding="csv">
13,13,13,13,
13,1,41,13,
13,301,301,13
</data>
 </layer>
 <layer id="2" name="upper" width="4" height="3">
  <data encoding="csv">
102,0,0,102,
0,0,0,0,
0,0,0,0
</data>
 </layer>
 <objectgroup id="3" name="markers">
  <object id="1" name="arrival" x="48" y="40.2">
   <point/>
  </object>
  <object id="2" name="bridge" x="32" y="64" width="64" height="32"/>
 </objectgroup>
 <objectgroup id="4" name="notes">
  <object id="3" name="anything" x="9999" y="0"/>
 </objectgroup>
</map>
)";

// The tile numbers are one lower than the gids in the XML, where firstgid is 1: # is 12 for gid
// 13, A is 40 for 41, B is 300 for 301, and # in the upper layer is 101 for 102.
const char kText[] = R"(size 4 3
format B
layer ground
. 0
# 12
A 40
B 300
grid
####
#.A#
#BB#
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

TEST(TmxImport, GivesTheSameMapAsTheTextSource)
{
    MapSource fromTmx;
    MapSource fromText;
    SourceError error;
    ASSERT_TRUE(ImportTmx(kTmx, "cellar.tmx", fromTmx, error)) << error.text();
    ASSERT_TRUE(ParseMapSource(kText, "cellar.txt", fromText, error)) << error.text();
    EXPECT_EQ(MapBytesOf(fromTmx.map), MapBytesOf(fromText.map));
    // The arrival point has y 40.2 in the XML and 40 in the text, so the fraction is dropped. The
    // object at x 9999 would lie outside the 128-pixel-wide map, but it is in the notes group and
    // is not taken as a marker.
    EXPECT_EQ(fromTmx.markers, fromText.markers);
    EXPECT_FALSE(fromTmx.map.formatA); // no objects or extra layer: format B
}

TEST(TmxImport, ObjectsLayerOrPropertyChoosesFormatA)
{
    std::string tmx = kTmx;
    // 12 is the length of the text being replaced, name="upper".
    tmx.replace(tmx.find("name=\"upper\""), 12, "name=\"objects\"");
    MapSource out;
    SourceError error;
    ASSERT_TRUE(ImportTmx(tmx, "a.tmx", out, error)) << error.text();
    EXPECT_TRUE(out.map.formatA);
    EXPECT_EQ(out.map.blockCount, 2);
    // The renamed layer starts with gid 102, so its first object cell is tile 101.
    EXPECT_EQ(out.map.objectLayer.cells[0], 101);

    tmx = kTmx;
    // Replacing zero characters inserts the property in front of the tileset line. The layers are
    // those that gave format B above, so the property alone makes the difference.
    tmx.replace(tmx.find(" <tileset"), 0, " <properties><property name=\"format\" value=\"A\"/></properties>\n");
    ASSERT_TRUE(ImportTmx(tmx, "a.tmx", out, error)) << error.text();
    EXPECT_TRUE(out.map.formatA);
    EXPECT_EQ(out.map.blockCount, 3); // an empty object block before layer 3
}

struct BadTmx {
    const char* what;
    const char* find;
    const char* replace;
    int line;
    const char* message;
};

TEST(TmxImport, ErrorsNameTheLineAndTheProblem)
{
    const BadTmx cases[] = {
        {"base64", "encoding=\"csv\">\n13,13", "encoding=\"base64\">\n13,13", 5, "is not CSV"},
        {"flipped", "13,1,41", "13,2147483649,41", 7, "flipped or rotated tile in tile layer ground at column 2, row 2"},
        {"bad value", "13,301,301", "13,x,301", 8, "'x' is not a tile in tile layer ground at column 2, row 3"},
        {"too few cells", "13,301,301,13", "13,301,301", 5, "has 11 cells, the map 12"},
        {"unknown layer", "name=\"upper\"", "name=\"roof\"", 11, "unknown tile layer 'roof'"},
        {"tile size", "tilewidth=\"32\"", "tilewidth=\"16\"", 2, "tiles must be 32 x 32"},
        {"infinite", "infinite=\"0\"", "infinite=\"1\"", 2, "infinite maps"},
        {"no tileset", " <tileset firstgid=\"1\" source=\"cellar.tsx\"/>", "", 6, "belongs to no tile set"},
        {"gid below firstgid", "firstgid=\"1\"", "firstgid=\"20\"", 6, "tile 13 in tile layer ground at column 1, row 1 belongs to no tile set"},
        {"duplicate marker", "name=\"bridge\"", "name=\"arrival\"", 22, "duplicate marker 'arrival' (first on line 19)"},
        {"marker outside", "x=\"32\" y=\"64\"", "x=\"100\" y=\"64\"", 22, "outside the map"},
        {"marker wraps", "x=\"32\" y=\"64\"", "x=\"4294967328\" y=\"64\"", 22, "is no pixel position"},
        {"format B extra", "name=\"upper\"", "name=\"extra\"", 2, "format B has no objects or extra layer"},
        {"broken xml", "</objectgroup>\n <objectgroup", "</objectgrou>\n <objectgroup", 23, "not well-formed XML"},
    };
    for (const auto& c : cases) {
        std::string tmx = kTmx;
        auto at = tmx.find(c.find);
        // Without this check, a search text that no longer matches would make replace throw and
        // hide which row is out of date.
        ASSERT_NE(at, std::string::npos) << c.what;
        tmx.replace(at, std::strlen(c.find), c.replace);
        if (std::string(c.what) == "format B extra")
            tmx.replace(tmx.find(" <tileset"), 0, " <properties><property name=\"format\" value=\"B\"/></properties>\n");
        MapSource out;
        SourceError error;
        EXPECT_FALSE(ImportTmx(tmx, "cellar.tmx", out, error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.text();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.text();
    }
}

} // namespace

} // namespace tarvek
