/*
 * Keeps the tile records in a fixed table and picks the picture a map cell shows at a given
 * moment. Store checks and normalises a record before it enters the table, and Shown relies on
 * that when it follows the record's animation list to the tile whose picture is due.
 */
#include "world/TTileSet.h"

namespace tarvek {

TTileSet gTileSet;

TTile* TTileSet::Get(int32_t number)
{
    return number >= 0 && number < kTileCount ? &tiles_[static_cast<size_t>(number)] : nullptr;
}

const TTile* TTileSet::Get(int32_t number) const
{
    return number >= 0 && number < kTileCount ? &tiles_[static_cast<size_t>(number)] : nullptr;
}

bool TTileSet::Store(TTile record, std::string* problem)
{
    auto refuse = [problem](std::string why) {
        if (problem)
            *problem = std::move(why);
        return false;
    };
    if (problem)
        problem->clear();
    const int32_t n = record.TileNumber;
    // Each refusal returns before the table is touched, so a bad record leaves the earlier one of
    // that number in place.
    if (n < 0 || n >= kTileCount)
        return refuse("tile number " + std::to_string(n) + " outside 0..1023");
    if (record.FrameCount > kMaxFrames)
        return refuse("tile " + std::to_string(n) + ": " + std::to_string(record.FrameCount) + " frames, at most 20");
    if (record.CutCount > kMaxCutList)
        return refuse("tile " + std::to_string(n) + ": cut list of " + std::to_string(record.CutCount) + ", at most 21");
    if (record.ReplaceCount > kMaxReplaceList)
        return refuse("tile " + std::to_string(n) + ": replace list of " + std::to_string(record.ReplaceCount) +
                      ", at most 21");
    if (record.Shape >= kShapeCount) {
        if (problem)
            *problem = "tile " + std::to_string(n) + ": shape " + std::to_string(record.Shape) + " taken as solid";
        record.Shape = 0;
    }
    // Step 0 of the animation thus shows the tile's own picture, whatever the record brought
    // along.
    record.AnimList[0] = static_cast<uint16_t>(n);
    if (n < 1 || n > kLastPicturedTile)
        record.Picture = Image{};
    record.Loaded = !record.Picture.empty();
    tiles_[static_cast<size_t>(n)] = std::move(record);
    return true;
}

void TTileSet::Clear()
{
    tiles_.fill(TTile{});
}

const TTile* TTileSet::Shown(int32_t number, int32_t frameCounter) const
{
    if (number < 1 || number > kLastPicturedTile)
        return nullptr;
    const TTile& tile = tiles_[static_cast<size_t>(number)];
    if (tile.FrameCount == 0)
        return tile.Loaded ? &tile : nullptr;
    // The counter wraps to negative values after a long session; keep the step in range.
    const uint32_t step = static_cast<uint32_t>(frameCounter) / 2u;
    // Three frames make a cycle of four entries, eight drawn frames long: counter 7 gives step 3
    // and entry 3, counter 8 gives step 4 and entry 0.
    const uint32_t entry = step % (static_cast<uint32_t>(tile.FrameCount) + 1u);
    // Store does not check the frame numbers in the list; Get turns one outside the table into
    // nullptr.
    const TTile* shown = Get(tile.AnimList[entry]);
    return shown && shown->Loaded ? shown : nullptr;
}

} // namespace tarvek
