/*
 * Serialises tile records one after another, with no header or record count in front. Each record
 * is checked right before it is written, and the caller's buffer is replaced only when all have
 * passed. The order of the write calls is the file layout, so moving one changes the format.
 */
#include "TilesWriter.h"

#include "ByteWriter.h"

namespace tarvek {

namespace {

// Tests in order and reports the first problem only. The picture sides are checked before the
// pixel count, so the casts in that comparison never see a negative value.
bool checkRecord(const TileRecordData& t, std::string& error)
{
    std::string name = "tile " + std::to_string(t.TileNumber);
    if (t.TileNumber < 0 || t.TileNumber >= kTileCount)
        error = name + ": number outside 0 to 1023";
    else if (t.Frames.size() > size_t{kMaxFrames})
        error = name + ": " + std::to_string(t.Frames.size()) + " Frames, at most 20";
    else if (t.CutList.size() > size_t{kMaxCutList})
        error = name + ": " + std::to_string(t.CutList.size()) + " CutList entries, at most 21";
    else if (t.ReplaceList.size() > size_t{kMaxReplaceList})
        error = name + ": " + std::to_string(t.ReplaceList.size()) + " ReplaceList entries, at most 21";
    else if (t.pictureWidth < 0 || t.pictureWidth > kMaxTilePictureSide || t.pictureHeight < 0 ||
             t.pictureHeight > kMaxTilePictureSide)
        error = name + ": picture size outside 0 to 256";
    else if (t.pixels.size() != static_cast<size_t>(t.pictureWidth) * static_cast<size_t>(t.pictureHeight))
        error = name + ": picture has " + std::to_string(t.pixels.size()) + " pixels for " +
                std::to_string(t.pictureWidth) + " x " + std::to_string(t.pictureHeight);
    else
        return true;
    return false;
}

// The count goes into a single byte, which is enough because checkRecord has already limited every
// list that comes here.
void list(ByteWriter& w, const std::vector<uint16_t>& values)
{
    w.u8(static_cast<uint8_t>(values.size()));
    w.u16s(values);
}

} // namespace

bool WriteTilesFile(const TileSetData& set, std::vector<uint8_t>& out, std::string& error)
{
    ByteWriter w;
    for (const auto& t : set.records) {
        // Earlier records are already in w at this point, but w is local and is discarded on
        // failure.
        if (!checkRecord(t, error))
            return false;
        w.i32(t.TileNumber);
        w.u8(t.Shape);
        w.u8(t.GroundKind);
        list(w, t.Frames);
        for (uint8_t v : {t.OverFlag, t.OverFlag2, t.Liftable, t.Cuttable, t.Burnable, t.FlyOver, t.Door,
                          t.LedgeDirection, t.Spare})
            w.u8(v);
        list(w, t.CutList);
        list(w, t.ReplaceList);
        // The pixels carry no count of their own; width times height has to give it, which is why
        // checkRecord insists on a match. A tile without a picture writes two zeros and no pixels.
        w.i32(t.pictureWidth);
        w.i32(t.pictureHeight);
        w.u16s(t.pixels);
    }
    out = std::move(w.bytes());
    return true;
}

} // namespace tarvek
