#include "TileSource.h"
#include "TilesWriter.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

// A 64 x 64 sheet (2 x 2 cells) whose pixel at (x, y) is 1 + x + 64 y, so any misplaced cut shows.
TileSheet numberedSheet(int32_t w = 64, int32_t h = 64)
{
    TileSheet s{w, h, {}};
    // Values start at 1 because 0 is the transparent colour; the default sheet runs from 1 to
    // 4096. A sheet of more than 65535 pixels would wrap in 16 bits and repeat values.
    for (int32_t i = 0; i < w * h; ++i)
        s.pixels.push_back(static_cast<uint16_t>(1 + i));
    return s;
}

// Parses and compiles in one go for sources that are meant to be valid. The checks inside are
// EXPECTs, so after a failure the caller still gets a set, possibly an incomplete one, and should
// check its size before indexing.
TileSetData build(std::string_view text, const TileSheet& sheet)
{
    TileSource source;
    SourceError error;
    EXPECT_TRUE(ParseTileSource(text, "set.txt", source, error)) << error.text();
    TileSetData set;
    EXPECT_TRUE(CompileTileSet(source, sheet, "set.txt", set, error)) << error.text();
    return set;
}

// Comparing whole files instead of fields means a new attribute is covered as soon as the writer
// stores it.
std::vector<uint8_t> bytesOf(const TileSetData& set)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteTilesFile(set, bytes, error)) << error;
    return bytes;
}

TEST(TileSource, CompilesPicturesAndEveryAttribute)
{
    // The text also exercises the syntax: a comment after a semicolon, attribute names in either
    // case (Shape and shape, Door and door) and true as another way to write 1.
    auto set = build("sheet cells.png ; the cellar\n"
                     "tile 0 Shape=1\n"
                     "tile 3 picture=3 Shape=2 GroundKind=2 Frames=4,5 OverFlag=1 OverFlag2=true Liftable=1 Cuttable=1 "
                     "Burnable=1 FlyOver=1 Door=1 LedgeDirection=4 Spare=7 CutList=9,10 ReplaceList=11,12,13\n"
                     "tile 9 picture=1:8x40 shape=28\n"
                     "tile 700 Shape=0 door=true\n",
                     numberedSheet());
    // ASSERT, because the lines below index up to records[3]. Records keep the order of the text,
    // so index 1 is tile 3 and index 2 is tile 9.
    ASSERT_EQ(set.records.size(), 4u);
    const auto& t = set.records[1];
    EXPECT_EQ(t.TileNumber, 3);
    EXPECT_EQ(t.Shape, 2);
    EXPECT_EQ(t.GroundKind, 2);
    EXPECT_EQ(t.Frames, (std::vector<uint16_t>{4, 5}));
    EXPECT_EQ(t.OverFlag, 1);
    EXPECT_EQ(t.OverFlag2, 1);
    EXPECT_EQ(t.Liftable, 1);
    EXPECT_EQ(t.Cuttable, 1);
    EXPECT_EQ(t.Burnable, 1);
    EXPECT_EQ(t.FlyOver, 1);
    EXPECT_EQ(t.Door, 1);
    EXPECT_EQ(t.LedgeDirection, 4);
    EXPECT_EQ(t.Spare, 7);
    EXPECT_EQ(t.CutList, (std::vector<uint16_t>{9, 10}));
    EXPECT_EQ(t.ReplaceList, (std::vector<uint16_t>{11, 12, 13}));
    // Cell 3 is the lower-right cell: its top-left pixel is (32, 32).
    ASSERT_EQ(t.pictureWidth, 32);
    ASSERT_EQ(t.pixels.size(), 32u * 32u);
    // 1 + 32 + 64 * 32 = 2081 is the cell's first pixel; its last one is 4096, the final pixel of
    // the sheet.
    EXPECT_EQ(t.pixels[0], 1 + 32 + 64 * 32);
    EXPECT_EQ(t.pixels[32 * 32 - 1], 1 + 63 + 64 * 63);

    const auto& large = set.records[2];
    EXPECT_EQ(large.Shape, 28);
    EXPECT_EQ(large.pictureWidth, 8);
    EXPECT_EQ(large.pictureHeight, 40); // runs from cell 1 into cell 3 below it
    // Cell 1 starts at (32, 0), which holds 33.
    EXPECT_EQ(large.pixels[0], 1 + 32);
    // Row 39, column 7 of the 8-pixel-wide picture is sheet pixel (39, 39), so 1 + 39 + 2496 =
    // 2536. A wrong row stride would miss it.
    EXPECT_EQ(large.pixels[39 * 8 + 7], 1 + 39 + 64 * 39);

    // Tile 0 names no picture, and leaving it out must not fall back to cell 0.
    EXPECT_FALSE(set.records[0].hasPicture());
    EXPECT_EQ(set.records[3].Door, 1);
}

TEST(TileSource, DecompileAndCompileGiveTheFileBack)
{
    // Animated, large, attribute-only and plain tiles, with transparent pixels.
    auto original = build("sheet s.png\n"
                          "tile 1 picture=0 Shape=1 Frames=2,3\n"
                          "tile 2 picture=1 Shape=1\n"
                          "tile 3 picture=0:64x40 Shape=0 OverFlag=1\n"
                          "tile 4 picture=2:20x10 Shape=5\n"
                          "tile 0 Shape=1\n"
                          "tile 666 Shape=0 Cuttable=1 CutList=1\n",
                          numberedSheet());
    // numberedSheet holds no zeros, so the transparent pixel is put in after compiling. Tile 3 was
    // cut from the same cell but has its own pixels and does not change.
    original.records[0].pixels[5] = 0;
    auto bytes = bytesOf(original);

    TileSource source;
    TileSheet sheet;
    DecompileTileSet(original, "out.png", source, sheet);
    std::string text = FormatTileSource(source);
    // Picture numbers change although the tiles do not: tile 3 shared cell 0 before and now gets
    // cells of its own. It is 64 pixels wide and takes cells 2 and 3 in the top row, so tile 4
    // moves to cell 4. Tile 0 stays after tile 4, because order is part of the file.
    EXPECT_EQ(text, "sheet out.png\n\n"
                    "tile 1 picture=0 Shape=1 Frames=2,3\n"
                    "tile 2 picture=1 Shape=1\n"
                    "tile 3 picture=2:64x40 Shape=0 OverFlag=1\n"
                    "tile 4 picture=4:20x10 Shape=5\n"
                    "tile 0 Shape=1\n"
                    "tile 666 Shape=0 Cuttable=1 CutList=1\n");
    EXPECT_EQ(sheet.width, kDecompiledSheetColumns * 32);
    EXPECT_EQ(sheet.height, 64); // the 64 x 40 picture takes two cell rows
    // The new text must be compiled against the new sheet; its cell numbers mean nothing on the
    // sheet the set came from.
    auto again = build(text, sheet);
    EXPECT_EQ(bytesOf(again), bytesOf(original));

    // The decompiler's own text compiles to itself.
    TileSource source2;
    TileSheet sheet2;
    DecompileTileSet(again, "out.png", source2, sheet2);
    EXPECT_EQ(FormatTileSource(source2), text);
    EXPECT_EQ(sheet2, sheet);
}

TEST(TileSource, PicturesWrapOntoNewShelves)
{
    // The records are filled by hand, since pictures 128 pixels wide do not fit the numbered
    // sheet.
    TileSetData set;
    for (int i = 0; i < 5; ++i) {
        TileRecordData t;
        t.TileNumber = i + 1;
        t.pictureWidth = 128; // four cells wide: four fit a row of 16 cells
        // The second picture is 70 pixels high and needs three cell rows, while its neighbours
        // need one.
        t.pictureHeight = i == 1 ? 70 : 32;
        t.pixels.assign(static_cast<size_t>(t.pictureWidth * t.pictureHeight), static_cast<uint16_t>(i + 1));
        set.records.push_back(t);
    }
    TileSource source;
    TileSheet sheet;
    DecompileTileSet(set, "x.png", source, sheet);
    // Three pictures of four cells come before it, so the fourth starts at cell 12 and fills the
    // row.
    EXPECT_EQ(source.tiles[3].picture->cell, 12);
    // The tallest picture sets the height of the shelf: 70 pixels round up to 3 rows, so the fifth
    // picture starts at cell 3 * 16 = 48.
    EXPECT_EQ(source.tiles[4].picture->cell, 3 * kDecompiledSheetColumns); // below the 70-pixel one
    // Three rows for the first shelf and one for the second make 128 pixels.
    EXPECT_EQ(sheet.height, 4 * 32);
    EXPECT_EQ(bytesOf(build(FormatTileSource(source), sheet)), bytesOf(set));
}

// One source the parser must refuse. Lines count from 1, and message need only be part of the real
// text, so wording around it may change freely.
struct BadTileSource {
    const char* what;
    const char* text;
    int line;
    const char* message;
};

TEST(TileSource, ErrorsNameTheLineAndTheProblem)
{
    // Numeric limits are tried one step past the end: Shape 29, byte 256, tile 1024, 21 frames and
    // 22 cuts. The no shape row opens with an empty line to show that blank lines are counted.
    const BadTileSource cases[] = {
        {"unknown attribute", "tile 1 Shape=1\ntile 2 Shape=1 Slippery=1\n", 2, "unknown attribute 'Slippery'"},
        {"no shape", "\ntile 2 Door=1\n", 2, "tile 2 has no Shape"},
        {"shape 29", "tile 2 Shape=29\n", 1, "Shape must be a number from 0 to 28"},
        {"byte 256", "tile 2 Shape=1 GroundKind=256\n", 1, "GroundKind must be a number from 0 to 255"},
        {"21 frames", "tile 2 Shape=1 Frames=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\n", 1,
         "Frames has 21 entries, at most 20"},
        {"22 cuts", "tile 2 Shape=1 CutList=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n", 1, "at most 21"},
        {"frame 1024", "tile 2 Shape=1 Frames=3,1024\n", 1, "Frames entry '1024' is not a tile number"},
        {"trailing comma", "tile 2 Shape=1 ReplaceList=3,\n", 1, "ends with a comma"},
        {"tile 1024", "tile 1024 Shape=1\n", 1, "tile number from 0 to 1023"},
        {"given twice", "tile 2 Shape=1 shape=0\n", 1, "shape given twice"},
        {"bad picture", "tile 2 picture=1:300x2 Shape=1\n", 1, "picture must be CELL"},
        {"not name=value", "tile 2 Shape\n", 1, "expected NAME=VALUE"},
        {"sheet twice", "sheet a.png\nsheet b.png\n", 2, "sheet given twice (first on line 1)"},
        {"unknown statement", "tiles 2\n", 1, "unknown statement 'tiles'"},
    };
    for (const auto& c : cases) {
        // Fresh objects for each row, so that an error left by one case cannot satisfy the next.
        TileSource out;
        SourceError error;
        EXPECT_FALSE(ParseTileSource(c.text, "set.txt", out, error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.text();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.text();
    }
}

TEST(TileSource, BuildRefusesPicturesOffTheSheetAndRepeatedTiles)
{
    // These sources parse, and only compiling finds the fault. The 64 x 64 sheet has cells 0 to 3,
    // so picture 4 is the first one off it. A 33-pixel width from cell 1 ends at 32 + 33 = 65, one
    // pixel too far, and the 32x33 picture from cell 2 does the same downwards.
    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"tile 1 Shape=1\ntile 2 picture=4 Shape=1\n", 2, "picture 4 of tile 2 leaves the 64 x 64 sheet"},
        {"tile 2 picture=1:33x32 Shape=1\n", 1, "leaves the 64 x 64 sheet"},
        {"tile 2 picture=2:32x33 Shape=1\n", 1, "leaves"},
        {"tile 5 Shape=1\n\ntile 5 Shape=0\n", 3, "tile 5 given twice (first on line 1)"},
    };
    for (const auto& c : cases) {
        TileSource source;
        SourceError error;
        ASSERT_TRUE(ParseTileSource(c.text, "set.txt", source, error)) << error.text();
        TileSetData out;
        EXPECT_FALSE(CompileTileSet(source, numberedSheet(), "set.txt", out, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << error.text();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.text();
    }
    TileSource pictured;
    SourceError error;
    ASSERT_TRUE(ParseTileSource("tile 1 picture=0 Shape=1\n", "set.txt", pictured, error));
    TileSetData out;
    // An empty sheet gets a message of its own instead of the one about leaving the sheet.
    EXPECT_FALSE(CompileTileSet(pictured, TileSheet{}, "set.txt", out, error));
    EXPECT_NE(error.message.find("no sheet"), std::string::npos);
}

TEST(TileSource, SheetPixelsKeepTransparencyAndOpaqueBlack)
{
    // Alpha below 128 gives 0 whatever the colour; 128, tried two lines below, already counts as
    // opaque.
    EXPECT_EQ(PackSheetPixel(255, 255, 255, 127), 0);
    EXPECT_EQ(PackSheetPixel(0, 0, 0, 255), 1); // opaque black must not turn into the colour key
    EXPECT_EQ(PackSheetPixel(255, 0, 0, 128), 0xF800);
    EXPECT_EQ(PackSheetPixel(0, 255, 0, 255), 0x07E0);
    EXPECT_EQ(PackSheetPixel(0, 0, 255, 255), 0x001F);
    uint8_t rgba[4];
    UnpackSheetPixel(0, rgba);
    EXPECT_EQ(rgba[3], 0);
    // Every 5-6-5 colour survives the trip through 8-bit RGBA.
    for (uint32_t v = 1; v <= 0xFFFF; ++v) {
        UnpackSheetPixel(static_cast<uint16_t>(v), rgba);
        // ASSERT stops at the first bad colour; EXPECT could print tens of thousands of failures.
        ASSERT_EQ(PackSheetPixel(rgba[0], rgba[1], rgba[2], rgba[3]), v);
    }
}

} // namespace

} // namespace tarvek
