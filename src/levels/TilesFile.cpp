/*
 * Turns the bytes of a tile set into records in one forward pass: each record is read field by
 * field and checked against its limits, then examined for oddities. A short field or a broken
 * limit ends the whole read with one error text, while an oddity only adds a warning and the
 * record stays. The set is built in a local and handed over at the end, so a failed read costs the
 * caller nothing.
 */
#include "levels/TilesFile.h"

#include "media/ByteReader.h"

#include <set>

namespace tarvek {

namespace {

// Each read either succeeds or ends in fail(), which stores the message and returns false. That
// lets the calls be chained with &&, and the message kept is that of the first failure.
class RecordReader {
public:
    RecordReader(ByteReader& in, size_t index, std::string& error) : in_(in), index_(index), error_(error) {}

    bool byte(const char* field, uint8_t& out)
    {
        size_t start = in_.position();
        return in_.u8(out) || fail(field, "truncated", start);
    }

    bool list(const char* field, size_t limit, std::vector<uint16_t>& out)
    {
        size_t start = in_.position();
        uint8_t count = 0;
        if (!in_.u8(count))
            return fail(field, "truncated count", start);
        if (count > limit)
            return fail(field, "count " + std::to_string(count) + " above " + std::to_string(limit), start);
        // The length is checked before the resize, so the u16 reads below cannot run short and
        // their results need no check. A count of 3 needs 6 bytes.
        if (size_t{count} * 2 > in_.remaining())
            return fail(field, "truncated list", in_.position());
        out.resize(count);
        for (auto& v : out)
            in_.u16(v);
        return true;
    }

    bool picture(TileRecordData& tile)
    {
        size_t start = in_.position();
        int32_t w = 0;
        int32_t h = 0;
        if (!in_.i32(w) || !in_.i32(h))
            return fail("picture", "truncated size", start);
        // Both sides are bounded before they are multiplied, as a negative one would become a huge
        // size_t. The largest picture is 256 x 256, which needs 131072 bytes; a side of 0 passes
        // and gives no pixels.
        if (w < 0 || w > kMaxTilePictureSide || h < 0 || h > kMaxTilePictureSide)
            return fail("picture",
                        "size " + std::to_string(w) + " x " + std::to_string(h) + " outside 0 to " +
                            std::to_string(kMaxTilePictureSide),
                        start);
        size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        if (count * 2 > in_.remaining())
            return fail("picture",
                        std::to_string(w) + " x " + std::to_string(h) + " pixels need " + std::to_string(count * 2) +
                            " bytes, " + std::to_string(in_.remaining()) + " left",
                        in_.position());
        tile.pictureWidth = w;
        tile.pictureHeight = h;
        tile.pixels.resize(count);
        for (auto& p : tile.pixels)
            in_.u16(p);
        return true;
    }

    bool fail(const char* field, const std::string& what, size_t offset)
    {
        // The index counts from 0 and the message from 1, so index 0 is reported as tile record 1.
        error_ = "tile record " + std::to_string(index_ + 1) + ", " + field + ": " + what + " at byte " +
                 std::to_string(offset);
        return false;
    }

private:
    ByteReader& in_;
    size_t index_;
    std::string& error_;
};

bool readRecord(ByteReader& in, size_t index, TileRecordData& tile, std::string& error)
{
    RecordReader r(in, index, error);
    size_t start = in.position();
    if (!in.i32(tile.TileNumber))
        return r.fail("TileNumber", "truncated", start);
    if (tile.TileNumber < 0 || tile.TileNumber >= kTileCount)
        return r.fail("TileNumber", std::to_string(tile.TileNumber) + " outside 0 to 1023", start);
    // The order of these calls is the order of the bytes: moving one would misread all that
    // follows it. The chain stops at the first field that fails.
    return r.byte("Shape", tile.Shape) && r.byte("GroundKind", tile.GroundKind) &&
           r.list("Frames", size_t{kMaxFrames}, tile.Frames) && r.byte("OverFlag", tile.OverFlag) &&
           r.byte("OverFlag2", tile.OverFlag2) && r.byte("Liftable", tile.Liftable) &&
           r.byte("Cuttable", tile.Cuttable) && r.byte("Burnable", tile.Burnable) &&
           r.byte("FlyOver", tile.FlyOver) && r.byte("Door", tile.Door) &&
           r.byte("LedgeDirection", tile.LedgeDirection) && r.byte("Spare", tile.Spare) &&
           r.list("CutList", size_t{kMaxCutList}, tile.CutList) && r.list("ReplaceList", size_t{kMaxReplaceList}, tile.ReplaceList) &&
           r.picture(tile);
}

void noteOddities(const TileRecordData& tile, std::set<int32_t>& seen, std::vector<std::string>& warnings)
{
    std::string name = "tile " + std::to_string(tile.TileNumber);
    // insert() gives false in second when an earlier record had this number.
    if (!seen.insert(tile.TileNumber).second)
        warnings.push_back(name + " appears again; the later record wins");
    if (tile.Shape >= kShapeCount)
        warnings.push_back(name + ": Shape " + std::to_string(tile.Shape) + " is no shape; it blocks like 0");
    auto checkList = [&](const char* field, const std::vector<uint16_t>& list) {
        for (uint16_t v : list)
            if (v >= kTileCount) {
                warnings.push_back(name + ": " + field + " entry " + std::to_string(v) + " outside the tile table");
                // The first bad entry ends the check, so a list adds at most one warning.
                return;
            }
    };
    if (!tile.hasPicture() && (tile.pictureWidth != 0 || tile.pictureHeight != 0))
        warnings.push_back(name + ": a picture of " + std::to_string(tile.pictureWidth) + " x " +
                           std::to_string(tile.pictureHeight) + " pixels is no picture");
    checkList("Frames", tile.Frames);
    checkList("CutList", tile.CutList);
    checkList("ReplaceList", tile.ReplaceList);
}

} // namespace

bool ReadTilesFile(std::span<const uint8_t> bytes, TileSetData& out, std::string& error)
{
    ByteReader in(bytes);
    TileSetData set;
    std::set<int32_t> seen;
    // Empty input skips the loop and succeeds with no records.
    while (!in.atEnd()) {
        TileRecordData tile;
        // A record is stored only once it has been read, so the size is the index of the one being
        // read.
        if (!readRecord(in, set.records.size(), tile, error))
            return false;
        // This must come before the move below, which takes the lists out of the record.
        noteOddities(tile, seen, set.warnings);
        set.records.push_back(std::move(tile));
    }
    out = std::move(set);
    return true;
}

const TileRecordData* FindTile(const TileSetData& set, int32_t number)
{
    // Searching from the back finds the later of two records with the same number. The pointer
    // leads into the set and holds only while its records stay unchanged.
    for (auto it = set.records.rbegin(); it != set.records.rend(); ++it)
        if (it->TileNumber == number)
            return &*it;
    return nullptr;
}

} // namespace tarvek
