// tlevel::drawtile: one tile picture, opaque, for tile numbers 1 to 1022 whose picture is loaded.

#include "media/Image.h"
#include "world/TTileSet.h"
#include "world/tlevel.h"

#include <gtest/gtest.h>

namespace tarvek {

namespace {

constexpr uint16_t kGarbage = 0x1234;

// A picture of one colour with a key-coloured (0) top-left pixel, which an opaque draw keeps.
Image Picture(uint16_t colour)
{
    Image picture;
    CreateImage(picture, 32, 32);
    FillImage(picture, colour);
    picture.at(0, 0) = 0;
    return picture;
}

TEST(DrawTile, DrawsLoadedTilesOneToTenTwentyTwoOpaque)
{
    TTileSet tiles;
    tlevel map(32, 32, &tiles);
    map.Create(2, 2);
    for (int32_t n : {1, 5, 665}) {
        TTile t;
        t.TileNumber = n;
        t.Picture = Picture(static_cast<uint16_t>(0x0800 + n));
        ASSERT_TRUE(tiles.Store(t));
    }
    TTile bare;
    bare.TileNumber = 6; // a record without a picture
    ASSERT_TRUE(tiles.Store(bare));
    // Numbers past 665 carry no picture in a tile file; given one, drawtile still draws up to
    // 1022 and never 1023, the never-blocking tile.
    for (int32_t n : {1022, 1023}) {
        TTile* t = tiles.Get(n);
        ASSERT_NE(t, nullptr);
        t->Picture = Picture(static_cast<uint16_t>(0x0800 + n % 256));
        t->Loaded = true;
    }
    struct Case {
        int32_t tile;
        bool drawn;
    };
    const Case cases[] = {{0, false}, {-1, false}, {1, true},     {5, true},      {6, false},
                          {7, false}, {665, true}, {1022, true}, {1023, false}, {1024, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        Image screen;
        CreateImage(screen, 64, 64);
        FillImage(screen, kGarbage);
        map.drawtile(10, 20, c.tile, screen);
        const uint16_t colour = static_cast<uint16_t>(0x0800 + (c.tile > 665 ? c.tile % 256 : c.tile));
        EXPECT_EQ(screen.at(10, 20), c.drawn ? 0 : kGarbage); // the key colour is drawn too
        EXPECT_EQ(screen.at(11, 20), c.drawn ? colour : kGarbage);
        EXPECT_EQ(screen.at(41, 51), c.drawn ? colour : kGarbage);
        EXPECT_EQ(screen.at(9, 20), kGarbage);
        EXPECT_EQ(screen.at(42, 52), kGarbage);
    }
    // Clipped at the image's edges.
    Image small;
    CreateImage(small, 16, 16);
    FillImage(small, kGarbage);
    map.drawtile(-20, -20, 5, small);
    EXPECT_EQ(small.at(0, 0), 0x0805);
    EXPECT_EQ(small.at(11, 11), 0x0805);
    EXPECT_EQ(small.at(12, 12), kGarbage);
}

} // namespace

} // namespace tarvek
