#include "FixtureWorld.h"

#include "MapWriter.h"
#include "TilesWriter.h"

#include <fstream>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace tarvek {

using namespace fixture;

namespace {

enum Tile : uint16_t {
    kGrass = 1,
    kWall = 2,
    kBush = 3,
    kBramble = 4,
    kLedge = 6,
    kWater = 7,
    kDoor = 8,
    kCliff = 5,
    kBushCut1 = 9,
    kBushCut2 = 10,
    kAsh = 11,
    kRockDust1 = 12,
    kRockDust2 = 13,
    kRock = 455, // the third of the rocks the story counts
};


// A 32 x 32 tile picture: a ground colour with a mark of a second colour, so that each kind of
// tile looks different in a capture.
std::vector<uint16_t> TilePicture(uint16_t ground, uint16_t mark, int pattern)
{
    std::vector<uint16_t> pixels(size_t{32} * 32, ground);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool on = false;
            switch (pattern) {
            case 0: on = (x + y) % 16 == 0; break;                             // grass: sparse diagonals
            case 1: on = y % 8 == 0 || (x + (y / 8 % 2) * 8) % 16 == 0; break; // wall: bricks
            case 2: on = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 100; break; // bush, rock: a blob
            case 3: on = (x * y) % 7 == 0; break;                               // bramble: thorns
            case 4: on = y >= 24; break;                                        // ledge: its lip
            case 5: on = (y % 8 == 3) && (x % 8 < 5); break;                    // water: ripples
            case 6: on = x == 3 || x == 28 || y == 3; break;                    // door: its frame
            default: break;
            }
            if (on)
                pixels[static_cast<size_t>(y) * 32 + x] = mark;
        }
    return pixels;
}

TileRecordData TileRecord(int32_t number, uint8_t shape, uint16_t ground, uint16_t mark, int pattern)
{
    TileRecordData r;
    r.TileNumber = number;
    r.Shape = shape;
    r.pictureWidth = r.pictureHeight = 32;
    r.pixels = TilePicture(ground, mark, pattern);
    return r;
}

std::vector<uint8_t> TileSet()
{
    constexpr uint8_t kOpen = 1, kSolid = 0;
    const uint16_t grass = Pack565(60, 150, 60), grassMark = Pack565(90, 190, 80);
    TileSetData set;
    set.records.push_back(TileRecord(kGrass, kOpen, grass, grassMark, 0));
    set.records.push_back(TileRecord(kWall, kSolid, Pack565(120, 120, 130), Pack565(70, 70, 80), 1));
    TileRecordData bush = TileRecord(kBush, kSolid, grass, Pack565(20, 90, 30), 2);
    bush.Cuttable = 1;
    bush.CutList = {kGrass, kBushCut1, kBushCut2};
    set.records.push_back(bush);
    TileRecordData bramble = TileRecord(kBramble, kSolid, Pack565(110, 60, 40), Pack565(200, 90, 60), 3);
    bramble.Burnable = 1;
    bramble.CutList = {kAsh};
    set.records.push_back(bramble);
    // The hero steps onto the ledge's lip (its upper half is open ground) and leaps; he falls
    // past the cliff face below it.
    constexpr uint8_t kUpperHalfOpen = 4;
    TileRecordData ledge = TileRecord(kLedge, kUpperHalfOpen, Pack565(170, 140, 90), Pack565(90, 70, 40), 4);
    ledge.LedgeDirection = 3;
    set.records.push_back(ledge);
    set.records.push_back(TileRecord(kCliff, kSolid, Pack565(130, 100, 60), Pack565(90, 70, 40), 1));
    TileRecordData water = TileRecord(kWater, kOpen, Pack565(40, 80, 200), Pack565(150, 190, 250), 5);
    water.GroundKind = 2;
    set.records.push_back(water);
    TileRecordData door = TileRecord(kDoor, kSolid, Pack565(110, 70, 30), Pack565(230, 200, 60), 6);
    door.Door = 1;
    door.ReplaceList = {kGrass};
    set.records.push_back(door);
    set.records.push_back(TileRecord(kBushCut1, kOpen, grass, Pack565(40, 120, 40), 2));
    set.records.push_back(TileRecord(kBushCut2, kOpen, grass, Pack565(70, 140, 50), 0));
    set.records.push_back(TileRecord(kAsh, kOpen, Pack565(60, 60, 60), Pack565(30, 30, 30), 3));
    set.records.push_back(TileRecord(kRockDust1, kOpen, grass, Pack565(160, 150, 140), 3));
    set.records.push_back(TileRecord(kRockDust2, kOpen, grass, Pack565(130, 130, 120), 0));
    TileRecordData rock = TileRecord(kRock, kSolid, grass, Pack565(150, 140, 130), 2);
    rock.Liftable = 1;
    rock.ReplaceList = {kGrass, kRock}; // the ground left behind, then the look while carried
    rock.CutList = {kGrass, kRockDust1, kRockDust2};
    set.records.push_back(rock);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!WriteTilesFile(set, bytes, error))
        throw std::runtime_error("tile set: " + error);
    return bytes;
}

class Grid {
public:
    explicit Grid(uint16_t fill) : cells_(size_t{kCols} * kRows, fill) {}
    void Set(int col, int row, uint16_t tile) { cells_[static_cast<size_t>(row) * kCols + static_cast<size_t>(col)] = tile; }
    void Fill(int col0, int row0, int col1, int row1, uint16_t tile)
    {
        for (int r = row0; r <= row1; ++r)
            for (int c = col0; c <= col1; ++c)
                Set(c, r, tile);
    }
    std::vector<uint8_t> MapBytes() const { return GroundMap(kCols, kRows, cells_, "map"); }

private:
    std::vector<uint16_t> cells_;
};

// The start level: a wall with a door across the top right, a rock to lift, a ledge with a cliff
// below it over grass and over water, a bush and a bramble; rows 7 and 8 and columns 9 and 10 stay open, so
// the hero walks straight from the start to every edge.
Grid StartMap()
{
    Grid g(kGrass);
    g.Fill(kWallFirst, kWallRow, kCols - 1, kWallRow, kWall);
    g.Fill(kDoorCol, kWallRow, kDoorCol + 1, kWallRow, kDoor);
    g.Set(kRockCol, kRockRow, kRock);
    g.Fill(kGrassLedgeFirst, kLedgeRow, kWaterLedgeLast, kLedgeRow, kLedge);
    g.Fill(kGrassLedgeFirst, kLedgeRow + 1, kWaterLedgeLast, kLedgeRow + 1, kCliff);
    g.Fill(kWaterLedgeFirst, kLedgeRow + 2, kWaterLedgeLast, kLedgeRow + 4, kWater);
    g.Set(16, 12, kBush);
    g.Set(17, 12, kBramble);
    g.Fill(2, 1, 3, 2, kWall);
    return g;
}

// A neighbour: open ground with a block of wall in a corner of its own, so each one looks
// different, and the way back open.
Grid Neighbour(int corner)
{
    Grid g(kGrass);
    const int c0 = corner % 2 ? kCols - 5 : 1, r0 = corner / 2 ? kRows - 4 : 1;
    g.Fill(c0, r0, c0 + 3, r0 + 2, corner == 0 ? kWall : corner == 1 ? kBush : corner == 2 ? kBramble : kWater);
    return g;
}

std::string LevelScript(const std::string& map, const std::string& exits, const std::string& extra = {})
{
    return "; " + map + "\r\nmap = \"" + map + "\"\r\ntileset = \"fixture\"\r\n" + exits + extra;
}

// Level by level: the defence, attack, hit points, magic points, strength and the experience
// for the next level.
std::string PlayerInfo()
{
    std::string text;
    for (int level = 1; level <= 3; ++level) {
        char block[160];
        std::snprintf(block, sizeof block, "lvl: %d\r\ndef: %d\r\natt: %d\r\nhp: %d\r\nmp: %d\r\nstr: %d\r\nnext: %d\r\n",
                      level, level, 2 * level, 20 + 10 * level, 10 * level, level, 100 * level);
        text += block;
    }
    return text;
}

// Eight lines (two pages of the box), one of them a word too long for a line.
constexpr std::string_view kLibraryMessage =
    "The library of the fixture world.^Every shelf holds a book of tests,^and every test a small picture. "
    "A long word: abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghij^Line five of the first "
    "page.^The second page begins here.^Press a key to read the book.";

} // namespace

std::vector<uint8_t> Text(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> GroundMap(int cols, int rows, std::vector<uint16_t> ground, std::string_view what)
{
    MapData map;
    map.width = cols;
    map.height = rows;
    map.layers[0] = std::move(ground);
    for (size_t i = 1; i < 4; ++i)
        map.layers[i].assign(map.layers[0].size(), 0);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!WriteMapFile(map, bytes, error))
        throw std::runtime_error(std::string(what) + ": " + error);
    return bytes;
}

std::vector<uint8_t> GrassMap(uint16_t tile)
{
    return GroundMap(kCols, kRows, std::vector<uint16_t>(size_t{kCols} * kRows, tile), "map");
}

bool WriteFixtureFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = path.string() + ": cannot write";
        return false;
    }
    return true;
}

std::vector<StuffEntry> WorldMembers()
{
    std::vector<StuffEntry> m;
    m.push_back({"game.cfg", Text("320\r\n240\r\nstart\r\nstart\r\n")});
    m.push_back({"init.lvl", Text("gamewin = false\r\nvisits = 0\r\npuzzlesolved = false\r\n")});
    m.push_back({"playerinfo.txt", Text(PlayerInfo())});
    m.push_back({"fixture.Tiles", TileSet()});
    m.push_back({"start.map", StartMap().MapBytes()});
    m.push_back({"start.lvl", Text(LevelScript("start", "left = \"west\"\r\nright = \"east\"\r\nup = \"north\"\r\ndown = \"south\"\r\n",
                                               "inc(visits)\r\nrapids(false)\r\n"))});
    const char* names[] = {"west", "east", "north", "south"};
    const char* back[] = {"right = \"start\"\r\nleft = \"grave\"\r\n", "left = \"start\"\r\nright = \"win\"\r\nup = \"gallery\"\r\n",
                          "down = \"start\"\r\nup = \"library\"\r\n", "up = \"start\"\r\nleft = \"square\"\r\n"};
    for (int i = 0; i < 4; ++i) {
        m.push_back({std::string(names[i]) + ".map", Neighbour(i).MapBytes()});
        // The pool in the south runs as rapids: it carries the hero downstream.
        m.push_back({std::string(names[i]) + ".lvl", Text(LevelScript(names[i], back[i], i == 3 ? "rapids(true)\r\n" : ""))});
    }
    m.push_back({"win.map", Neighbour(3).MapBytes()});
    m.push_back({"win.lvl", Text(LevelScript("win", "left = \"east\"\r\n", "gamewin = true\r\n"))});
    // Past the north one: its script shows a message of two pages, a book page and an
    // animation as the level loads, one after the other.
    m.push_back({"library.map", Neighbour(1).MapBytes()});
    m.push_back({"library.lvl", Text(LevelScript("library", "down = \"north\"\r\n",
                                                 "displaytypetext(" + std::string(kLibraryMessage) + ")\r\n"
                                                 "displaybook(library, 1, book, text, 20, 2)\r\n"
                                                 "displayanim(candle, 300, 300, 0, true)\r\n"))});
    m.push_back({"library.talk", Text("never shown\r\nThe first page of the book.\r\n")});
    m.push_back({"grave.map", Neighbour(0).MapBytes()});
    m.push_back({"grave.lvl", Text(LevelScript("grave", "right = \"west\"\r\n", "addhealth(-1000)\r\n"))});
    return m;
}

std::vector<StuffEntry> ActionSounds(const std::vector<uint8_t>& blip)
{
    std::vector<StuffEntry> sounds;
    for (const char* name : {"door.wav", "rockpick.wav", "rockthrow.wav", "Throwrock.wav", "pottery.wav", "splash2.wav",
                             "cuttingbush.wav", "outofmana.wav", "tarvekhit.wav", "LevelUp.wav"})
        sounds.push_back({name, blip});
    return sounds;
}

Vsp16Frame SolidFrame(int width, int height, uint16_t fill)
{
    Vsp16Frame f;
    f.width = width;
    f.height = height;
    f.pixels.assign(static_cast<size_t>(width) * height, fill);
    return f;
}

void FillRect(Vsp16Frame& f, int x0, int y0, int x1, int y1, uint16_t colour)
{
    for (int y = std::max(y0, 0); y < y1 && y < f.height; ++y)
        for (int x = std::max(x0, 0); x < x1 && x < f.width; ++x)
            f.pixels[static_cast<size_t>(y) * f.width + x] = colour;
}

namespace {

// An actor set of four facing blocks: a body of the set's colour, a white bar on the side the
// hero faces, and a dark notch whose height is the frame's place in its block.
std::vector<Vsp16Frame> ActorSet(uint16_t body, int perFacing)
{
    constexpr int kW = 28, kH = 72;
    const uint16_t white = Pack565(250, 250, 250), notch = kNudgedBlack;
    std::vector<Vsp16Frame> frames;
    for (int facing = 0; facing < 4; ++facing)
        for (int i = 0; i < perFacing; ++i) {
            Vsp16Frame f = SolidFrame(kW, kH, 0);
            FillRect(f, 4, 6, kW - 4, kH - 2, body);
            switch (facing) {
            case 0: FillRect(f, 4, kH - 10, kW - 4, kH - 2, white); break;
            case 1: FillRect(f, kW - 10, 6, kW - 4, kH - 2, white); break;
            case 2: FillRect(f, 4, 6, kW - 4, 14, white); break;
            default: FillRect(f, 4, 6, 10, kH - 2, white); break;
            }
            const int y = 16 + (i * 40) / (perFacing > 1 ? perFacing : 1);
            FillRect(f, 12, y, 16, y + 4, notch);
            frames.push_back(std::move(f));
        }
    return frames;
}

// Frame f of a plain set: a square of the set's colour with f marks.
std::vector<Vsp16Frame> Plain(int count, int side, uint16_t colour)
{
    std::vector<Vsp16Frame> frames;
    for (int n = 0; n < count; ++n) {
        Vsp16Frame f = SolidFrame(side, side, colour);
        for (int k = 0; k < n && 3 * k + 2 < side; ++k)
            FillRect(f, 3 * k + 1, 1, 3 * k + 2, 3, Pack565(250, 250, 250));
        frames.push_back(std::move(f));
    }
    return frames;
}

// Full screen, dark red with a white cross: the picture shown while the hero lies dead.
std::vector<Vsp16Frame> GameOverPicture()
{
    Vsp16Frame f = SolidFrame(640, 480, Pack565(120, 10, 10));
    for (int t = 0; t < 440; ++t) {
        FillRect(f, 100 + t, 20 + t, 106 + t, 26 + t, Pack565(250, 250, 250));
        FillRect(f, 534 - t, 20 + t, 540 - t, 26 + t, Pack565(250, 250, 250));
    }
    return {f};
}

// A book page nearly as big as the screen: paper with lines of writing.
Vsp16Frame BookPage()
{
    Vsp16Frame f = SolidFrame(600, 470, Pack565(230, 215, 180));
    FillRect(f, 0, 0, 600, 6, Pack565(120, 70, 30));
    for (int line = 0; line < 16; ++line)
        FillRect(f, 40, 40 + 26 * line, 560 - 37 * (line % 5), 46 + 26 * line, Pack565(50, 40, 30));
    return f;
}

} // namespace

std::vector<SpriteFile> TextDisplaySprites()
{
    // Frame 0 of an animation is never shown: it is white, so a capture would give it away.
    std::vector<Vsp16Frame> candle{SolidFrame(24, 40, Pack565(250, 250, 250))};
    for (int i = 1; i < 4; ++i) {
        Vsp16Frame f = SolidFrame(24, 40, 0);
        FillRect(f, 8, 16, 16, 40, Pack565(220, 200, 150));
        FillRect(f, 10 - i, 12 - 3 * i, 14 + i, 16, Pack565(250, 120 + 40 * i, 20));
        candle.push_back(std::move(f));
    }
    return {{"book", {BookPage()}}, {"candle", candle}};
}

std::vector<SpriteFile> HeroSprites()
{
    std::vector<SpriteFile> s;
    // Blocks no longer than the hero reads: he loads at most 30, 30, 47, 26, 26, 7, 24, 24, 8 frames.
    s.push_back({"tarvek", ActorSet(Pack565(40, 60, 220), 7)});
    s.push_back({"t-hold", ActorSet(Pack565(40, 180, 220), 7)});
    s.push_back({"t-run", ActorSet(Pack565(220, 60, 200), 11)});
    s.push_back({"t-pick-up", ActorSet(Pack565(220, 160, 40), 6)});
    s.push_back({"t-throw", ActorSet(Pack565(240, 120, 30), 6)});
    s.push_back({"t-hit", ActorSet(Pack565(250, 40, 40), 1)});
    s.push_back({"t-fall", ActorSet(Pack565(140, 140, 250), 6)});
    s.push_back({"t-swing", ActorSet(Pack565(200, 200, 60), 6)});
    s.push_back({"t-firebolt", ActorSet(Pack565(250, 100, 0), 2)});
    // One pose a facing, in facing order; and three frames of the fallen hero.
    s.push_back({"t-stand", ActorSet(Pack565(30, 40, 160), 1)});
    s.push_back({"t-dead", Plain(3, 32, Pack565(90, 20, 20))});
    s.push_back({"splash", Plain(8, 40, Pack565(180, 220, 250))});
    s.push_back({"heal", Plain(31, 24, Pack565(250, 250, 150))});
    s.push_back({"MachineExplosion", Plain(15, 48, Pack565(250, 150, 20))});
    s.push_back({"zorpu", Plain(3, 32, Pack565(100, 100, 100))});
    s.push_back({"default", Plain(1, 16, Pack565(200, 200, 200))});
    s.push_back({"hpoints", Plain(1, 40, Pack565(230, 30, 60))});
    s.push_back({"gold", Plain(1, 40, Pack565(240, 210, 30))});
    s.push_back({"tool01", Plain(1, 50, Pack565(90, 90, 120))});
    s.push_back({"box01", {SolidFrame(330, 40, Pack565(30, 30, 80))}});
    s.push_back({"potione", Plain(1, 20, Pack565(200, 40, 200))});
    s.push_back({"Shadow", Plain(1, 24, Pack565(20, 20, 20))});
    s.push_back({"BellRope", Plain(1, 12, Pack565(150, 100, 50))});
    s.push_back({"gameover", GameOverPicture()});
    return s;
}

} // namespace tarvek
