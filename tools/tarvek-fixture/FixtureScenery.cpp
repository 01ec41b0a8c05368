#include "FixtureScenery.h"

#include "FixtureWorld.h"
#include "MapWriter.h"
#include "TilesWriter.h"
#include "Vsp16Writer.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>

namespace tarvek {

using namespace fixture;

namespace {

enum SceneryTile : uint16_t {
    kFloor = 1,
    kWall = 2,
    kStatue = 3,  // shown by the object layer
    kBellFloor = 20, // the six cells under the bell: these numbers are used nowhere else
};


TileRecordData Tile(int32_t number, uint8_t shape, uint16_t ground, uint16_t mark)
{
    TileRecordData r;
    r.TileNumber = number;
    r.Shape = shape;
    r.pictureWidth = r.pictureHeight = 32;
    r.pixels.assign(size_t{32} * 32, ground);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x / 8 + y / 8) % 2 == 0 && (x % 8 == 0 || y % 8 == 0))
                r.pixels[static_cast<size_t>(y) * 32 + x] = mark;
    return r;
}

bool TileSet(std::vector<uint8_t>& bytes, std::string& error)
{
    TileSetData set;
    set.records.push_back(Tile(kFloor, 1, Pack565(120, 110, 100), Pack565(90, 80, 70)));
    set.records.push_back(Tile(kWall, 0, Pack565(70, 70, 90), Pack565(40, 40, 60)));
    TileRecordData statue = Tile(kStatue, 1, 0, Pack565(220, 220, 230));
    for (int y = 4; y < 30; ++y)
        for (int x = 10; x < 22; ++x)
            statue.pixels[static_cast<size_t>(y) * 32 + x] = Pack565(200, 200, 210);
    set.records.push_back(statue);
    for (uint16_t i = 0; i < 6; ++i)
        set.records.push_back(Tile(kBellFloor + i, 1, Pack565(140, 120, 80), Pack565(180, 160, 90)));
    return WriteTilesFile(set, bytes, error);
}

constexpr int kRoomCols = 20, kRoomRows = 15;
constexpr size_t kRoomCells = size_t{kRoomCols} * kRoomRows;

bool Room(std::vector<uint8_t>& bytes, bool bellCells, std::vector<uint16_t> statues, std::string& error)
{
    MapData map;
    map.width = kRoomCols;
    map.height = kRoomRows;
    map.layers[0].assign(kRoomCells, kFloor);
    for (int c = 0; c < kRoomCols; ++c)
        map.layers[0][c] = kWall;
    // The top row's wall keeps an opening above the path the hero walks up.
    map.layers[0][15] = map.layers[0][16] = map.layers[0][17] = kFloor;
    if (bellCells)
        for (int r = 9; r <= 10; ++r)
            for (int c = 6; c <= 8; ++c)
                map.layers[0][static_cast<size_t>(r) * kRoomCols + c] = static_cast<uint16_t>(kBellFloor + (r - 9) * 3 + (c - 6));
    for (size_t i = 1; i < 4; ++i)
        map.layers[i].assign(kRoomCells, 0);
    if (!statues.empty()) {
        map.formatA = true;
        map.objectLayer = MapGrid{kRoomCols, kRoomRows, std::move(statues)};
        map.blockCount = 2;
    }
    return WriteMapFile(map, bytes, error);
}

// A bell of 96 x 128: a dome over a wide mouth, leaning by its picture's tilt; 7 shows
// something dark inside the tipped bell, 8 and 9 a green brew with bubbles.
std::vector<Vsp16Frame> BellFrames()
{
    std::vector<Vsp16Frame> frames;
    const int lean[10] = {-6, -3, 0, 6, 12, 18, 24, 24, 24, 24};
    for (int i = 0; i < 10; ++i) {
        Vsp16Frame f = SolidFrame(96, 128, 0);
        for (int y = 20; y < 120; ++y) {
            const int half = 14 + (y - 20) * 30 / 100;
            const int shift = lean[i] * (y - 20) / 100;
            FillRect(f, 48 - half + shift, y, 48 + half + shift, y + 1, Pack565(200, 160, 60));
        }
        FillRect(f, 44, 8, 52, 20, Pack565(120, 90, 40));
        if (i >= 7) {
            const uint16_t inside = i == 7 ? Pack565(90, 60, 30) : Pack565(60, 200, 90);
            FillRect(f, 30 + lean[i] / 2, 100, 80 + lean[i] / 2, 116, inside);
            if (i >= 8)
                FillRect(f, 40 + 10 * (i - 8), 94, 46 + 10 * (i - 8), 100, Pack565(200, 250, 200));
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

std::vector<Vsp16Frame> LeverFrames()
{
    std::vector<Vsp16Frame> frames;
    for (int on = 1; on >= 0; --on) {
        Vsp16Frame f = SolidFrame(32, 32, 0);
        FillRect(f, 6, 24, 26, 30, Pack565(90, 90, 90));
        const int x = on ? 20 : 10;
        FillRect(f, x, 4, x + 4, 24, Pack565(200, 200, 200));
        FillRect(f, x - 2, 2, x + 6, 7, on ? Pack565(60, 220, 60) : Pack565(220, 60, 60));
        frames.push_back(std::move(f));
    }
    return frames;
}

// The bridge from above: planks across two ropes; each later stage has a wider gap in the middle.
std::vector<Vsp16Frame> BridgeFrames()
{
    std::vector<Vsp16Frame> frames;
    for (int stage = 0; stage < 13; ++stage) {
        Vsp16Frame f = SolidFrame(96, 320, 0);
        const int gapTop = 160 - stage * 13, gapBottom = 160 + stage * 13;
        for (int y = 0; y < 320; y += 12)
            if (stage == 0 || y < gapTop || y > gapBottom)
                FillRect(f, 8, y, 88, y + 9, Pack565(150, 100, 50));
        FillRect(f, 6, 0, 9, stage == 0 ? 320 : gapTop, Pack565(200, 180, 120));
        FillRect(f, 87, 0, 90, stage == 0 ? 320 : gapTop, Pack565(200, 180, 120));
        frames.push_back(std::move(f));
    }
    return frames;
}

// Four facings of four frames; the walk up (block 2) swings a dark stripe from side to side.
std::vector<Vsp16Frame> MonkFrames()
{
    std::vector<Vsp16Frame> frames;
    for (int facing = 0; facing < 4; ++facing)
        for (int i = 0; i < 4; ++i) {
            Vsp16Frame f = SolidFrame(28, 60, 0);
            FillRect(f, 6, 4, 22, 58, Pack565(120, 60, 30));
            FillRect(f, 9, 6, 19, 16, Pack565(230, 190, 150));
            FillRect(f, 4 + 5 * i, 40, 8 + 5 * i, 58, kNudgedBlack);
            if (facing == 2)
                FillRect(f, 6, 4, 22, 10, Pack565(90, 40, 20));
            frames.push_back(std::move(f));
        }
    return frames;
}

struct BellItem {
    const char* key;
    int32_t id;
    uint16_t colour;
};

const BellItem kBellItems[] = {
    {"bellpotion", 906, Pack565(60, 200, 90)},  {"bakingsoda", 907, Pack565(240, 240, 240)},
    {"arunapetals", 908, Pack565(230, 90, 160)}, {"redincense", 909, Pack565(200, 30, 30)},
    {"cider", 910, Pack565(220, 180, 40)},
};

std::string Ingredient(const char* variable) { return std::string(variable) + " = true\r\nanythingbell = true\r\n"; }

// The bell tower: the bell over its six cells, the three levers in a column beside the hero's
// way up, and the four ingredients on fields to the left of the top lever.
std::string TowerScript()
{
    std::string s = "; belltower\r\nmap = \"belltower\"\r\ntileset = \"scenery\"\r\ndown = \"gallery\"\r\nup = \"bridgeroom\"\r\n";
    // The fixture's tower starts empty at every visit.
    s += "anythingbell = false\r\npotionbell = false\r\nspilled = false\r\n";
    s += "createobj(switch, lever, " + std::to_string(kLeverX) + ", " + std::to_string(kFlipLeverY) +
         ", 40, bellflipswitch = false, bellflipswitch = true, lever1)\r\n";
    s += "createobj(switch, lever, " + std::to_string(kLeverX) + ", " + std::to_string(kLockLeverY) +
         ", 40, belllockswitch = false, belllockswitch = true, lever1)\r\n";
    s += "createobj(switch, lever, " + std::to_string(kLeverX) + ", " + std::to_string(kMoveLeverY) +
         ", 40, bellmoveswitch = true, bellmoveswitch = false, lever1)\r\n";
    s += "createobj(bell, " + std::to_string(kBellX) + ", " + std::to_string(kBellUpper) + ", " +
         std::to_string(kBellLower) + ")\r\n";
    // South of the bell: a bag with the four ingredients and the fire magic, once; then the
    // bell's mouth, where Space offers what the hero carries.
    s += "createwarp(readlevel, , " + std::to_string(kKitLeft) + ", " + std::to_string(kSouthTop) + ", " +
         std::to_string(kKitRight) + ", " + std::to_string(kSouthBottom) + ", 0, 0, brewkit)\r\n";
    s += "createwarp(readlevelspace, , " + std::to_string(kMouthLeft) + ", " + std::to_string(kSouthTop) + ", " +
         std::to_string(kMouthRight) + ", " + std::to_string(kSouthBottom) + ", , , bellmouth, 1)\r\n";
    s += "left = \"court\"\r\n";
    const char* scripts[] = {"soda", "petals", "incense", "vinegar"};
    for (int i = 0; i < 4; ++i) {
        const int x = 440 - 40 * i;
        s += "createwarp(readlevel, , " + std::to_string(x) + ", 180, " + std::to_string(x + 8) + ", 220, 0, 0, " +
             scripts[i] + ")\r\n";
    }
    return s;
}

// The court: the boulder guards the way north; broken, it sends the hero into the holy room.
std::string CourtScript()
{
    std::string s = "; court\r\nmap = \"court\"\r\ntileset = \"scenery\"\r\nright = \"belltower\"\r\n";
    // A variable never set tests neither true nor false: the rock stands until it was broken.
    s += "rockstands = true\r\nif(destroyedbigrock = true)\r\nrockstands = false\r\nendif\r\n";
    s += "if(rockstands = true)\r\ncreateobj(bigrock, " + std::to_string(kRockX) + ", " + std::to_string(kRockY) + ", " +
         std::to_string(kRockX + kRockSize) + ", " + std::to_string(kRockY + kRockSize) + ")\r\nendif\r\n";
    return s;
}

std::string BridgeScript()
{
    std::string s = "; bridgeroom\r\nmap = \"bridgeroom\"\r\ntileset = \"scenery\"\r\ndown = \"belltower\"\r\n";
    // The bridge stands until the story says it fell (a variable never set counts as standing).
    s += "bridgeup = true\r\nif(bridgecollapsed = true)\r\nbridgeup = false\r\nendif\r\n";
    s += "if(bridgeup = true)\r\ncreateobj(bridge, 400, 0)\r\nendif\r\n";
    // Once the bridge has gone, the way on leads down to the river.
    s += "createobj(conditionwarp, riverbank, 496, 60, 560, 140, 320, 240, bridgecollapsed = true)\r\n";
    return s;
}

} // namespace

std::vector<TItemRecord> BellItems()
{
    std::vector<TItemRecord> items;
    for (const BellItem& b : kBellItems) {
        TItemRecord r;
        r.Key = r.Name = b.key;
        r.Category = kItemQuest;
        r.Id = b.id;
        r.FrameMultiplier = 1;
        r.NotForSale = true;
        r.Icon = std::string(b.key) + "icon";
        items.push_back(std::move(r));
    }
    return items;
}

bool AddSceneryFixture(std::vector<StuffEntry>& levels, std::vector<StuffEntry>& sounds,
                       const std::vector<uint8_t>& blip, const std::filesystem::path& art, std::string& error)
{
    // The way up from the gallery (above the east level) leads into the tower.
    auto gallery = std::find_if(levels.begin(), levels.end(), [](const StuffEntry& e) { return e.name == "gallery.lvl"; });
    if (gallery == levels.end()) {
        error = "the fixture world has no gallery to lead up from";
        return false;
    }
    const std::string up = "up = \"belltower\"\r\n";
    gallery->bytes.insert(gallery->bytes.end(), up.begin(), up.end());

    std::vector<uint8_t> tiles, tower, bridge, bank, court, holy;
    std::vector<uint16_t> statues(kRoomCells, 0);
    statues[static_cast<size_t>(3) * kRoomCols + 2] = kStatue;
    statues[static_cast<size_t>(3) * kRoomCols + 11] = kStatue;
    if (!TileSet(tiles, error) || !Room(tower, true, statues, error) || !Room(bridge, false, {}, error) ||
        !Room(bank, false, {}, error) || !Room(court, false, {}, error) || !Room(holy, false, {}, error))
        return false;
    levels.push_back({"scenery.Tiles", tiles});
    levels.push_back({"belltower.map", tower});
    levels.push_back({"belltower.lvl", Text(TowerScript())});
    levels.push_back({"soda.readlevel", Text(Ingredient("bakingbell"))});
    levels.push_back({"petals.readlevel", Text(Ingredient("flowerbell"))});
    levels.push_back({"incense.readlevel", Text(Ingredient("incensebell"))});
    levels.push_back({"vinegar.readlevel", Text(Ingredient("vinegarbell"))});
    levels.push_back({"brewkit.readlevel",
                      Text("kitdue = true\r\nif(brewkitgiven = true)\r\nkitdue = false\r\nendif\r\n"
                           "if(kitdue = true)\r\nbrewkitgiven = true\r\ngiveitem(bakingsoda, 1)\r\n"
                           "giveitem(arunapetals, 1)\r\ngiveitem(redincense, 1)\r\ngiveitem(cider, 1)\r\n"
                           "giveitem(firemagic, 1)\r\nequipitem(firemagic)\r\nendif\r\n")});
    levels.push_back({"bellmouth.readlevel", Text("createobj(bellinv)\r\n")});
    levels.push_back({"court.map", court});
    levels.push_back({"court.lvl", Text(CourtScript())});
    levels.push_back({"holyroom.map", holy});
    levels.push_back({"holyroom.lvl", Text("; holyroom\r\nmap = \"holyroom\"\r\ntileset = \"scenery\"\r\n")});
    // A brewed potion comes out as the bell swings back; whatever else is inside spills.
    levels.push_back({"bellspill.readlevel",
                      Text("if(potionbell = true)\r\ngiveitem(bellpotion, 1)\r\npotionbell = false\r\nendif\r\n"
                           "spilled = true\r\nanythingbell = false\r\nbakingbell = false\r\nflowerbell = false\r\n"
                           "incensebell = false\r\nvinegarbell = false\r\n")});
    levels.push_back({"bridgeroom.map", bridge});
    levels.push_back({"bridgeroom.lvl", Text(BridgeScript())});
    levels.push_back({"riverbank.map", bank});
    levels.push_back({"riverbank.lvl", Text("; riverbank\r\nmap = \"riverbank\"\r\ntileset = \"scenery\"\r\n")});

    for (const char* name : {"bell1.wav", "pulleys.wav", "lever1.wav", "bubbles1.wav", "EarthQuake.WAV",
                             "BridgeCollapse.WAV", "ShortExplode.wav"})
        sounds.push_back({name, blip});

    const std::pair<const char*, std::vector<Vsp16Frame>> sets[] = {
        {"Bell02", BellFrames()}, {"lever", LeverFrames()}, {"bridge-break", BridgeFrames()}, {"monk02-walk", MonkFrames()}};
    for (const auto& [name, frames] : sets)
        if (!WriteVsp16(art / (std::string(name) + ".vsp"), frames, error))
            return false;
    for (const BellItem& b : kBellItems) {
        const Vsp16Frame icon = SolidFrame(40, 40, b.colour);
        if (!WriteVsp16(art / (std::string(b.key) + "icon.vsp"), std::span<const Vsp16Frame>(&icon, 1), error))
            return false;
    }
    return true;
}

} // namespace tarvek
