/*
 * Turns short tile descriptions into tile-set file bytes through WriteTilesFile, so that tests can
 * start from the file form.
 */
#include "TileFixture.h"

#include "TilesWriter.h"

#include <gtest/gtest.h>

std::vector<uint8_t> TilesFileBytes(std::span<const WorldTileSpec> tiles)
{
    TileSetData set;
    for (const WorldTileSpec& spec : tiles) {
        TileRecordData r;
        r.TileNumber = spec.number;
        r.Shape = spec.shape;
        r.Cuttable = spec.cuttable;
        r.Burnable = spec.burnable;
        r.CutList = spec.cutList;
        r.pictureWidth = spec.pictureSide;
        r.pictureHeight = spec.pictureSide;
        // A side of 0 gives no pixels, matching the 0 x 0 size.
        r.pixels.assign(static_cast<size_t>(spec.pictureSide * spec.pictureSide), spec.colour);
        set.records.push_back(std::move(r));
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(WriteTilesFile(set, bytes, error)) << error;
    return bytes;
}
