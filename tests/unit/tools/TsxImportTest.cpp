#include "TileSource.h"
#include "TsxImport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarvek {

namespace {

// Tile 2 lists itself first in its animation, tile 3 has both a Frames property and an animation,
// and tile 700 lies past the tilecount of 4 and spells its shape property in lower case.
const char kTsx[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.1" name="cellar" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <image source="cellar.png" width="64" height="64"/>
 <tile id="0">
  <properties>
   <property name="Shape" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="Shape" type="int" value="0"/>
   <property name="OverFlag" type="bool" value="true"/>
   <property name="CutList" value="7,8"/>
  </properties>
  <animation>
   <frame tileid="2" duration="100"/>
   <frame tileid="3" duration="100"/>
   <frame tileid="1" duration="100"/>
  </animation>
 </tile>
 <tile id="3">
  <properties>
   <property name="Shape" type="int" value="1"/>
   <property name="picture" value="1:64x40"/>
   <property name="Frames" value="9"/>
  </properties>
  <animation>
   <frame tileid="0" duration="100"/>
  </animation>
 </tile>
 <tile id="700">
  <properties>
   <property name="shape" type="int" value="0"/>
   <property name="Door" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
)";

// Tile 2's animation 2, 3, 1 comes out as Frames=3,1: the leading frame is the tile itself and is
// left out. For tile 3 the Frames property wins over the animation, so 9 appears and not 0.
TEST(TsxImport, GivesTheSameSourceAsTheTextForm)
{
    TileSource fromTsx;
    SourceError error;
    ASSERT_TRUE(ImportTsx(kTsx, "cellar.tsx", fromTsx, error)) << error.text();
    EXPECT_EQ(fromTsx.sheet, "cellar.png");
    EXPECT_EQ(fromTsx.sheetLine, 3);
    // Tile 0 has a sheet cell but the game gives tile 0 no picture; the importer keeps the
    // cell all the same, as the text form would.
    EXPECT_EQ(FormatTileSource(fromTsx), "sheet cellar.png\n\n"
                                         "tile 0 picture=0 Shape=1\n"
                                         "tile 2 picture=2 Shape=0 Frames=3,1 OverFlag=1 CutList=7,8\n"
                                         "tile 3 picture=1:64x40 Shape=1 Frames=9\n"
                                         "tile 700 Shape=0 Door=1\n");
    EXPECT_EQ(fromTsx.tiles[3].line, 31);
}

// The text in find is replaced at its first occurrence only, and message need only be a part of
// the error.
struct BadTsx {
    const char* what;
    const char* find;
    const char* replace;
    int line;
    const char* message;
};

TEST(TsxImport, ErrorsNameTheLineAndTheProblem)
{
    const BadTsx cases[] = {
        {"unknown property", "name=\"OverFlag\"", "name=\"Overflow\"", 12, "tile 2: unknown attribute 'Overflow'"},
        {"no shape", "<property name=\"Shape\" type=\"int\" value=\"1\"/>\n  </properties>\n </tile>\n <tile id=\"2\">",
         "</properties>\n </tile>\n <tile id=\"2\">", 4, "tile 0 has no Shape property"},
        {"bad shape", "value=\"0\"/>\n   <property name=\"OverFlag\"", "value=\"40\"/>\n   <property name=\"OverFlag\"", 11,
         "Shape must be a number from 0 to 28"},
        {"tile size", "tilewidth=\"32\"", "tilewidth=\"16\"", 2, "tiles must be 32 x 32"},
        {"spacing", "columns=\"2\"", "columns=\"2\" spacing=\"1\"", 2, "no margin and no spacing"},
        {"tile id", "<tile id=\"700\">", "<tile id=\"1024\">", 31, "id '1024' is not a whole number from 0 to 1023"},
        {"tile twice", "<tile id=\"700\">", "<tile id=\"3\">", 31, "tile 3 given twice (first on line 21)"},
        {"bad picture", "value=\"1:64x40\"", "value=\"big\"", 24, "picture must be CELL"},
        {"frame id", "<frame tileid=\"1\"", "<frame tileid=\"5000\"", 18, "tileid '5000'"},
        {"not xml", "</tileset>", "</tilese>", 37, "not well-formed XML"},
    };
    for (const auto& c : cases) {
        std::string tsx = kTsx;
        auto at = tsx.find(c.find);
        // A search text that no longer occurs must stop the test here, since replace at npos would
        // throw out_of_range.
        ASSERT_NE(at, std::string::npos) << c.what;
        tsx.replace(at, std::strlen(c.find), c.replace);
        TileSource out;
        SourceError error;
        EXPECT_FALSE(ImportTsx(tsx, "cellar.tsx", out, error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.text();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.text();
    }
}

} // namespace

} // namespace tarvek
