#include "FixtureEvents.h"

#include "FixtureWorld.h"

#include "TilesWriter.h"
#include "Vsp16Writer.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

// The hall of events: one level (with two small rooms beside it) that holds every kind of event
// field and every object the hero's contacts react to, in three rows the scenario scripts walk:
//
//   row 3 (y 112): warps. A teleport to a level that does not exist, a trigger naming a missing
//                  script, a conditional warp to "room" that opens once a trigger set "gate"
//                  (the trigger also removes the fade warp lying under it, before the hero's
//                  walk reaches it), and the end of the game at the far end, with money under
//                  it that the walk must not reach.
//   row 7 (y 240): fields and pick-ups. Two damaging fields with a bed between them, a healing
//                  object, two heaps of money, a one-shot trigger that gives experience for a
//                  level, an action-key trigger, a sign, a touch message, a trigger on Space,
//                  a conditional message and an invisible obstacle.
//   row 12 (y 400): doors under the gates of row 10 and 11 (opened on touch, by owning items, by
//                  using an item) and two locks; then a trigger that gives the hero the armoury's
//                  pebble and chooses it, and two doors that open to it (owned, used with Shift).
//
// "room" holds a whirlpool into "waterroom03" with money under it that the walk must not reach
// either, and "waterroom03" a fade warp back to the hall. The
// start level gets a teleport into the hall in its top left corner, which no other walk reaches.

namespace tarvek {

namespace {

constexpr int kHallCols = 36, kHallRows = 15;
constexpr int kRoomCols = 12, kRoomRows = 10;

enum HallTile : uint16_t {
    kFloor = 1,
    kWall = 2,
    kGate = 3,    // the lower cell of a door: opens to floor
    kGateTop = 4, // the upper cell
};


TileRecordData Tile(uint16_t number, uint8_t shape, uint16_t colour, uint16_t mark)
{
    TileRecordData r;
    r.TileNumber = number;
    r.Shape = shape;
    r.pictureWidth = r.pictureHeight = 32;
    r.pixels.assign(size_t{32} * 32, colour);
    for (int i = 0; i < 32; ++i)
        r.pixels[static_cast<size_t>(i) * 32 + static_cast<size_t>(i)] = mark; // a diagonal, so cells show
    return r;
}

std::vector<uint8_t> HallTiles()
{
    constexpr uint8_t kOpen = 1, kSolid = 0;
    TileSetData set;
    set.records.push_back(Tile(kFloor, kOpen, Pack565(150, 130, 100), Pack565(120, 100, 80)));
    set.records.push_back(Tile(kWall, kSolid, Pack565(90, 90, 100), Pack565(60, 60, 70)));
    // Gates have replacements but no door flag: only their event fields open them.
    TileRecordData gate = Tile(kGate, kSolid, Pack565(120, 60, 20), Pack565(230, 200, 60));
    gate.ReplaceList = {kFloor};
    set.records.push_back(gate);
    TileRecordData top = Tile(kGateTop, kSolid, Pack565(100, 50, 20), Pack565(230, 200, 60));
    top.ReplaceList = {kFloor};
    set.records.push_back(top);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!WriteTilesFile(set, bytes, error))
        throw std::runtime_error("hall tile set: " + error);
    return bytes;
}

// Floor walled round, the gates of the door row in the hall.
std::vector<uint8_t> RoomMap(int cols, int rows, bool gates)
{
    std::vector<uint16_t> cells(static_cast<size_t>(cols) * rows, kFloor);
    auto set = [&](int c, int r, uint16_t t) { cells[static_cast<size_t>(r) * cols + static_cast<size_t>(c)] = t; };
    for (int c = 0; c < cols; ++c) {
        set(c, 0, kWall);
        set(c, rows - 1, kWall);
    }
    for (int r = 0; r < rows; ++r) {
        set(0, r, kWall);
        set(cols - 1, r, kWall);
    }
    if (gates)
        for (int c : {4, 8, 12, 16, 26, 30}) {
            set(c, 10, kGateTop);
            set(c, 11, kGate);
        }
    return GroundMap(cols, rows, std::move(cells), "hall map");
}

std::string Level(std::string_view map, std::string_view body)
{
    return "map = \"" + std::string(map) + "\"\r\ntileset = \"hall\"\r\nitemlist = \"armoury\"\r\n" + std::string(body);
}

// Each line is one field or object; the comments say where the scripts find them.
constexpr std::string_view kHallScript =
    "; row 3: warps\r\n"
    "createwarp(teleport, nowhere, 96, 96, 128, 128, 500, 500)\r\n"
    "createwarp(readlevel, x, 192, 96, 224, 128, 0, 0, ghost)\r\n"
    "createobj(conditionwarp, room, 288, 96, 320, 128, 64, 160, gate = 1)\r\n"
    "createwarp(readlevel, x, 384, 96, 416, 128, 0, 0, opengate)\r\n"
    "createwarp(transition, room, 384, 104, 416, 136, 64, 160)\r\n" // after the trigger in the walk (lower): removed by it first
    "createwarp(callending, 800, 96, 832, 128)\r\n"
    "createobj(money, 808, 120, 99)\r\n" // after the end in the walk (lower): never taken
    "; row 7: fields and pick-ups\r\n"
    "createwarp(hurt, x, 96, 224, 128, 256, 7)\r\n"
    "createwarp(heal, x, 192, 224, 224, 256)\r\n"
    "createwarp(hurt, x, 288, 224, 320, 256, 5)\r\n"
    "createobj(healing, 384, 240, 4)\r\n"
    "createobj(money, 448, 240, 30)\r\n"
    "createobj(money, 480, 240, 45)\r\n"
    "createwarp(readlevel, x, 544, 224, 576, 256, 0, 0, levelup)\r\n"
    "createwarp(readlevelspace, x, 640, 224, 672, 256, 0, 0, ask, 1)\r\n"
    "createwarp(displaytext, read_with_space, 736, 224, 768, 256)\r\n"
    "createwarp(display, touched_on_walking, 832, 224, 864, 256)\r\n"
    "createwarp(spacewarp, ring., 928, 224, 960, 256)\r\n"
    "createobj(talk, 1008, 224, 1040, 256, told = 0, hall, 1, told = 1)\r\n"
    "createobj(blocker, 1088, 208, 1120, 272)\r\n"
    "; row 12: doors below the gates of rows 10 and 11, and locks\r\n"
    "createwarp(autoopen, 128, 336, 160, 400)\r\n"
    "createwarp(openwith, 256, 336, 288, 400, 0, 0, 0)\r\n"
    "createwarp(openwith, 384, 336, 416, 400, 7, 0, 0)\r\n"
    "createwarp(useitem, 512, 336, 544, 400, 7)\r\n"
    "createobj(lock, 608, 384, 640, 416, no key, hall, 2, chest)\r\n"
    "createobj(lock, 704, 384, 736, 416, haskey = yes, hall, 3, chest)\r\n"
    "createwarp(readlevel, x, 768, 384, 800, 416, 0, 0, pebble)\r\n"
    "createwarp(openwith, 832, 336, 864, 400, 204, 0, 0)\r\n"
    "createwarp(useitem, 960, 336, 992, 400, 204)\r\n";

} // namespace

void AddEventMembers(std::vector<StuffEntry>& members)
{
    // Into the hall from the start level's top left corner.
    for (StuffEntry& m : members)
        if (m.name == "start.lvl") {
            const std::string_view pad = "createwarp(teleport, hall, 0, 0, 40, 40, 48, 240)\r\n";
            m.bytes.insert(m.bytes.end(), pad.begin(), pad.end());
        }
    members.push_back({"hall.Tiles", HallTiles()});
    members.push_back({"hall.map", RoomMap(kHallCols, kHallRows, true)});
    members.push_back({"hall.lvl", Text(Level("hall", kHallScript))});
    members.push_back({"room.map", RoomMap(kRoomCols, kRoomRows, false)});
    members.push_back({"room.lvl", Text(Level("room", "createwarp(destroybridge, x, 160, 144, 192, 176, 96, 96)\r\ncreateobj(money, 168, 168, 50)\r\n"))});
    members.push_back({"waterroom03.map", RoomMap(kRoomCols, kRoomRows, false)});
    members.push_back({"waterroom03.lvl",
                       Text(Level("waterroom03", "createwarp(transition, hall, 160, 80, 192, 112, 704, 112)\r\n"))});
    members.push_back({"opengate.readlevel", Text("gate = 1\r\ninc(gates)\r\nkillobj(11)\r\n")});
    members.push_back({"levelup.readlevel", Text("addexp(150)\r\ninc(shots)\r\n")});
    members.push_back({"ask.readlevel", Text("inc(asks)\r\n")});
    members.push_back({"ring.readlevel", Text("inc(rings)\r\n")});
    members.push_back({"chest.iteminfo", Text("inc(chests)\r\n")});
    // The armoury's pebble (item 204), given and chosen in the inventory, for the last two doors.
    members.push_back({"pebble.readlevel", Text("giveitem(pebble, 1)\r\nequipitem(pebble)\r\n")});
    members.push_back({"hall.talk", Text("never shown\r\nthe_hall_speaks\r\nthe_chest_opens\r\nthe_chest_is_locked\r\n")});
    // The variables the hall's scripts count with.
    for (StuffEntry& m : members)
        if (m.name == "init.lvl") {
            const std::string_view vars = "gate = 0\r\ngates = 0\r\nshots = 0\r\nasks = 0\r\nrings = 0\r\nchests = 0\r\ntold = 0\r\n";
            m.bytes.insert(m.bytes.end(), vars.begin(), vars.end());
        }
}

} // namespace tarvek
